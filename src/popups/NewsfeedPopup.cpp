#include "popups/NewsfeedPopup.h"

#include <algorithm>
#include <memory>
#include <string>

#include "core/SceneHelpers.h"
#include "platform/Image.h"
#include "platform/Log.h"
#include "platform/Storage.h"
#include "platform/Texture.h"
#include "services/NewsManager.h"
#include "services/ServiceSettings.h"

namespace {

/// One channel cut to `bits` bits and widened back, as a 5-6-5 texture stores it.
uint8_t Quantize(uint8_t value, int bits) {
    const int levels = (1 << bits) - 1;
    const int q = (value * levels + 127) / 255;
    return static_cast<uint8_t>((q * 255 + levels / 2) / levels);
}

}  // namespace

void NewsfeedPopup::Start() {
    const std::string path = SceneHelpers::GetApplicationSavePath() + NewsManager::kImageFilename;
    if (!zx::Storage::Exists(path)) {
        return;
    }
    // The file in the save folder is held to the limits of a download: its size
    // and, before decoding, its dimensions.
    std::string error;
    auto bytes = zx::Storage::ReadAll(path, &error, ServiceSettings::kNewsfeedMaxBytes);
    zx::Image image;
    if (!bytes || !NewsManager::DecodePicture(*bytes, image, error) || image.width <= 0 ||
        image.height <= 0) {
        zx::Log::Line("WARNING: clPopupNewsfeed::Start -> Exception: " + error +
                      "; the popup shows no picture");
        return;
    }
    // The picture is drawn at the photo size in 16-bit colour (5-6-5, no alpha).
    auto texture = zx::Texture::Create(kPhotoSize, kPhotoSize);
    std::vector<uint8_t>& out = texture->pixels();
    for (int y = 0; y < kPhotoSize; ++y) {
        const int sy = std::min(image.height - 1, y * image.height / kPhotoSize);
        for (int x = 0; x < kPhotoSize; ++x) {
            const int sx = std::min(image.width - 1, x * image.width / kPhotoSize);
            const uint8_t* src = &image.rgba[(static_cast<size_t>(sy) * image.width + sx) * 4];
            uint8_t* dst = &out[(static_cast<size_t>(y) * kPhotoSize + x) * 4];
            dst[0] = Quantize(src[0], 5);
            dst[1] = Quantize(src[1], 6);
            dst[2] = Quantize(src[2], 5);
            dst[3] = 255;
        }
    }
    texture->MarkChanged();
    if (zx::SpriteRenderer* sprite = newsFeedImage.get()) {
        sprite->sprite = texture;
    }
}
