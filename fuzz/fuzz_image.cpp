// Feeds arbitrary bytes to the newsfeed's picture decoder, the one both the
// download check and the newsfeed popup use. Nothing crashes (undefined
// behaviour included: the fuzz build stops at the first report); nothing
// larger than the newsfeed's side limit is ever decoded (the fuzzer's
// allocation limit, far below what a huge picture would take, makes a decode
// that ignored the header's size a finding); the check that lets a download
// replace newsfeed.jpg agrees with the decoder.

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <span>
#include <string>

#include "FuzzCheck.h"
#include "platform/Image.h"
#include "services/NewsManager.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    constexpr int kSide = NewsManager::kImageMaxSide;
    const std::span<const uint8_t> bytes(data, size);
    zx::Image image;
    std::string error;
    const bool decoded = NewsManager::DecodePicture(bytes, image, error);
    if (decoded) {
        Require(image.width > 0 && image.width <= kSide);
        Require(image.height > 0 && image.height <= kSide);
        Require(image.rgba.size() == static_cast<size_t>(image.width) * image.height * 4u);
        Require(zx::Image::LooksLikeJpeg(data, size));
    } else {
        Require(!error.empty());
    }
    Require(NewsManager::CheckPicture(bytes).empty() == decoded);
    return 0;
}
