// The rules both download transports keep: which addresses are fetched, the size
// cap while a file arrives and once it is here, and the words for each failure.

#include "services/DownloadRules.h"

#include <gtest/gtest.h>

#include "services/WebDownload.h"

namespace {

// 2 * 1024 * 1024 is 2097152, and the expected messages below spell that number out, so a change
// here has to be made in those texts too.
constexpr size_t kCap = 2u * 1024u * 1024u;

TEST(DownloadRules, OnlyHttpAndHttpsAddressesWithAHostAreFetched) {
    struct Case {
        const char* url;
        bool fetchable;
    };
    const Case cases[] = {
        {"http://example.com/nf_0.jpg", true},
        {"https://example.com/feed/nf_1.jpg", true},
        {"HTTPS://Example.com/nf_0.jpg", true},
        {"Http://127.0.0.1:8080/feed", true},
        {"http://", false},
        {"https:///nf_0.jpg", false},
        {"http:/example.com", false},
        {"file:///etc/passwd", false},
        {"ftp://example.com/nf_0.jpg", false},
        {"javascript:alert(1)", false},
        {"data:image/jpeg;base64,AAAA", false},
        {"//example.com/nf_0.jpg", false},
        {"/feed/nf_0.jpg", false},
        {" http://example.com", false},
        {"httpx://example.com", false},
        {"", false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(DownloadRules::IsFetchable(c.url), c.fetchable) << c.url;
    }
}

TEST(DownloadRules, TheCapHoldsByTheAnnouncedSizeAndByWhatHasArrived) {
    struct Case {
        uint64_t announced;
        uint64_t arrived;
        bool passes;
    };
    // Either number alone can pass the cap, and only by being larger: 2097152 fits, 2097153 does
    // not. An announced size of 0 stands for no announcement, so the arrived count has to decide.
    const Case cases[] = {
        {0, 0, false},           // nothing announced, nothing yet
        {kCap, kCap, false},     // exactly the cap fits
        {kCap + 1, 0, true},     // the server says it is too big: stop before it comes
        {0, kCap + 1, true},     // no Content-Length: what arrived counts
        {1000, kCap + 1, true},  // a Content-Length that lies
        {0, kCap - 1, false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(DownloadRules::PassesCap(c.announced, c.arrived, kCap), c.passes)
            << c.announced << " announced, " << c.arrived << " arrived";
    }
}

TEST(DownloadRules, AFinishedAnswerIsJudgedByItsStatusAndSize) {
    struct Case {
        int status;
        uint64_t bytes;
        std::string error;
    };
    // An empty text means the answer is accepted. 204 with no bytes counts as success, while 304
    // is refused although it is no error status, because it brings no file.
    const Case cases[] = {
        {200, 1234, ""},
        {204, 0, ""},
        {200, kCap, ""},
        {200, kCap + 1, "the file is larger than 2097152 bytes"},
        {404, 10, "the server answered 404"},
        {500, 0, "the server answered 500"},
        {304, 0, "the server answered 304"},
        {0, 0, "the server answered 0"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(DownloadRules::JudgeAnswer(c.status, c.bytes, kCap), c.error)
            << "status " << c.status << ", " << c.bytes << " bytes";
    }
}

TEST(DownloadRules, AFailedTransferSaysWhy) {
    // Status 0 means that no answer came, so the text speaks of the address and not of a status.
    // The reason phrase goes in parentheses only when there is one, as the 404 and 503 lines show.
    EXPECT_EQ(DownloadRules::FailureText(0, "", false, kCap), "the address cannot be reached");
    EXPECT_EQ(DownloadRules::FailureText(404, "Not Found", false, kCap),
              "the server answered 404 (Not Found)");
    EXPECT_EQ(DownloadRules::FailureText(503, "", false, kCap), "the server answered 503");
    // Stopped at the cap, whatever status the aborted transfer shows.
    EXPECT_EQ(DownloadRules::FailureText(0, "", true, kCap),
              "the file is larger than 2097152 bytes");
    // A transfer cut off at the cap may already have received 200 OK, so the cap flag has to win
    // over the status.
    EXPECT_EQ(DownloadRules::FailureText(200, "OK", true, kCap),
              "the file is larger than 2097152 bytes");
}

TEST(DownloadRules, TheDesktopTransferRefusesOtherSchemesBeforeConnecting) {
    for (const char* url :
         {"file:///etc/passwd", "ftp://127.0.0.1/nf_0.jpg", "gopher://127.0.0.1/"}) {
        const DownloadResult r = WebDownload::Fetch(url, DownloadSettings{}, nullptr);
        EXPECT_FALSE(r.ok) << url;
        // A failed connection would also leave ok false and the bytes empty. Comparing with
        // RefusedText is what tells a refusal by scheme from an attempt that went wrong.
        EXPECT_EQ(r.error, DownloadRules::RefusedText()) << url;
        EXPECT_TRUE(r.bytes.empty()) << url;
    }
}

}  // namespace
