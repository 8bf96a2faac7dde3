/*
 * Downloads one newsfeed picture per start, checks it, stores it, and offers the store address
 * carried in its last bytes. Update runs a state machine one step a frame: Analize decides whether
 * to fetch, Download starts the transfer, Idle polls it, Resolver checks and saves the result.
 * Awake has to load the small data file first, as its run count and image number steer those
 * steps. mCanShow must have agreed before mOpenStoreURL has an address to open.
 */
#include "services/clNewsManager.h"

#include <algorithm>

#include "core/clGameRefs.h"
#include "platform/BinaryReader.h"
#include "platform/BinaryWriter.h"
#include "platform/Log.h"
#include "platform/Storage.h"
#include "profile/clProfileManager.h"
#include "services/clServiceSettings.h"
#include "services/clUrlOpener.h"
#include "util/GameSession.h"
#include "util/clAuxFunctions.h"

namespace {

// Text of nothing but white space gives an empty string; the early return also keeps npos out of
// the length sum below.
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
    // Checked before the reserve, so a damaged length cannot ask for a huge block of memory.
    if (length > reader.remaining()) {
        throw zx::ReadError("a store address of " + std::to_string(length) +
                            " bytes runs past the end of the image");
    }
    std::string text;
    text.reserve(length);
    for (uint32_t i = 0; i < length; ++i) {
        text.push_back(static_cast<char>(reader.ReadByte()));
    }
    // Sanitizing changes only text with broken sequences, so any difference means the bytes were
    // not valid.
    if (zx::BinaryReader::SanitizeUtf8(text) != text) {
        throw zx::ReadError("a store address is not valid UTF-8 text");
    }
    return text;
}

}  // namespace

// --- the record ----------------------------------------------------------------------

std::optional<std::string> clNewsManager::clData::mRead(std::span<const uint8_t> bytes) {
    // Fields are filled as they are read, so a record that ends early leaves the earlier fields
    // new and the later ones as they were.
    zx::BinaryReader reader(bytes);
    try {
        int32_t version = reader.ReadInt32();
        pVersion = version;
        pRunCount = reader.ReadInt32();
        pItunesURL = reader.ReadString();
        pGoogleURL = reader.ReadString();
        // Version 1 records end before the image number, which then keeps the value it had.
        if (version > 1) {
            pNFNumber = reader.ReadInt32();
        }
        pVersion = cDATA_VERSION;
    } catch (const zx::ReadError& e) {
        return std::string(e.what());
    }
    // The number goes into the download's file name, so a stray value such as 9 is put back to 0.
    // The problem text is only for the log; the other fields stay loaded.
    if (pNFNumber < 0 || pNFNumber >= cNEWSFEED_COUNT) {
        int32_t bad = pNFNumber;
        pNFNumber = 0;
        return "the image number " + std::to_string(bad) + " is not 0 .. 4; starting again at 0";
    }
    return std::nullopt;
}

// The order must match mRead field by field, with the version first because it decides what
// follows.
std::vector<uint8_t> clNewsManager::clData::mWrite() const {
    zx::BinaryWriter writer;
    writer.WriteInt32(cDATA_VERSION);
    writer.WriteInt32(pRunCount);
    writer.WriteString(pItunesURL);
    writer.WriteString(pGoogleURL);
    writer.WriteInt32(pNFNumber);
    return writer.bytes();
}

// --- the manager -----------------------------------------------------------------------

clNewsManager::clNewsManager() : cACTIVATE_DATE(clAuxFunctions::TicksFromDate(2017, 1, 1)) {
    pDownloadSettings.connectTimeoutMs = clServiceSettings::cNEWSFEED_CONNECT_TIMEOUT_MS;
    pDownloadSettings.totalTimeoutMs = clServiceSettings::cNEWSFEED_TOTAL_TIMEOUT_MS;
    pDownloadSettings.maxBytes = clServiceSettings::cNEWSFEED_MAX_BYTES;
}

void clNewsManager::Awake() {
    pData = std::make_unique<clData>();
    pDataPath = clAuxFunctions::mGetApplicationSavePath() + cDATA_FILENAME;
    // Without a file the defaults are written at once, so later starts have a record to read.
    if (zx::Storage::Exists(pDataPath)) {
        mLoadData();
    } else {
        mSaveData();
    }
}

void clNewsManager::Start() {
    pImagePath = clAuxFunctions::mGetApplicationSavePath() + cIMAGE_FILENAME;
    pPrgCtrl = enPrgCtrl::Analize;
}

void clNewsManager::OnDestroy() {
    download_.Cancel();
}

// Null, Show and Done do nothing, so a finished or failed newsfeed rests until Start arms it
// again.
void clNewsManager::Update() {
    switch (pPrgCtrl) {
        case enPrgCtrl::Analize:
            mAnalize();
            break;
        case enPrgCtrl::Download:
            mDownload();
            break;
        case enPrgCtrl::Idle:
            mPollDownload();
            break;
        case enPrgCtrl::Resolver:
            mResolve();
            break;
        case enPrgCtrl::Null:
        case enPrgCtrl::Show:
        case enPrgCtrl::Done:
            break;
    }
}

// While no profile manager exists the player counts as not having bought the ads away.
bool clNewsManager::mNoAdsFlag() {
    clProfileManager* profile = clGameRefs::pProfileManager.get();
    return profile != nullptr && profile->mGetNoAds();
}

std::string clNewsManager::mBaseURL() {
    std::string base = GameSession::newsfeedUrl;
    // The file name is appended directly, so a base ending in "news" becomes "news/"; an empty
    // base stays empty, which mDownload takes as switched off.
    if (!base.empty() && base.back() != '/') {
        base.push_back('/');
    }
    return base;
}

void clNewsManager::mAnalize() {
    if (clAuxFunctions::LocalNowTicks() < cACTIVATE_DATE || mNoAdsFlag()) {
        pPrgCtrl = enPrgCtrl::Done;
        return;
    }
    // The count works as a flag: 0 means no earlier start was recorded, and anything above 0 is
    // brought back to 1.
    if (pData->pRunCount > 0) {
        pData->pRunCount = 1;
        pPrgCtrl = enPrgCtrl::Download;
        return;
    }
    // The very first start only records itself.
    pData->pRunCount = std::min(pData->pRunCount + 1, 1);
    // A count of 0 has just become 1; saving it is what lets the next start go on to Download.
    mSaveData();
    pPrgCtrl = enPrgCtrl::Done;
}

void clNewsManager::mDownload() {
    std::string base = mBaseURL();
    if (base.empty()) {
        zx::Log::Line("NF: no newsfeed address was given (--newsfeed-url); the newsfeed is off");
        pPrgCtrl = enPrgCtrl::Null;
        return;
    }
    // Idle is the state that polls, so the next Update already looks for a result.
    pPrgCtrl = enPrgCtrl::Idle;
    std::string url = base + "nf_" + std::to_string(pData->pNFNumber) + ".jpg";
    download_.Start(url, pDownloadSettings);
}

void clNewsManager::mPollDownload() {
    std::optional<clDownloadResult> result = download_.TakeResult();
    // No result yet: the state stays Idle and the next frame asks again.
    if (!result) {
        return;
    }
    if (!result->ok) {
        zx::Log::Line("NF: Error: " + result->error);
        mDownloadFileCallback(cRESULT_ERROR_MISC);
        return;
    }
    downloaded_ = std::move(result->bytes);
    mDownloadFileCallback(cRESULT_OK);
}

void clNewsManager::mDownloadFileCallback(int32_t aResult) {
    if (aResult != cRESULT_OK) {
        downloaded_.clear();
        pPrgCtrl = enPrgCtrl::Null;
        return;
    }
    // Moves on to the next image and wraps at the end, so with images 0 to 4 number 4 is followed
    // by 0. This changes memory only; mResolve saves it once the picture is stored, so after a
    // rejected picture the next start asks for the same number.
    pData->pNFNumber = (pData->pNFNumber + 1) % cNEWSFEED_COUNT;
    pPrgCtrl = enPrgCtrl::Resolver;
}

// The trailer is the last 130 bytes and starts with two length-prefixed strings: in an image of
// 50000 bytes reading begins at 49870. Throws ReadError when the image is too short or a string is
// bad.
void clNewsManager::mReadTrailer(std::span<const uint8_t> image, std::string& itunesURL,
                                 std::string& googleURL) {
    if (image.size() < cTRAILER_SIZE) {
        throw zx::ReadError("the image has " + std::to_string(image.size()) +
                            " bytes, fewer than its 130-byte trailer");
    }
    zx::BinaryReader reader(image);
    reader.Seek(image.size() - cTRAILER_SIZE);
    std::string itunes = Trim(ReadStrictString(reader));
    std::string google = Trim(ReadStrictString(reader));
    // Handed over only after both strings were read, so a failure leaves the caller's strings
    // untouched.
    itunesURL = std::move(itunes);
    googleURL = std::move(google);
}

// The cheap signature test comes first, so other formats never reach the decoder; cIMAGE_MAX_SIDE
// limits the picture it accepts.
bool clNewsManager::mDecodePicture(std::span<const uint8_t> image, zx::Image& out,
                                   std::string& error) {
    if (!zx::Image::LooksLikeJpeg(image.data(), image.size())) {
        error = "the picture is not a JPEG file";
        return false;
    }
    return zx::Image::Decode(image.data(), image.size(), out, &error, cIMAGE_MAX_SIDE);
}

// Decodes the picture only to prove that it can be shown and discards the pixels; an empty answer
// means it passed.
std::string clNewsManager::mCheckPicture(std::span<const uint8_t> image) {
    zx::Image picture;
    std::string error;
    if (!mDecodePicture(image, picture, error)) {
        return "the download is no picture the newsfeed can show: " + error;
    }
    return {};
}

void clNewsManager::mResolve() {
    std::vector<uint8_t> image = std::move(downloaded_);
    downloaded_.clear();
    // Set before the checks, so each early return below leaves the machine at rest.
    pPrgCtrl = enPrgCtrl::Done;
    std::string itunes;
    std::string google;
    try {
        mReadTrailer(image, itunes, google);
    } catch (const std::exception& e) {
        zx::Log::Line(std::string("clNewsfeed::mLoadData -> Exception: ") + e.what());
        return;
    }
    if (const std::string problem = mCheckPicture(image); !problem.empty()) {
        zx::Log::Line("clNewsfeed::mLoadData -> Exception: " + problem);
        return;
    }
    std::string error;
    // The picture is stored before its addresses are taken over, so a failed write leaves the old
    // picture with its old addresses.
    if (!zx::Storage::WriteAtomic(pImagePath, image, &error)) {
        zx::Log::Line("ERROR: clNewsfeed::mSaveData -> Exception: " + error);
        return;
    }
    pData->pItunesURL = itunes;
    pData->pGoogleURL = google;
    pData->pRunCount = 1;
    mSaveData();
    // Reached only when the trailer, the picture and its storing all succeeded; a failed save of
    // the record does not prevent showing.
    pCanShow = true;
}

// More than a question: a yes also copies the address into pStoreURL, which mOpenStoreURL uses.
bool clNewsManager::mCanShow() {
    if (!pCanShow || mNoAdsFlag() || !zx::Storage::Exists(pImagePath) ||
        pData->pGoogleURL.empty()) {
        return false;
    }
    if (pData->pGoogleURL == clServiceSettings::cANDROID_STORE_URL) {
        return false;
    }
    if (!clUrlOpener::mIsWebAddress(pData->pGoogleURL)) {
        if (warnedAddress_) {
            return false;  // callers may ask every frame; say it once
        }
        warnedAddress_ = true;
        zx::Log::Line(
            "WARNING: the newsfeed's store address is not an http or https address; the newsfeed "
            "is not offered");
        return false;
    }
    pStoreURL = pData->pGoogleURL;
    return true;
}

bool clNewsManager::mOpenStoreURL() {
    return clUrlOpener::mOpen(pStoreURL);
}

void clNewsManager::mLoadData() {
    const zx::FileRead file = zx::Storage::Read(pDataPath, cDATA_MAX_SIZE);
    if (!file.read()) {
        zx::Log::Line("clNewsfeed::mLoadData -> Exception: " + file.error);
        return;
    }
    // Too long a file is no failure: its first bytes are still parsed, since the record stands at
    // the front.
    if (file.tooLarge) {
        zx::Log::Line("WARNING: " + file.error + "; only the first " +
                      std::to_string(cDATA_MAX_SIZE) + " are read");
    }
    if (std::optional<std::string> problem = pData->mRead(file.bytes)) {
        zx::Log::Line("clNewsfeed::mLoadData -> Exception: " + *problem);
    }
}

// A failed write is only logged; the data in memory stays in use.
void clNewsManager::mSaveData() {
    std::string error;
    if (!zx::Storage::WriteAtomic(pDataPath, pData->mWrite(), &error)) {
        zx::Log::Line("ERROR: clNewsfeed::mSaveData -> Exception: " + error);
    }
}
