/*
 * Runs whole newsfeed passes of a real NewsManager against a local HTTP server and real files in
 * the save directory. A record, newsfeed.dat, holds the run count, two store addresses and the
 * number of the next picture; the picture, newsfeed.jpg, carries the addresses in a 130-byte
 * trailer. Helpers build both formats byte by byte, including damaged ones. A test writes the
 * record and sets the route first, because Create loads the record at once; RunPass then steps
 * frames until the download has been accepted or refused. A refused item must leave both files as
 * they were.
 */
#include <algorithm>
#include <chrono>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include "TestSupport.h"
#include "core/GameSession.h"
#include "platform/BinaryWriter.h"
#include "platform/Image.h"
#include "profile/ProfileManager.h"
#include "services/LocalHttpServer.h"
#include "services/NewsManager.h"
#include "services/ServiceSettings.h"
#include "services/UrlOpener.h"

namespace {

using Server = zxtest::LocalHttpServer;
using Bytes = std::vector<uint8_t>;

/// The picture's bytes followed by the 130-byte trailer with the two addresses.
Bytes WithTrailer(Bytes out, const std::string& itunes, const std::string& google) {
    zx::BinaryWriter trailer;
    trailer.WriteString(itunes);
    trailer.WriteString(google);
    Bytes t = trailer.bytes();
    // Fills up with zeros to the fixed size, so the trailer can be found by counting back from the
    // end of the file. Longer addresses would be cut here without a word.
    t.resize(NewsManager::kTrailerSize, 0);
    out.insert(out.end(), t.begin(), t.end());
    return out;
}

/// A small real JPEG of side x side pixels.
Bytes Jpeg(int side = 16) {
    zx::Image picture;
    picture.width = side;
    picture.height = side;
    // Four bytes a pixel in one flat colour, 1024 bytes for the default side of 16. It goes
    // through the real encoder, so the manager's picture check has a genuine file to accept.
    picture.rgba.assign(static_cast<size_t>(side) * side * 4, 0xAB);
    return picture.EncodeJpeg();
}

/// The same JPEG with a frame header that declares another size.
Bytes DeclaringSize(Bytes jpeg, int width, int height) {
    // The bound keeps i + 8, the last byte written below, inside the data.
    for (size_t i = 0; i + 8 < jpeg.size(); ++i) {
        if (jpeg[i] == 0xFF && jpeg[i + 1] == 0xC0) {  // start of frame: length, precision, h, w
            // The sizes are stored high byte first: 30000 is 0x7530, written as 0x75 and 0x30. The
            // pixel data stays that of the small picture, so a tiny file claims a huge size.
            jpeg[i + 5] = static_cast<uint8_t>(height >> 8);
            jpeg[i + 6] = static_cast<uint8_t>(height);
            jpeg[i + 7] = static_cast<uint8_t>(width >> 8);
            jpeg[i + 8] = static_cast<uint8_t>(width);
            break;
        }
    }
    return jpeg;
}

/// A small real picture followed by the trailer.
Bytes MakeImage(const std::string& itunes, const std::string& google) {
    return WithTrailer(Jpeg(), itunes, google);
}

// Writes the record in the order the manager reads it. The picture number exists from version 2
// on, so for version 1 the last argument is ignored.
Bytes DataFile(int32_t version, int32_t runCount, const std::string& itunes,
               const std::string& google, int32_t number) {
    zx::BinaryWriter w;
    w.WriteInt32(version);
    w.WriteInt32(runCount);
    w.WriteString(itunes);
    w.WriteString(google);
    if (version > 1) {
        w.WriteInt32(number);
    }
    return w.bytes();
}

// A file that cannot be opened gives an empty result and no error, so callers that care check for
// existence themselves.
Bytes ReadFile(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return Bytes(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

void WriteFile(const std::filesystem::path& path, const Bytes& bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()),
              static_cast<std::streamsize>(bytes.size()));
}

// 44 and 64 characters long. With one length byte each they take 45 + 65 = 110 bytes, which fits
// the 130-byte trailer with 20 zeros behind.
const std::string kItunes = "https://apps.example.com/app/other-game/id42";
const std::string kGoogle = "https://play.example.com/store/apps/details?id=com.example.other";

class NewsManagerTest : public zxtest::SceneTest {
protected:
    void SetUp() override {
        zxtest::SceneTest::SetUp();
        profile = zx::Scene::Get().CreateObject("ProfileManager")->AddComponent<ProfileManager>();
        GameRegistry::profileManager = profile;
        GameSession::newsfeedUrl = server.BaseUrl();
        // Collects the addresses the game wants to open, so no browser starts and a test can check
        // that nothing was opened.
        UrlOpener::openOverride = [this](const std::string& url) { opened.push_back(url); };
    }
    // The hook refers to this fixture and the session's address belongs to this test's server, so
    // both are undone before the next test.
    void TearDown() override {
        UrlOpener::openOverride = nullptr;
        GameSession::Reset();
        zxtest::SceneTest::TearDown();
    }

    std::filesystem::path DataPath() const { return saveDir / "newsfeed.dat"; }
    std::filesystem::path ImagePath() const { return saveDir / "newsfeed.jpg"; }

    /// A later start: the record says the game has run before.
    void SeedRecord(int32_t number, const std::string& itunes = "",
                    const std::string& google = "") {
        // A run count of 1 is what separates a later start from a first one; without this record
        // the pass would end without a download.
        WriteFile(DataPath(), DataFile(2, 1, itunes, google, number));
    }

    // Files, routes and the no-ads flag belong before this call. Timeouts can still be changed
    // after it, as long as no frame has been stepped.
    NewsManager* Create() {
        news = zx::Scene::Get().CreateObject("NewsManager")->AddComponent<NewsManager>();
        news->downloadSettings.connectTimeoutMs = 2000;
        news->downloadSettings.totalTimeoutMs = 3000;
        return news;
    }

    /// Steps frames until the pass has left its download and resolve states.
    /// The worker needs real time, so the loop waits a little between frames;
    /// the bound only keeps a broken build from hanging.
    void RunPass() {
        // 2000 waits of 5 ms are at least ten seconds, well beyond the three-second download limit
        // set in Create, so a slow download times out before this loop gives up.
        for (int frame = 0; frame < 2000; ++frame) {
            Step();
            auto s = news->prgCtrl;
            // The two ways a pass ends: Null when there was no address or the download failed,
            // Done otherwise, even if the downloaded item was refused.
            if (s == NewsManager::PrgCtrl::Done || s == NewsManager::PrgCtrl::Null) {
                return;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
        FAIL() << "the newsfeed pass did not end";
    }

    NewsManager::Data SavedRecord() {
        NewsManager::Data d;
        Bytes bytes = ReadFile(DataPath());
        // Read returns an error when something is wrong, so no value means that the record on disk
        // is complete and valid.
        EXPECT_FALSE(d.Read(bytes).has_value());
        return d;
    }

    Server server;
    ProfileManager* profile = nullptr;
    NewsManager* news = nullptr;
    std::vector<std::string> opened;
};

// With no record on disk, creation writes the defaults and the pass merely raises the run count to
// 1. No request goes out although an address is set; the next start would download.
TEST_F(NewsManagerTest, FirstStartOnlyRecordsItself) {
    Create();
    ASSERT_TRUE(std::filesystem::exists(DataPath()));  // defaults saved at creation
    RunPass();
    EXPECT_EQ(news->prgCtrl, NewsManager::PrgCtrl::Done);
    EXPECT_TRUE(server.Requests().empty());
    NewsManager::Data saved = SavedRecord();
    EXPECT_EQ(saved.runCount, 1);
    EXPECT_EQ(saved.nfNumber, 0);
    EXPECT_FALSE(std::filesystem::exists(ImagePath()));
    EXPECT_FALSE(news->CanShow());
}

TEST_F(NewsManagerTest, LaterStartDownloadsResolvesAndWrapsTheImageNumber) {
    // Four is the last picture number: after a good pass the record says 0 again.
    SeedRecord(4);
    // The blanks, tab and newline around the addresses must be gone in the record, while the
    // picture file keeps the bytes exactly as they were sent.
    Bytes image = MakeImage("  " + kItunes + " \t", "\n" + kGoogle + "  ");
    server.Set("/nf_4.jpg", {Server::Kind::Serve, image});
    Create();
    RunPass();
    EXPECT_EQ(server.Requests(), std::vector<std::string>{"/nf_4.jpg"});
    EXPECT_EQ(news->prgCtrl, NewsManager::PrgCtrl::Done);
    EXPECT_EQ(ReadFile(ImagePath()), image);
    NewsManager::Data saved = SavedRecord();
    EXPECT_EQ(saved.nfNumber, 0);
    EXPECT_EQ(saved.runCount, 1);
    EXPECT_EQ(saved.itunesURL, kItunes);
    EXPECT_EQ(saved.googleURL, kGoogle);
    // The field says that the pass accepted an item. The method checks more, such as the no-ads
    // flag, the file on disk and the store address, before it offers anything.
    EXPECT_TRUE(news->canShow);
    EXPECT_TRUE(news->CanShow());
    EXPECT_EQ(news->storeURL, kGoogle);
    EXPECT_TRUE(news->OpenStoreURL());
    EXPECT_EQ(opened, std::vector<std::string>{kGoogle});
}

TEST_F(NewsManagerTest, TrailerOfTwoFullLengthAddressesFillsIt) {
    SeedRecord(0);
    // 8 + 56 = 64 characters. With a length byte each, the two addresses take 2 x 65 = 130 bytes,
    // so the trailer is full and has no padding.
    std::string itunes = "https://" + std::string(56, 'i');
    std::string google = "https://" + std::string(56, 'g');
    Bytes image = MakeImage(itunes, google);
    ASSERT_EQ(image.size(), Jpeg().size() + 130u);
    server.Set("/nf_0.jpg", {Server::Kind::Serve, image});
    Create();
    RunPass();
    EXPECT_EQ(SavedRecord().googleURL, google);
    EXPECT_EQ(SavedRecord().itunesURL, itunes);
    EXPECT_EQ(SavedRecord().nfNumber, 1);
}

TEST_F(NewsManagerTest, VersionOneRecordLoadsWithImageZeroAndIsRewrittenAsVersionTwo) {
    // The number passed here is not written, since a version 1 record ends after the addresses.
    // The manager has to fill in 0 and treat the record as version 2 from then on.
    WriteFile(DataPath(), DataFile(1, 1, "https://old.example/ios", "https://old.example/a", 0));
    server.Set("/nf_0.jpg", {Server::Kind::Serve, MakeImage(kItunes, kGoogle)});
    Create();
    EXPECT_EQ(news->data->nfNumber, 0);
    EXPECT_EQ(news->data->googleURL, "https://old.example/a");
    EXPECT_EQ(news->data->version, 2);
    RunPass();
    EXPECT_EQ(server.Requests(), std::vector<std::string>{"/nf_0.jpg"});
    // Compares the whole file: new version, new addresses and the number moved on from 0 to 1.
    EXPECT_EQ(ReadFile(DataPath()), DataFile(2, 1, kItunes, kGoogle, 1));
}

TEST_F(NewsManagerTest, NoAdsFlagDownloadsNothingAndOffersNothing) {
    // Record and picture are complete and a web address is set, so the flag is the only thing that
    // can stop the download and the offer.
    SeedRecord(2, kItunes, kGoogle);
    WriteFile(ImagePath(), MakeImage(kItunes, kGoogle));
    profile->SetNoAds();
    Create();
    RunPass();
    EXPECT_TRUE(server.Requests().empty());
    EXPECT_EQ(news->prgCtrl, NewsManager::PrgCtrl::Done);
    // Forces the accepted state, so the refusal below comes from the flag and not from a missing
    // item.
    news->canShow = true;
    EXPECT_FALSE(news->CanShow());
}

TEST_F(NewsManagerTest, WithoutAnAddressTheDownloadIsOffWithOneLine) {
    GameSession::newsfeedUrl.clear();
    SeedRecord(3);
    Create();
    RunPass();
    EXPECT_EQ(news->prgCtrl, NewsManager::PrgCtrl::Null);
    int lines = 0;
    for (const std::string& line : zx::Log::Captured()) {
        // Counts the download's own lines by their prefix, because other parts of the game may log
        // as well.
        lines += line.starts_with("NF: ") ? 1 : 0;
    }
    EXPECT_EQ(lines, 1);
    // The number has not moved, so a later start asks for the same picture again.
    EXPECT_EQ(SavedRecord().nfNumber, 3);
}

TEST_F(NewsManagerTest, BadDownloadsEndThePassAndKeepThePreviousFiles) {
    struct Case {
        const char* name;
        Server::Route route;
        std::string base;  // another base address than the server's
        const char* line;
        NewsManager::PrgCtrl end;
    };
    Bytes pastEnd = MakeImage(kItunes, kGoogle);
    // The trailer starts 130 bytes before the end, and its first byte is the length of the first
    // address.
    pastEnd[pastEnd.size() - 130] = 200;  // the first length runs past the end
    Bytes secondPastEnd = MakeImage("https://a.example", kGoogle);
    // The first address has 17 characters, so the second length sits at offset 1 + 17 = 18. It now
    // claims 127 bytes where 111 are left. Both pictures have the same size, so either one's end
    // can be used.
    secondPastEnd[pastEnd.size() - 130 + 18] = 0x7F;
    Bytes notUtf8 = MakeImage(kItunes, kGoogle);
    // Offset 5 is the s of https. 0xC3 must be followed by a continuation byte in UTF-8, but a
    // colon comes next.
    notUtf8[notUtf8.size() - 130 + 5] = 0xC3;  // a lead byte followed by ASCII
    Bytes hugeLength = MakeImage(kItunes, kGoogle);
    Bytes cutJpeg = Jpeg();
    // Keeps the first 200 bytes of the picture. A whole trailer is added later, so the fault lies
    // in the picture alone.
    cutJpeg.resize(200);
    for (int i = 0; i < 5; ++i) {
        hugeLength[hugeLength.size() - 130 + static_cast<size_t>(i)] = 0xFF;
    }
    const NewsManager::PrgCtrl kNull = NewsManager::PrgCtrl::Null;
    const NewsManager::PrgCtrl kDone = NewsManager::PrgCtrl::Done;
    // The first five cases fail while downloading and end in Null. The others arrive in full and
    // are refused afterwards, so they end in Done. The short one has 129 bytes, one less than the
    // trailer.
    const Case cases[] = {
        {"missing image",
         {Server::Kind::NotFound, {}},
         "",
         "NF: Error: The requested URL returned error: 404",
         kNull},
        {"refused",
         {},
         "http://127.0.0.1:" + std::to_string(Server::UnusedPort()),
         "NF: Error: Failed to connect",
         kNull},
        {"not a web scheme",
         {},
         "file:///",
         "NF: Error: only http and https addresses are fetched",
         kNull},
        {"stalled", {Server::Kind::Stall, {}}, "", "NF: Error: Operation timed out", kNull},
        {"huge",
         {Server::Kind::Endless, {}},
         "",
         "NF: Error: the file is larger than 2097152 bytes",
         kNull},
        {"empty", {Server::Kind::Serve, {}}, "", "clNewsfeed::mLoadData -> Exception: ", kDone},
        {"short",
         {Server::Kind::Serve, Bytes(129, 1)},
         "",
         "clNewsfeed::mLoadData -> Exception: ",
         kDone},
        {"length past the end",
         {Server::Kind::Serve, pastEnd},
         "",
         "clNewsfeed::mLoadData -> Exception: ",
         kDone},
        {"second length past the end",
         {Server::Kind::Serve, secondPastEnd},
         "",
         "clNewsfeed::mLoadData -> Exception: ",
         kDone},
        {"length of five bytes",
         {Server::Kind::Serve, hugeLength},
         "",
         "clNewsfeed::mLoadData -> Exception: ",
         kDone},
        {"not UTF-8",
         {Server::Kind::Serve, notUtf8},
         "",
         "clNewsfeed::mLoadData -> Exception: ",
         kDone},
        // 168 bytes whose trailer reads cleanly in front of no picture at all.
        {"not a picture",
         {Server::Kind::Serve, WithTrailer(Bytes(38, 0x42), kItunes, kGoogle)},
         "",
         "the picture is not a JPEG file",
         kDone},
        {"a picture that claims 30000 x 30000 pixels",
         {Server::Kind::Serve, WithTrailer(DeclaringSize(Jpeg(), 30000, 30000), kItunes, kGoogle)},
         "",
         "30000 x 30000 pixels, more than 2048 x 2048",
         kDone},
        {"a picture cut short",
         {Server::Kind::Serve, WithTrailer(cutJpeg, kItunes, kGoogle)},
         "",
         "no picture the newsfeed can show",
         kDone},
    };
    // Differs from what the cases serve, so any overwritten byte shows up. The record's number 2
    // is why the route below is nf_2.
    const Bytes previousImage = MakeImage("https://prev.example/i", "https://prev.example/g");
    const Bytes previousRecord =
        DataFile(2, 1, "https://prev.example/i", "https://prev.example/g", 2);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Log and warning count start afresh for each case; otherwise the count of exactly one
        // would fail from the second case on.
        zx::Log::EndCapture();
        zx::Log::BeginCapture();
        zx::Log::ResetCounts();
        WriteFile(ImagePath(), previousImage);
        WriteFile(DataPath(), previousRecord);
        server.Set("/nf_2.jpg", c.route);
        GameSession::newsfeedUrl = c.base.empty() ? server.BaseUrl() : c.base;
        Create();
        // Waits 300 ms instead of three seconds for a server that stays silent. It comes after
        // Create, which sets its own limits.
        if (std::string(c.name) == "stalled") {
            news->downloadSettings.totalTimeoutMs = 300;
        }
        RunPass();
        EXPECT_EQ(news->prgCtrl, c.end);
        EXPECT_TRUE(zx::Log::CapturedContains(c.line));
        // Every failure is a warning the report counts, on the line that names it.
        EXPECT_EQ(zx::Log::WarningCount(), 1);
        EXPECT_TRUE(std::ranges::any_of(zx::Log::Captured(), [&](const std::string& line) {
            return line.starts_with("WARNING: ") && line.find(c.line) != std::string::npos;
        }));
        // Picture and record must stay together: the old offer survives whole, and the number 2
        // makes a later start try the same picture again.
        EXPECT_EQ(ReadFile(ImagePath()), previousImage);
        EXPECT_EQ(ReadFile(DataPath()), previousRecord);
        EXPECT_FALSE(news->canShow);
        EXPECT_FALSE(news->CanShow());
        // The manager has to go before the next case creates another one on the same two files.
        zx::Scene::Get().Destroy(&news->gameObject());
        Step();
    }
}

TEST_F(NewsManagerTest, StoreAddressesThatAreNotWebAddressesAreNeverOffered) {
    // Three schemes that are not web addresses, and one https address with an empty host.
    const std::string cases[] = {"file:///etc/passwd", "javascript:alert(1)", "market://details",
                                 "https:///no-host"};
    for (const std::string& google : cases) {
        SCOPED_TRACE(google);
        // Written anew for each address, because the accepted item before has moved the number on.
        SeedRecord(1);
        Bytes image = MakeImage(kItunes, google);
        server.Set("/nf_1.jpg", {Server::Kind::Serve, image});
        Create();
        RunPass();
        EXPECT_TRUE(news->canShow);  // the item itself was fine
        EXPECT_EQ(ReadFile(ImagePath()), image);
        EXPECT_FALSE(news->CanShow());
        // Asked a second time on purpose: the repeat must not add a warning to the count checked
        // at the end.
        EXPECT_FALSE(news->CanShow());
        EXPECT_TRUE(news->storeURL.empty());
        // Sets the address past CanShow, to prove that OpenStoreURL makes its own check and does
        // not rely on the caller having asked first.
        news->storeURL = google;
        EXPECT_FALSE(news->OpenStoreURL());
        zx::Scene::Get().Destroy(&news->gameObject());
        Step();
    }
    EXPECT_TRUE(opened.empty());
    EXPECT_TRUE(zx::Log::CapturedContains("WARNING: refused to open \"file:///etc/passwd\""));
    int warnings = 0;
    for (const std::string& line : zx::Log::Captured()) {
        // The longer prefix leaves out the warnings from OpenStoreURL. Four addresses with two
        // questions each must give four lines, not eight.
        warnings += line.starts_with("WARNING: the newsfeed's store address") ? 1 : 0;
    }
    EXPECT_EQ(warnings, 4);  // once per start, however often it is asked
}

TEST_F(NewsManagerTest, TheGameNeverAdvertisesItself) {
    SeedRecord(1);
    // The item is good in itself and the pass accepts it, but its Android address is the game's
    // own store page, so it is not offered.
    server.Set("/nf_1.jpg", {Server::Kind::Serve,
                             MakeImage(kItunes, std::string(ServiceSettings::kAndroidStoreUrl))});
    Create();
    RunPass();
    EXPECT_TRUE(news->canShow);
    EXPECT_FALSE(news->CanShow());
}

TEST_F(NewsManagerTest, CanShowNeedsTheImageOnDisk) {
    SeedRecord(0);
    server.Set("/nf_0.jpg", {Server::Kind::Serve, MakeImage(kItunes, kGoogle)});
    Create();
    RunPass();
    ASSERT_TRUE(news->CanShow());
    // The pass has already accepted the item, so the second answer shows that the file is looked
    // up when asked and not remembered.
    std::filesystem::remove(ImagePath());
    EXPECT_FALSE(news->CanShow());
}

TEST_F(NewsManagerTest, HostileRecordsLoadWhatIsGoodAndCarryOn) {
    struct Case {
        const char* name;
        Bytes bytes;
        int32_t runCount;
        int32_t number;
    };
    Bytes truncated = DataFile(2, 1, kItunes, kGoogle, 3);
    // Cuts the four-byte number in half; the fields in front of it stay whole.
    truncated.resize(truncated.size() - 2);
    // Fields read before the fault are kept and the number falls back to 0. In the garbage, the
    // version and the run count are four bytes of 0xFF each, which read as -1, before the
    // addresses fail.
    const Case cases[] = {
        {"empty", {}, 0, 0},
        {"truncated number", truncated, 1, 0},
        {"number out of range", DataFile(2, 1, kItunes, kGoogle, 77), 1, 0},
        {"negative number", DataFile(2, 1, kItunes, kGoogle, -1), 1, 0},
        {"garbage", Bytes(64, 0xFF), -1, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        zx::Log::EndCapture();
        zx::Log::BeginCapture();
        WriteFile(DataPath(), c.bytes);
        // No pass is run, so the values below are those the load left behind.
        Create();
        EXPECT_TRUE(zx::Log::CapturedContains("clNewsfeed::mLoadData -> Exception: "));
        EXPECT_EQ(news->data->runCount, c.runCount);
        EXPECT_EQ(news->data->nfNumber, c.number);
        zx::Scene::Get().Destroy(&news->gameObject());
        Step();
    }
}

TEST_F(NewsManagerTest, DestroyingDuringADownloadStopsIt) {
    SeedRecord(0);
    server.Set("/nf_0.jpg", {Server::Kind::Stall, {}});
    Create();
    // A full minute, so the timeout cannot end the download during the test and the destruction
    // has to.
    news->downloadSettings.totalTimeoutMs = 60000;
    // Waits up to about half a second until the request has reached the server, so the manager is
    // destroyed in the middle of a real transfer.
    for (int i = 0; i < 50 && server.Requests().empty(); ++i) {
        Step();
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    ASSERT_EQ(news->prgCtrl, NewsManager::PrgCtrl::Idle);
    zx::Scene::Get().Destroy(&news->gameObject());
    Step();
    // Clears the scene before looking at the disk: an abandoned download must not have written a
    // picture or moved the number.
    zx::Scene::Reset();
    EXPECT_FALSE(std::filesystem::exists(ImagePath()));
    EXPECT_EQ(SavedRecord().nfNumber, 0);
}

}  // namespace
