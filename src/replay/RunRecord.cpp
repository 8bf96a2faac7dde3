/*
 * Packs a run record into bytes and takes it back only when everything in it holds up. Write lays
 * out start, outcome, tape and frame checks in a fixed order and closes with a CRC; Read walks the
 * same order, so a field added to one must be added to the other at the same place. Read tests
 * size, magic, format, checksum and version before it looks at the fields, and at the end writes
 * the record again to compare the bytes. SetCheck and Check share a packing of four bits per
 * frame, two frames to a byte.
 */
#include "replay/RunRecord.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "core/SceneHelpers.h"
#include "platform/BinaryReader.h"
#include "platform/BinaryWriter.h"
#include "platform/PortableMath.h"
#include "popups/RunEndPopup.h"
#include "profile/ProfileDefs.h"
#include "profile/ProfileManager.h"
#include "replay/RunTape.h"
#include "spawn/PatternBinary.h"

namespace {

// Doubles are stored as their 64 bits in an integer field, so a clock value comes back exactly and
// the replay starts from the same time.
int64_t Bits(double v) {
    return static_cast<int64_t>(zx::Math::BitsOf(v));
}

double FromBits(int64_t b) {
    return zx::Math::FromBits(static_cast<uint64_t>(b));
}

// Both bounds are allowed values; NaN and the infinities are refused.
bool Finite(double v, double lo, double hi) {
    return std::isfinite(v) && v >= lo && v <= hi;
}

}  // namespace

// Gives -1 when no byte is stored for the frame, which ReplayDeck::AfterFrame takes as nothing to
// compare, so a record without checks still plays. Even frames sit in the low half of a byte and
// odd ones in the high half.
int RunRecord::Check(int32_t frame) const {
    const auto at = static_cast<size_t>(frame) / 2;
    if (frame < 0 || at >= checks.size()) {
        return -1;
    }
    return (checks[at] >> (4 * (frame % 2))) & 0x0F;
}

// The frame must not be negative, since it becomes an unsigned index that sizes the vector. Frame
// 5 with check 0x1A goes to byte 2 with shift 4: only the A is kept, in the high half, and frame
// 4's low half stays as it was.
void RunRecord::SetCheck(int32_t frame, uint8_t check) {
    const auto at = static_cast<size_t>(frame) / 2;
    if (checks.size() <= at) {
        checks.resize(at + 1, 0);
    }
    const int shift = 4 * (frame % 2);
    checks[at] = static_cast<uint8_t>((checks[at] & ~(0x0F << shift)) | ((check & 0x0F) << shift));
}

std::string RunRecord::GameVersion() {
    return ZX_VERSION_STRING;
}

std::string RunRecord::Outcome::Describe() const {
    std::string reason = RunEndPopup::ReasonText(endReason);
    // A reason that has no text is shown by its number, such as "end 7".
    if (reason.empty()) {
        reason = "end " + std::to_string(endReason);
    }
    return SceneHelpers::FormatValue(frames) + " frames, hoard " +
           SceneHelpers::FormatValue(hoard) + ", " + std::to_string(objects) + " objects, " +
           reason + ", " + SceneHelpers::FormatMoney(paid) + " paid";
}

std::vector<uint8_t> RunRecord::Write() const {
    zx::BinaryWriter w;
    w.WriteBytes(reinterpret_cast<const uint8_t*>(kMagic), sizeof kMagic);
    w.WriteInt32(kFormat);
    w.WriteString(start.version);
    w.WriteInt32(start.screenWidth);
    w.WriteInt32(start.screenHeight);
    w.WriteByte(start.touchDevice ? 1 : 0);
    // The seed passes through a signed field; Read casts it back, so seeds above the signed range
    // survive.
    w.WriteInt32(static_cast<int32_t>(start.seed));
    w.WriteInt64(start.moment);
    w.WriteInt64(Bits(start.time));
    w.WriteInt64(Bits(start.realtime));
    w.WriteInt64(start.frameCount);
    w.WriteInt64(Bits(start.fixedPhase));
    w.WriteFloat(start.timeScale);
    w.WriteByte(start.offlineWaiting ? 1 : 0);
    // Read refuses a nonzero moment when nothing is waiting, so a leftover value is written as 0.
    w.WriteInt64(start.offlineWaiting ? start.offlineWaitingSince : 0);
    w.WriteByte(static_cast<uint8_t>(start.openTab));
    w.WriteInt32(static_cast<int32_t>(start.profile.size()));
    w.WriteBytes(start.profile.data(), start.profile.size());
    w.WriteInt32(outcome.frames);
    w.WriteInt32(outcome.hoard);
    w.WriteInt32(outcome.objects);
    w.WriteInt32(outcome.endReason);
    w.WriteInt64(outcome.paid);
    w.WriteInt32(static_cast<int32_t>(tape.size()));
    w.WriteBytes(tape.data(), tape.size());
    w.WriteInt32(static_cast<int32_t>(checks.size()));
    w.WriteBytes(checks.data(), checks.size());
    std::vector<uint8_t> bytes = w.bytes();
    // The CRC is taken before its own four bytes are appended, so it covers everything ahead of
    // them. They go in lowest byte first: 0x12345678 is stored as 78 56 34 12.
    const uint32_t crc = PatternBinary::Crc32(bytes);
    for (int i = 0; i < 4; ++i) {
        bytes.push_back(static_cast<uint8_t>(crc >> (8 * i)));
    }
    return bytes;
}

// Gives the whole record or nothing: a refusal drops the partly filled r and puts its reason in
// error, unless that is null.
std::optional<RunRecord> RunRecord::Read(std::span<const uint8_t> bytes, std::string* error) {
    const auto fail = [error](const std::string& why) -> std::optional<RunRecord> {
        if (error != nullptr) {
            *error = why;
        }
        return std::nullopt;
    };
    if (bytes.size() > kMaxBytes) {
        return fail("larger than any run record (" + std::to_string(bytes.size()) +
                    " bytes; a record holds at most " + std::to_string(kMaxBytes) + ")");
    }
    // The 8 bytes beyond the magic are the format and the CRC, so both can be read and the size
    // minus 4 cannot wrap around.
    if (bytes.size() < sizeof kMagic + 8 || std::memcmp(bytes.data(), kMagic, sizeof kMagic) != 0) {
        return fail("not a Zantorix run record");
    }
    RunRecord r;
    try {
        // The reader stops short of the CRC, so remaining() counts only the record's own fields;
        // the test of the check bytes below depends on that.
        zx::BinaryReader in(bytes.first(bytes.size() - 4));
        in.Seek(sizeof kMagic);
        const int32_t format = in.ReadInt32();
        // The format is compared before the checksum, so a record of another format is reported as
        // that and not as damaged.
        if (format != kFormat) {
            return fail("a run record of format " + std::to_string(format) +
                        ", made by another version of Zantorix (this one plays format " +
                        std::to_string(kFormat) + ")");
        }
        const std::span<const uint8_t> body = bytes.first(bytes.size() - 4);
        uint32_t stored = 0;
        for (int i = 0; i < 4; ++i) {
            stored |= static_cast<uint32_t>(bytes[bytes.size() - 4 + i]) << (8 * i);
        }
        if (PatternBinary::Crc32(body) != stored) {
            return fail("damaged: its checksum does not match its bytes");
        }
        // The version first: a record of another version is told apart from a damaged one.
        const size_t versionAt = in.position();
        // The length is read once on its own to bound it, then the reader goes back, because
        // ReadString reads the length itself.
        const uint32_t versionBytes = in.Read7BitEncodedInt();
        if (versionBytes > kMaxVersionBytes) {
            return fail("damaged: its game version is " + std::to_string(versionBytes) +
                        " bytes long");
        }
        in.Seek(versionAt);
        r.start.version = in.ReadString();
        if (r.start.version != GameVersion()) {
            return fail("made by Zantorix " + r.start.version + "; this is Zantorix " +
                        GameVersion() +
                        ", and a run plays the same only on the version that made it");
        }
        Start& s = r.start;
        s.screenWidth = in.ReadInt32();
        s.screenHeight = in.ReadInt32();
        if (s.screenWidth < kMinScreenSide || s.screenWidth > kMaxScreenSide ||
            s.screenHeight < kMinScreenSide || s.screenHeight > kMaxScreenSide) {
            return fail("damaged: a screen of " + std::to_string(s.screenWidth) + " x " +
                        std::to_string(s.screenHeight) + " pixels");
        }
        const uint8_t device = in.ReadByte();
        if (device > 1) {
            return fail("damaged: an input device of kind " + std::to_string(device));
        }
        s.touchDevice = device == 1;
        s.seed = static_cast<uint32_t>(in.ReadInt32());
        s.moment = in.ReadInt64();
        s.time = FromBits(in.ReadInt64());
        s.realtime = FromBits(in.ReadInt64());
        s.frameCount = in.ReadInt64();
        s.fixedPhase = FromBits(in.ReadInt64());
        s.timeScale = in.ReadFloat();
        const uint8_t flags = in.ReadByte();
        s.offlineWaiting = (flags & 1) != 0;
        s.offlineWaitingSince = in.ReadInt64();
        s.openTab = in.ReadByte();
        // In seconds, 3,155,760,000: an upper limit for both clocks.
        constexpr double kCentury = 100.0 * 365.25 * 86400.0;
        if (s.moment < 0 || s.moment > ProfileManager::kMaxTicks ||
            !Finite(s.time, 0.0, kCentury) || !Finite(s.realtime, 0.0, kCentury) ||
            s.frameCount < 0 || !Finite(s.fixedPhase, 0.0, 1.0) ||
            !Finite(s.timeScale, 0.0, 100.0) || (flags & ~1) != 0 || s.offlineWaitingSince < 0 ||
            s.offlineWaitingSince > ProfileManager::kMaxTicks ||
            (!s.offlineWaiting && s.offlineWaitingSince != 0) || s.openTab > 3) {
            return fail("damaged: its start holds values no run starts from");
        }
        const int32_t profileBytes = in.ReadInt32();
        // The profile has one fixed size, and that many bytes must remain before the iterators
        // below step over them.
        if (profileBytes != static_cast<int32_t>(ProfileManager::kFileSize) ||
            in.remaining() < ProfileManager::kFileSize) {
            return fail("damaged: a profile of " + std::to_string(profileBytes) + " bytes");
        }
        // The reader began at the first byte of bytes, so its position is also an index into
        // bytes. Copying does not move it, hence the Seek after it.
        s.profile.assign(
            bytes.begin() + static_cast<std::ptrdiff_t>(in.position()),
            bytes.begin() + static_cast<std::ptrdiff_t>(in.position() + ProfileManager::kFileSize));
        in.Seek(in.position() + ProfileManager::kFileSize);
        {
            ProfileManager::Data profile;
            std::string why;
            int32_t profileVersion = 0;
            std::memcpy(&profileVersion, s.profile.data(), sizeof profileVersion);
            // Only the current data version is accepted, tested here apart from whatever ReadData
            // makes of the bytes.
            if (profileVersion != ProfileDefs::kDataVersion ||
                !ProfileManager::ReadData(s.profile, profile, &why)) {
                return fail("damaged: its profile cannot be read");
            }
            // The decoded profile is used just for this test; s.profile keeps the bytes as they
            // were read, and those are what Write puts back.
            if (ProfileManager::SanitizeData(profile, s.moment)) {
                return fail("damaged: its profile holds values out of range");
            }
        }
        Outcome& o = r.outcome;
        o.frames = in.ReadInt32();
        o.hoard = in.ReadInt32();
        o.objects = in.ReadInt32();
        o.endReason = in.ReadInt32();
        o.paid = in.ReadInt64();
        // The frame count is bounded first because the number of check bytes and the tape's test
        // below are worked out from it.
        if (o.frames < 1 || o.frames > kMaxFrames) {
            return fail("damaged: a run of " + std::to_string(o.frames) + " frames (at most " +
                        std::to_string(kMaxFrames) + ")");
        }
        if (o.hoard < 0 || o.objects < 0 || o.endReason < 0 || o.endReason > 255 || o.paid < 0) {
            return fail("damaged: its outcome holds values no run ends with");
        }
        const int32_t tapeBytes = in.ReadInt32();
        // The length must fit in what remains, or the copy below would run past the record's
        // fields.
        if (tapeBytes < 0 || static_cast<size_t>(tapeBytes) > in.remaining()) {
            return fail("damaged: its frames are cut short");
        }
        const size_t tapeAt = in.position();
        r.tape.assign(bytes.begin() + static_cast<std::ptrdiff_t>(tapeAt),
                      bytes.begin() + static_cast<std::ptrdiff_t>(tapeAt + tapeBytes));
        in.Seek(tapeAt + static_cast<size_t>(tapeBytes));
        const int32_t checkCount = in.ReadInt32();
        // Two frames share a byte, rounded up: 7 frames need (7 + 1) / 2 = 4 bytes. A count of 0
        // is a record without checks. Past this line the count cannot be negative, so the cast
        // below keeps its value.
        if (checkCount != 0 && checkCount != (o.frames + 1) / 2) {
            return fail("damaged: " + std::to_string(checkCount) + " check bytes for " +
                        std::to_string(o.frames) + " frames");
        }
        if (static_cast<size_t>(checkCount) != in.remaining()) {
            return fail("damaged: its check bytes do not end where the record does");
        }
        r.checks.assign(bytes.begin() + static_cast<std::ptrdiff_t>(in.position()),
                        bytes.end() - 4);
        // The tape is tested against the frame count here, before ReplayDeck starts stepping
        // through it.
        const std::string tapeError = TapeReader::Check(r.tape, o.frames);
        if (!tapeError.empty()) {
            return fail("damaged: its frames do not read (" + tapeError + ")");
        }
    } catch (const zx::ReadError&) {
        // A read that runs out throws from wherever it happens, so the fixed-size fields above
        // need no length tests of their own.
        return fail("damaged: it ends early");
    }
    // Every field is where a record writes it, in the form it writes (a length in the
    // fewest bytes, flags of 0 and 1), so a record reads and writes back the same.
    const std::vector<uint8_t> again = r.Write();
    // The form of equal with both ends compares lengths too, so a shorter or longer rewrite is a
    // mismatch. A version length of 5 stored as 85 00 instead of 05 reads the same but is caught
    // here.
    if (!std::equal(bytes.begin(), bytes.end(), again.begin(), again.end())) {
        return fail("damaged: its fields are not written the way a record writes them");
    }
    return r;
}
