/*
 * Runs the newsfeed as a small state machine: Awake loads or creates the saved record, Start picks
 * the first state and each Update performs the step for the current one. A fetched image passes
 * from download_ through downloaded_ to Resolve, which checks it, stores it and saves the record.
 * The record's image number and addresses change in memory first and reach the disk only through
 * SaveData. CanShow then decides whether the stored item may be offered and fills storeURL, which
 * OpenStoreURL relies on.
 */
#include "services/NewsManager.h"

#include <algorithm>

#include "core/GameRegistry.h"
#include "core/GameSession.h"
#include "core/SceneHelpers.h"
#include "platform/BinaryReader.h"
#include "platform/BinaryWriter.h"
#include "platform/Log.h"
#include "platform/Storage.h"
#include "profile/ProfileManager.h"
#include "services/ServiceSettings.h"
#include "services/UrlOpener.h"

namespace {

// Text of nothing but whitespace comes back empty. For " ab " first is 1 and last is 2, so two
// characters are kept from index 1.
std::string Trim(const std::string& text) {
    const char* space = " \t\n\r\f\v";
    size_t first = text.find_first_not_of(space);
    if (first == std::string::npos) {
        return {};
    }
    size_t last = text.find_last_not_of(space);
    return text.substr(first, last - first + 1);
}

// A trailer string, refused unless it is valid UTF-8: these bytes come from
// the network and end up in the browser.
std::string ReadStrictString(zx::BinaryReader& reader) {
    uint32_t length = reader.Read7BitEncodedInt();
    // Checked before reserve, so a bogus length prefix cannot ask for a huge allocation.
    if (length > reader.remaining()) {
        throw zx::ReadError("a store address of " + std::to_string(length) +
                            " bytes runs past the end of the image");
    }
    std::string text;
    text.reserve(length);
    for (uint32_t i = 0; i < length; ++i) {
        text.push_back(static_cast<char>(reader.ReadByte()));
    }
    // Sanitizing leaves valid text unchanged, so any difference means the bytes were not valid
    // UTF-8.
    if (zx::BinaryReader::SanitizeUtf8(text) != text) {
        throw zx::ReadError("a store address is not valid UTF-8 text");
    }
    return text;
}

}  // namespace

// --- the record ----------------------------------------------------------------------

std::optional<std::string> NewsManager::Data::Read(std::span<const uint8_t> bytes) {
    zx::BinaryReader reader(bytes);
    try {
        int32_t stored = reader.ReadInt32();
        version = stored;
        runCount = reader.ReadInt32();
        itunesURL = reader.ReadString();
        googleURL = reader.ReadString();
        // A version-1 record ends after the addresses; nfNumber then keeps its default 0.
        if (stored > 1) {
            nfNumber = reader.ReadInt32();
        }
        version = kDataVersion;
    } catch (const zx::ReadError& e) {
        return std::string(e.what());
    }
    // DownloadFileCallback's modulo and the file name built in Download both count on this range.
    // The other fields stay as read even though a problem is returned.
    if (nfNumber < 0 || nfNumber >= kNewsfeedCount) {
        int32_t bad = nfNumber;
        nfNumber = 0;
        return "the image number " + std::to_string(bad) + " is not 0 .. 4; starting again at 0";
    }
    return std::nullopt;
}

// The order must match Read. The version written is the constant, not the member, because the
// image number is always included.
std::vector<uint8_t> NewsManager::Data::Write() const {
    zx::BinaryWriter writer;
    writer.WriteInt32(kDataVersion);
    writer.WriteInt32(runCount);
    writer.WriteString(itunesURL);
    writer.WriteString(googleURL);
    writer.WriteInt32(nfNumber);
    return writer.bytes();
}

// --- the manager -----------------------------------------------------------------------

NewsManager::NewsManager() : kActivateDate(SceneHelpers::TicksFromDate(2017, 1, 1)) {
    downloadSettings.connectTimeoutMs = ServiceSettings::kNewsfeedConnectTimeoutMs;
    downloadSettings.totalTimeoutMs = ServiceSettings::kNewsfeedTotalTimeoutMs;
    downloadSettings.maxBytes = ServiceSettings::kNewsfeedMaxBytes;
}

void NewsManager::Awake() {
    // Created before the file is looked at, so a missing or unreadable record leaves the defaults,
    // which count as a first start.
    data = std::make_unique<Data>();
    dataPath = SceneHelpers::GetApplicationSavePath() + kDataFilename;
    if (zx::Storage::Exists(dataPath)) {
        LoadData();
    } else if (!GameSession::replaying) {
        SaveData();
    }
}

void NewsManager::Start() {
    imagePath = SceneHelpers::GetApplicationSavePath() + kImageFilename;
    // A replay neither counts as a start nor downloads: the save folder stays as it is.
    prgCtrl = GameSession::replaying ? PrgCtrl::Done : PrgCtrl::Analize;
}

void NewsManager::OnDestroy() {
    download_.Cancel();
}

void NewsManager::Update() {
    switch (prgCtrl) {
        case PrgCtrl::Analize:
            Analyse();
            break;
        case PrgCtrl::Download:
            Download();
            break;
        case PrgCtrl::Idle:
            PollDownload();
            break;
        case PrgCtrl::Resolver:
            Resolve();
            break;
        case PrgCtrl::Null:
        case PrgCtrl::Show:
        case PrgCtrl::Done:
            break;
    }
}

// Without a profile manager the answer is false, so the newsfeed stays on.
bool NewsManager::NoAdsFlag() {
    ProfileManager* profile = GameRegistry::profileManager.get();
    return profile != nullptr && profile->GetNoAds();
}

// An empty address stays empty instead of becoming "/", because Download takes empty to mean the
// newsfeed is off.
std::string NewsManager::BaseURL() {
    std::string base = GameSession::newsfeedUrl;
    if (!base.empty() && base.back() != '/') {
        base.push_back('/');
    }
    return base;
}

// Ends the pass or moves on to Download. A start before the activation date or with the no-ads
// flag is not counted: runCount stays as it was and nothing is saved. With a stored runCount of 0,
// this start saves 1 and finishes, and the next start downloads.
void NewsManager::Analyse() {
    if (SceneHelpers::LocalNowTicks() < kActivateDate || NoAdsFlag()) {
        prgCtrl = PrgCtrl::Done;
        return;
    }
    if (data->runCount > 0) {
        data->runCount = 1;
        prgCtrl = PrgCtrl::Download;
        return;
    }
    // The very first start only records itself.
    data->runCount = std::min(data->runCount + 1, 1);
    SaveData();
    prgCtrl = PrgCtrl::Done;
}

void NewsManager::Download() {
    std::string base = BaseURL();
    if (base.empty()) {
        zx::Log::Line("NF: no newsfeed address was given (--newsfeed-url); the newsfeed is off");
        prgCtrl = PrgCtrl::Null;
        return;
    }
    prgCtrl = PrgCtrl::Idle;
    std::string url = base + "nf_" + std::to_string(data->nfNumber) + ".jpg";
    download_.Start(url, downloadSettings);
}

// Called once per Update while Idle; no result yet means trying again next frame.
void NewsManager::PollDownload() {
    std::optional<DownloadResult> result = download_.TakeResult();
    if (!result) {
        return;
    }
    if (!result->ok) {
        zx::Log::Line("NF: Error: " + result->error);
        DownloadFileCallback(kResultErrorMisc);
        return;
    }
    downloaded_ = std::move(result->bytes);
    DownloadFileCallback(kResultOk);
}

void NewsManager::DownloadFileCallback(int32_t result) {
    if (result != kResultOk) {
        downloaded_.clear();
        prgCtrl = PrgCtrl::Null;
        return;
    }
    // Image 4 is followed by image 0. The new number is only in memory until Resolve saves it, so
    // if the image is rejected there, the next start asks for the same one again.
    data->nfNumber = (data->nfNumber + 1) % kNewsfeedCount;
    prgCtrl = PrgCtrl::Resolver;
}

void NewsManager::ReadTrailer(std::span<const uint8_t> image, std::string& itunesURL,
                              std::string& googleURL) {
    // Also keeps the unsigned subtraction in the Seek below from wrapping around. An image of 1000
    // bytes is read from offset 870.
    if (image.size() < kTrailerSize) {
        throw zx::ReadError("the image has " + std::to_string(image.size()) +
                            " bytes, fewer than its 130-byte trailer");
    }
    zx::BinaryReader reader(image);
    reader.Seek(image.size() - kTrailerSize);
    // Both addresses go to locals first, so the caller's strings stay untouched if the second one
    // throws.
    std::string itunes = Trim(ReadStrictString(reader));
    std::string google = Trim(ReadStrictString(reader));
    itunesURL = std::move(itunes);
    googleURL = std::move(google);
}

bool NewsManager::DecodePicture(std::span<const uint8_t> image, zx::Image& out,
                                std::string& error) {
    if (!zx::Image::LooksLikeJpeg(image.data(), image.size())) {
        error = "the picture is not a JPEG file";
        return false;
    }
    return zx::Image::Decode(image.data(), image.size(), out, &error, kImageMaxSide);
}

// The decoded pixels are thrown away; only the verdict matters, since Resolve stores the original
// bytes.
std::string NewsManager::CheckPicture(std::span<const uint8_t> image) {
    zx::Image picture;
    std::string error;
    if (!DecodePicture(image, picture, error)) {
        return "the download is no picture the newsfeed can show: " + error;
    }
    return {};
}

void NewsManager::Resolve() {
    std::vector<uint8_t> image = std::move(downloaded_);
    downloaded_.clear();
    // Set before the checks, so every early return below also ends the pass.
    prgCtrl = PrgCtrl::Done;
    std::string itunes;
    std::string google;
    try {
        ReadTrailer(image, itunes, google);
    } catch (const std::exception& e) {
        zx::Log::Line(std::string("clNewsfeed::mLoadData -> Exception: ") + e.what());
        return;
    }
    if (const std::string problem = CheckPicture(image); !problem.empty()) {
        zx::Log::Line("clNewsfeed::mLoadData -> Exception: " + problem);
        return;
    }
    std::string error;
    // The image is written before the record changes. If this fails, the saved addresses and image
    // number still belong to the previous item.
    if (!zx::Storage::WriteAtomic(imagePath, image, &error)) {
        zx::Log::Line("ERROR: clNewsfeed::mSaveData -> Exception: " + error);
        return;
    }
    data->itunesURL = itunes;
    data->googleURL = google;
    data->runCount = 1;
    SaveData();
    canShow = true;
}

// The no-ads flag is asked again here because it may have changed since Analyse. storeURL is set
// only on the way to true, so call this before OpenStoreURL.
bool NewsManager::CanShow() {
    if (!canShow || NoAdsFlag() || !zx::Storage::Exists(imagePath) || data->googleURL.empty()) {
        return false;
    }
    if (data->googleURL == ServiceSettings::kAndroidStoreUrl) {
        return false;
    }
    if (!UrlOpener::IsWebAddress(data->googleURL)) {
        if (warnedAddress_) {
            return false;  // callers may ask every frame; say it once
        }
        warnedAddress_ = true;
        zx::Log::Line(
            "WARNING: the newsfeed's store address is not an http or https address; the newsfeed "
            "is not offered");
        return false;
    }
    storeURL = data->googleURL;
    return true;
}

bool NewsManager::OpenStoreURL() {
    return UrlOpener::Open(storeURL);
}

// A file that cannot be read leaves the defaults in place, while a damaged one keeps the fields
// read before the problem. Either way the pass goes on.
void NewsManager::LoadData() {
    const zx::FileRead file = zx::Storage::Read(dataPath, kDataMaxSize);
    if (!file.read()) {
        zx::Log::Line("clNewsfeed::mLoadData -> Exception: " + file.error);
        return;
    }
    if (file.tooLarge) {
        zx::Log::Line("WARNING: " + file.error + "; only the first " +
                      std::to_string(kDataMaxSize) + " are read");
    }
    if (std::optional<std::string> problem = data->Read(file.bytes)) {
        zx::Log::Line("clNewsfeed::mLoadData -> Exception: " + *problem);
    }
}

// A failed write is only logged; the values in memory stay in use for this process.
void NewsManager::SaveData() {
    std::string error;
    if (!zx::Storage::WriteAtomic(dataPath, data->Write(), &error)) {
        zx::Log::Line("ERROR: clNewsfeed::mSaveData -> Exception: " + error);
    }
}
