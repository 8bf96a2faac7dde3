// A run record reads back as written, and a damaged, hostile or foreign one is
// refused with a reason that says which: never read past, never half taken.

#include <gtest/gtest.h>

#include <limits>
#include <span>
#include <string>
#include <vector>

#include "profile/ProfileManager.h"
#include "replay/RunRecord.h"
#include "replay/RunTape.h"
#include "spawn/PatternBinary.h"

namespace {

// Serves both as the run's start moment and as the profile's last session, so the sample's two
// clocks agree.
constexpr int64_t kMoment = 639000000000000000;  // a day in 2025

// Builds a sound record of 90 frames, which the other tests compare against or damage in one
// place. The pointer moves a pixel a frame, so no two frames are alike, and the button goes down
// at frame 11 and stays held to the end.
RunRecord Sample() {
    RunRecord r;
    r.start.version = RunRecord::GameVersion();
    r.start.screenWidth = 768;
    r.start.screenHeight = 1024;
    r.start.seed = 0xC0FFEEu;
    r.start.moment = kMoment;
    r.start.time = 12.5;
    r.start.realtime = 13.25;
    r.start.frameCount = 777;
    r.start.fixedPhase = 0.0125;
    ProfileManager::Data profile;
    profile.idleData.lastSession = kMoment;
    profile.shop.tokens = 4321;
    // The profile goes through the real writer because Read looks inside these bytes: a profile of
    // the wrong size or with values out of range is refused.
    r.start.profile = ProfileManager::WriteData(profile);
    TapeWriter tape;
    TapeFrame f;
    for (int i = 0; i < 90; ++i) {
        f.input.mouse = {384.0f + static_cast<float>(i), 380.0f};
        f.input.held = i > 10 ? 1 : 0;
        f.input.down = i == 11 ? 1 : 0;
        tape.Add(f);
    }
    r.tape = tape.bytes();
    // The frame count comes from the writer, so that tape, outcome and checks all speak of the
    // same 90 frames. Read refuses a record in which they disagree.
    r.outcome = {tape.frames(), 5678, 6, 1, 5678};
    for (int32_t i = 0; i < tape.frames(); ++i) {
        // Only the low four bits of a check are kept. Frame 3 gives 21, which reads back as 5; the
        // cast to a byte drops higher bits only and does not alter that result.
        r.SetCheck(i, static_cast<uint8_t>(i * 7));
    }
    return r;
}

// Folds both outcomes into one string. An accepted record gives "(read)", which holds none of the
// reasons looked for below, so a wrongly accepted record fails the same comparison as a wrong
// reason.
std::string Refusal(const std::vector<uint8_t>& bytes) {
    std::string error;
    const std::optional<RunRecord> r = RunRecord::Read(bytes, &error);
    return r ? std::string("(read)") : error;
}

/// `bytes` with the checksum a record ends with put right.
std::vector<uint8_t> Resealed(std::vector<uint8_t> bytes) {
    // The checksum covers everything but the last four bytes, where it is stored low byte first.
    // The input must hold at least four bytes, or the subtraction wraps round.
    const uint32_t crc = PatternBinary::Crc32(std::span(bytes).first(bytes.size() - 4));
    for (int i = 0; i < 4; ++i) {
        bytes[bytes.size() - 4 + static_cast<size_t>(i)] = static_cast<uint8_t>(crc >> (8 * i));
    }
    return bytes;
}

}  // namespace

TEST(RunRecord, ReadsBackEveryFieldAsWritten) {
    const RunRecord a = Sample();
    const std::vector<uint8_t> bytes = a.Write();
    std::string error;
    const std::optional<RunRecord> b = RunRecord::Read(bytes, &error);
    ASSERT_TRUE(b) << error;
    EXPECT_EQ(b->start.version, a.start.version);
    EXPECT_EQ(b->start.seed, a.start.seed);
    EXPECT_EQ(b->start.moment, a.start.moment);
    EXPECT_EQ(b->start.time, a.start.time);
    EXPECT_EQ(b->start.realtime, a.start.realtime);
    EXPECT_EQ(b->start.frameCount, a.start.frameCount);
    EXPECT_EQ(b->start.fixedPhase, a.start.fixedPhase);
    EXPECT_EQ(b->start.profile, a.start.profile);
    EXPECT_EQ(b->outcome, a.outcome);
    EXPECT_EQ(b->tape, a.tape);
    EXPECT_EQ(b->checks, a.checks);
    EXPECT_EQ(b->checks.size(), 45u) << "4 bits for each of 90 frames";
    // Two frames share a byte, so reading each one back shows that neighbours do not overwrite
    // each other.
    for (int32_t i = 0; i < 90; ++i) {
        EXPECT_EQ(b->Check(i), (i * 7) & 0x0F) << "frame " << i;
    }
    // The frames run from 0 to 89; asking past the last gives -1, which no four-bit check can be.
    EXPECT_EQ(b->Check(90), -1);
    // Writing what was read must give the same bytes, so nothing in the record is lost or spelled
    // another way.
    EXPECT_EQ(b->Write(), bytes);
    // A record without check bytes is a record too.
    RunRecord bare = a;
    bare.checks.clear();
    EXPECT_EQ(Refusal(bare.Write()), "(read)");
}

TEST(RunRecord, AForeignOrDamagedRecordIsRefusedWithItsReason) {
    const RunRecord good = Sample();
    const std::vector<uint8_t> bytes = good.Write();
    // Changes a copy of the good record and writes it out whole. Write does not judge the fields
    // and seals the result with a fitting checksum, so the refusal has to come from Read's look at
    // the field itself.
    const auto with = [&good](auto change) {
        RunRecord r = good;
        change(r);
        return r.Write();
    };
    std::vector<uint8_t> flipped = bytes;
    // Left unsealed on purpose: this is the case in which the checksum itself has to notice.
    flipped[60] ^= 0x10;
    std::vector<uint8_t> otherFormat = bytes;
    otherFormat[4] = RunRecord::kFormat + 1;
    std::vector<uint8_t> longVersion = bytes;  // the version's length in two bytes, not one
    // The length stays the same number but takes a needless second byte: byte 8 gets its
    // continuation bit and a zero follows it. Read must refuse this, or one record could be
    // written in several ways.
    longVersion.insert(longVersion.begin() + 9, 0x00);
    longVersion[8] |= 0x80;
    ProfileManager::Data broke;
    broke.shop.tokens = -5;
    struct Case {
        const char* what;
        std::vector<uint8_t> bytes;
        std::string says;
    };
    // Cases marked Resealed carry a correct checksum, so the reason must come from a later test
    // than that one. The huge file is all zeros and still refused for its size, which is therefore
    // looked at before its contents. For the checks, 45 bytes would be right for 90 frames; both 5
    // and 90 are wrong.
    const std::vector<Case> cases = {
        {"text",
         {'h', 'e', 'l', 'l', 'o', ' ', 'w', 'o', 'r', 'l', 'd', '!'},
         "not a Zantorix run"},
        {"a huge file", std::vector<uint8_t>(RunRecord::kMaxBytes + 1, 0), "larger than any"},
        {"a bit flipped", flipped, "checksum"},
        {"cut short", Resealed({bytes.begin(), bytes.begin() + 70}), "damaged"},
        {"another format", Resealed(otherFormat),
         "format " + std::to_string(RunRecord::kFormat + 1)},
        {"another version", with([](RunRecord& r) { r.start.version = "0.0.9"; }),
         "made by Zantorix 0.0.9"},
        {"a version too long", with([](RunRecord& r) { r.start.version.assign(40, '9'); }),
         "game version is 40 bytes"},
        {"a length not written short", Resealed(longVersion), "damaged"},
        {"a tiny screen", with([](RunRecord& r) { r.start.screenWidth = 100; }), "a screen of 100"},
        {"a device of kind 2", Resealed([&bytes] {
             std::vector<uint8_t> b = bytes;
             // The place is counted from the length byte at 8: one byte of length, the version's
             // text, then eight bytes more. It moves with the length of the version, so it is
             // worked out here and not fixed.
             b[8 + 1 + RunRecord::GameVersion().size() + 8] = 2;
             return b;
         }()),
         "input device"},
        {"a negative clock", with([](RunRecord& r) { r.start.time = -1.0; }), "no run starts from"},
        {"a NaN phase",
         with([](RunRecord& r) { r.start.fixedPhase = std::numeric_limits<double>::quiet_NaN(); }),
         "no run starts from"},
        {"a short profile", with([](RunRecord& r) { r.start.profile.resize(10); }),
         "a profile of 10 bytes"},
        {"a profile in debt",
         with([&broke](RunRecord& r) { r.start.profile = ProfileManager::WriteData(broke); }),
         "out of range"},
        {"no frames", with([](RunRecord& r) { r.outcome.frames = 0; }), "a run of 0 frames"},
        {"too many frames",
         with([](RunRecord& r) { r.outcome.frames = RunRecord::kMaxFrames + 1; }), "at most"},
        {"a debt paid", with([](RunRecord& r) { r.outcome.paid = -1; }), "no run ends with"},
        {"checks for other frames", with([](RunRecord& r) { r.checks.resize(5); }),
         "5 check bytes for 90 frames"},
        {"a check a frame", with([](RunRecord& r) { r.checks.resize(90); }),
         "90 check bytes for 90 frames"},
        {"a damaged tape", with([](RunRecord& r) { r.tape.push_back(0x00); }),
         "frames do not read"},
    };
    for (const Case& c : cases) {
        const std::string refusal = Refusal(c.bytes);
        EXPECT_NE(refusal.find(c.says), std::string::npos) << c.what << ": \"" << refusal << "\"";
    }
}

TEST(RunRecord, NoChangedByteIsTakenForTheRecordItWas) {
    const std::vector<uint8_t> bytes = Sample().Write();
    for (size_t i = 0; i < bytes.size(); ++i) {
        std::vector<uint8_t> changed = bytes;
        changed[i] ^= 0x41;
        // This loop covers the stored checksum too: a change in its own four bytes must be refused
        // as well.
        EXPECT_NE(Refusal(changed), "(read)") << "byte " << i;
        // Resealed, a change either reads as another sound record or is refused by name.
        if (i + 4 < bytes.size()) {
            // The last four bytes are left out because resealing would overwrite the change there
            // and give back the good record.
            std::string error;
            const std::vector<uint8_t> resealed = Resealed(changed);
            const std::optional<RunRecord> r = RunRecord::Read(resealed, &error);
            if (r) {
                // If a changed record is accepted, writing it again must keep the change. A byte
                // that Read ignored or corrected would show up here.
                EXPECT_EQ(r->Write(), resealed) << "byte " << i;
            } else {
                EXPECT_FALSE(error.empty()) << "byte " << i;
            }
        }
    }
}
