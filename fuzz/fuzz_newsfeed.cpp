// Feeds arbitrary bytes to the two readers of the newsfeed: the record in
// "newsfeed.dat" and the trailer at the end of a downloaded image. Neither
// may crash, and a record that reads cleanly must survive a write and a read.

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <span>
#include <string>

#include "platform/BinaryReader.h"
#include "services/NewsManager.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::span<const uint8_t> bytes(data, size);

    NewsManager::Data record;
    if (!record.Read(bytes).has_value()) {
        NewsManager::Data again;
        if (again.Read(record.Write()).has_value() || again.runCount != record.runCount ||
            again.itunesURL != record.itunesURL || again.googleURL != record.googleURL ||
            again.nfNumber != record.nfNumber) {
            std::abort();
        }
    }

    std::string itunes;
    std::string google;
    try {
        NewsManager::ReadTrailer(bytes, itunes, google);
        if (zx::BinaryReader::SanitizeUtf8(itunes) != itunes ||
            zx::BinaryReader::SanitizeUtf8(google) != google) {
            std::abort();
        }
    } catch (const zx::ReadError&) {
    }
    return 0;
}
