#pragma once
// Fetches a small promotional item from the maker's server: an image that
// advertises another game, with that game's two store addresses hidden in the
// image's last 130 bytes. Every start after the first downloads the next of
// five images in turn; "newsfeed.dat" remembers the progress and the
// addresses. The boot loader creates it and registers it as newsManager.
//
// One pass per process, stepped once a frame:
//   Analize -> Download -> Idle (the worker fetches) -> Resolver -> Done
//   Analize -> Done  (first start ever, the no-ads flag, or before the start date)
// A failed download ends in Null. The downloaded bytes replace "newsfeed.jpg"
// only once their trailer has been read and they have decoded as a JPEG of a
// sensible size, so a broken item never costs the previous one.

#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "platform/Component.h"
#include "platform/Image.h"
#include "services/WebDownload.h"

class NewsManager : public zx::Component {
public:
    static constexpr int32_t kNewsfeedCount = 5;
    static constexpr int32_t kDataVersion = 2;
    static constexpr const char* kDataFilename = "newsfeed.dat";
    static constexpr int32_t kShowAtRunDefault = 1;
    static constexpr const char* kImageFilename = "newsfeed.jpg";
    static constexpr int32_t kImageSize = 512;
    static constexpr int32_t kResultOk = 0;
    static constexpr int32_t kResultNoConnection = 1;
    static constexpr int32_t kResultUserCancel = 2;
    static constexpr int32_t kResultErrorMisc = 3;
    /// Bytes at the end of every image that hold the two store addresses.
    static constexpr size_t kTrailerSize = 130;
    /// The largest "newsfeed.dat": three numbers and the two addresses of one trailer.
    static constexpr size_t kDataMaxSize = 12 + kTrailerSize;
    /// The widest and tallest picture the newsfeed decodes (its photo shows at
    /// 512 x 512): a larger one is refused from its header, before decoding.
    static constexpr int kImageMaxSide = 2048;

    enum class PrgCtrl : int32_t {
        Null = 0,      ///< stopped: a download failed
        Analize = 1,   ///< decide whether this start downloads
        Idle = 2,      ///< the worker is fetching
        Download = 3,  ///< start the fetch
        Resolver = 4,  ///< read the trailer, keep the image
        Show = 5,      ///< (not used by the pass)
        Done = 6       ///< the pass is over
    };

    /// "newsfeed.dat": the progress of the newsfeed over all starts.
    class Data {
    public:
        int32_t version = kDataVersion;
        int32_t runCount = 0;  ///< starts seen, capped at 1
        std::string itunesURL;
        std::string googleURL;
        int32_t nfNumber = 0;  ///< the next image to fetch, 0 .. 4

        /// Reads the fields in order; on bad data keeps what was read and
        /// returns why it stopped. A version-1 record has no image number.
        std::optional<std::string> Read(std::span<const uint8_t> bytes);
        /// The five fields, always as the current version.
        std::vector<uint8_t> Write() const;
    };

    /// No newsfeed before this local date (100-ns ticks).
    const int64_t kActivateDate;
    PrgCtrl prgCtrl = PrgCtrl::Null;
    std::unique_ptr<Data> data;
    std::string imagePath;
    std::string dataPath;
    bool canShow = false;  ///< an item was resolved in this process
    std::string storeURL;  ///< what accepting the newsfeed popup opens

    /// Bounds of the fetch; tests shorten them.
    DownloadSettings downloadSettings;

    NewsManager();

    bool ItsDone() const { return prgCtrl == PrgCtrl::Done; }
    /// True when an item can be offered now; then storeURL holds its address.
    bool CanShow();
    /// Accepting the newsfeed popup: opens storeURL if it is a web address.
    bool OpenStoreURL();
    /// The fetch has ended: 0 (kResultOk) or an error result.
    void DownloadFileCallback(int32_t result);

    /// The newsfeed server's base address, ending in "/"; empty when none was given.
    static std::string BaseURL();
    /// Reads the two addresses (iOS first) from the trailer, trimmed. Throws
    /// zx::ReadError for a short file, a length past the end or text that is
    /// not UTF-8.
    static void ReadTrailer(std::span<const uint8_t> image, std::string& itunesURL,
                            std::string& googleURL);
    /// Decodes a picture the newsfeed can show: a JPEG file (what the server
    /// sends) of at most kImageMaxSide pixels a side, refused from its header
    /// before decoding. JPEG alone: its decoder's memory follows the picture's
    /// size, where other formats (a PNG's compressed data) can ask for far more.
    /// False with the reason otherwise.
    static bool DecodePicture(std::span<const uint8_t> image, zx::Image& out, std::string& error);
    /// Empty when the bytes are a picture the newsfeed can show, else why not.
    static std::string CheckPicture(std::span<const uint8_t> image);

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

private:
    void Analyse();
    void Download();
    void PollDownload();
    void Resolve();
    void LoadData();
    void SaveData();
    static bool NoAdsFlag();

    WebDownload download_;
    std::vector<uint8_t> downloaded_;  // the fetched image until the resolver keeps it
    bool warnedAddress_ = false;
};
