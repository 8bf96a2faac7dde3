/*
 * Follows pattern data along its path: text compiled by PatternText, bytes written and read by
 * PatternBinary, and the file that PatternDefs loads into its shared patternData. Small sets built
 * by the helpers check the parsing, the error messages and the refusal of damaged bytes. The load
 * fixture points the resource root at a temporary folder and must put it back, because the root
 * and the loaded patterns outlive a test. The last tests compile the authored files of the source
 * tree and hold them to design rules such as cache limits and the longest stretch of bare ground.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <sstream>

#include "TestSupport.h"
#include "platform/Resources.h"
#include "spawn/ObjectDispenser.h"
#include "spawn/ObjectFactory.h"
#include "spawn/PatternBinary.h"
#include "spawn/PatternDefs.h"
#include "spawn/PatternText.h"

using Defs = PatternDefs;

namespace {

// Fills the step up with "." to the 31 cells it must have: Row("", {"A"}) gives an A and 30 empty
// cells. A longer list would be cut, so a test of a wrong cell count has to write its line by
// hand.
std::string Row(const std::string& margin, std::vector<std::string> cells) {
    cells.resize(31, ".");
    std::string line = margin + " |";
    for (const auto& c : cells) {
        line += " " + c;
    }
    return line + "\n";
}

/// Four blocks with one good pattern each, then `extra` appended to the easy block.
std::string GoodSet(const std::string& extra = "") {
    std::string text;
    for (const char* block : {"EASY", "MEDIUM", "HARD", "COINS"}) {
        text += std::string("block ") + block + "\npattern Plain\n" + Row("", {"A"});
        // The extra text lands before the MEDIUM line, so a pattern in it becomes easy pattern 1,
        // after Plain at 0.
        if (std::string(block) == "EASY") {
            text += extra;
        }
    }
    return text;
}

// Appends the errors, one per line, to the caller's string, so a test can search them as one text.
// The file name is fixed because expected messages quote it.
bool Compile(const std::string& text, Defs::AllPatterns& out, std::string& errors) {
    PatternText::Compiler compiler;
    compiler.AddFile("test.pat", text);
    const bool ok = compiler.Finish(out);
    for (const auto& e : compiler.errors()) {
        errors += e + "\n";
    }
    return ok;
}

std::vector<uint8_t> Bytes(const Defs::AllPatterns& data) {
    return PatternBinary::Write(data);
}

/// Re-stamps the checksum after a test has edited the body.
void Restamp(std::vector<uint8_t>& bytes) {
    // The checksum covers everything from byte 12 on and sits little-endian in bytes 8 to 11,
    // behind the magic and the version. The vector must hold at least 12 bytes, or the subspan
    // would start past its end.
    const uint32_t crc = PatternBinary::Crc32(std::span(bytes).subspan(12));
    for (int i = 0; i < 4; ++i) {
        bytes[static_cast<size_t>(8 + i)] = static_cast<uint8_t>(crc >> (8 * i));
    }
}

// Writes v little-endian in place. An edit at byte 12 or later needs Restamp afterwards, unless a
// checksum error is what the test wants.
void PutInt(std::vector<uint8_t>& bytes, size_t at, int32_t v) {
    for (int i = 0; i < 4; ++i) {
        bytes[at + static_cast<size_t>(i)] =
            static_cast<uint8_t>(static_cast<uint32_t>(v) >> (8 * i));
    }
}

}  // namespace

TEST(PatternText, ReadsCellsMarginsAndStepOrder) {
    std::string text =
        GoodSet("pattern Mixed\n" + Row("rep 2 3", {"T2", "F@90", "S1", "V-1@45", "$", "~3", "!"}) +
                Row("-", {".", "U"}));
    Defs::AllPatterns data;
    std::string errors;
    ASSERT_TRUE(Compile(text, data, errors)) << errors;
    const auto& pattern = data.allPatterns[Defs::Easy].pattern[1];
    ASSERT_EQ(pattern.size(), 2u);
    const auto& s = pattern[0];
    EXPECT_EQ(s.patternInstruction, Defs::kPiRep);
    EXPECT_EQ(s.patternParam1, 2);
    EXPECT_EQ(s.patternParam2, 3);
    struct Cell {
        int32_t ni, a, b, c;
    };
    // Letters count from A = 1, so F is 6 and T is 20, while $ is type 0. An object cell without a
    // number gets -1 in b, one without @ gets 9999 in c. The cells ~3 and ! become instructions 2
    // and 1, and the eighth entry is a cell that Row filled in.
    const std::vector<Cell> expected = {{0, 20, 2, 9999}, {0, 6, -1, 90},   {0, 19, 1, 9999},
                                        {0, 22, -1, 45},  {0, 0, -1, 9999}, {2, 3, 0, 0},
                                        {1, 0, 0, 0},     {-1, 0, 0, 0}};
    // Written back, V-1@45 becomes V@45, since -1 is also the value of a missing number.
    const std::vector<std::string> texts = {"T2", "F@90", "S1", "V@45", "$", "~3", "!", "."};
    for (size_t j = 0; j < expected.size(); ++j) {
        SCOPED_TRACE(j);
        EXPECT_EQ(s.nodeInstruction[j], expected[j].ni);
        EXPECT_EQ(s.nodeParamA[j], expected[j].a);
        EXPECT_EQ(s.nodeParamB[j], expected[j].b);
        EXPECT_EQ(s.nodeParamC[j], expected[j].c);
        EXPECT_EQ(PatternText::CellText(s, j), texts[j]);
    }
    // The margin "-" means no instruction, and U in the second cell lands at node 1 as type 21.
    EXPECT_EQ(pattern[1].patternInstruction, Defs::kPiNop);
    EXPECT_EQ(pattern[1].nodeParamA[1], 21);
}

TEST(PatternText, RejectsBadFilesNamingFileBlockPatternAndStep) {
    struct Case {
        std::string name;
        std::string text;
        std::string message;
    };
    const std::string head = "block EASY\npattern Bad one\n";
    const std::string where = "test.pat:3: block EASY, pattern 0 \"Bad one\", step 0: ";
    std::string tooLong = head;
    for (int i = 0; i < 21; ++i) {
        tooLong += Row("", {"A"});
    }
    const std::vector<Case> cases = {
        {"unknown type letter", head + Row("", {"X"}), where + "node 0: object type X (24)"},
        {"type Z", head + Row("", {".", "Z"}),
         where + "node 1: object type Z (26) has no template"},
        {"lower case", head + Row("", {"a"}), where + "node 0: unknown cell \"a\""},
        {"selector above 3", head + Row("", {"S4"}), where + "hostile selector must be -1 .. 3"},
        {"selector below -1", head + Row("", {"S-2"}), where + "hostile selector must be -1 .. 3"},
        {"scenery set", head + Row("", {"T"}), where + "scenery set must be 0 .. 3 (got -1)"},
        {"too few cells", head + "  | A . .\n", where + "a step holds 31 cells, this one 3"},
        {"too many steps", tooLong,
         "test.pat:23: block EASY, pattern 0 \"Bad one\", step 20: a pattern holds at most 20"},
        {"bad margin", head + Row("jump 1", {"A"}), where + "bad margin \"jump 1\""},
        {"bad parameter", head + Row("", {"Ax"}), where + "node 0: bad parameter B in \"Ax\""},
        {"repeat range", head + Row("rep 30 1", {"A"}), where + "repeat parameters must lie"},
        {"empty pattern", "block EASY\npattern Hollow\nblock MEDIUM\n",
         "test.pat:3: block EASY, pattern 0 \"Hollow\": a pattern needs at least one step"},
        {"step before pattern", "block EASY\n" + Row("", {"A"}),
         "test.pat:2: block EASY: a step line must follow a \"pattern\" line"},
        {"unknown block", "block BOSS\n", "test.pat:1: : write \"block EASY\""},
        {"empty easy block", "block MEDIUM\npattern M\n" + Row("", {"A"}),
         "block EASY must hold at least one pattern"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Defs::AllPatterns data;
        std::string errors;
        EXPECT_FALSE(Compile(c.text, data, errors));
        // A substring search, because the errors of one text are joined and the expected message
        // need not be the only one.
        EXPECT_NE(errors.find(c.message), std::string::npos) << errors;
        EXPECT_TRUE(data.allPatterns.empty());
    }
}

TEST(PatternBinary, RoundTripsAndRejectsDamagedBytes) {
    Defs::AllPatterns data;
    std::string errors;
    // The repeat, the negative selector, the @ value and the ~ cell make the round trip cover more
    // than default values.
    ASSERT_TRUE(Compile(GoodSet("pattern Two\n" + Row("rep 1 2", {"S-1", "W@7"}) + Row("", {"~2"})),
                        data, errors))
        << errors;
    const std::vector<uint8_t> bytes = Bytes(data);
    Defs::AllPatterns back;
    std::string error;
    ASSERT_TRUE(PatternBinary::Read(bytes, back, error)) << error;
    EXPECT_EQ(back, data);

    struct Case {
        std::string name;
        std::vector<uint8_t> bytes;
        std::string message;
    };
    std::vector<Case> cases;
    for (size_t cut : {size_t{0}, size_t{7}, size_t{12}, size_t{40}, bytes.size() - 1}) {
        auto b = bytes;
        b.resize(cut);
        // A longer remainder gets a matching checksum, so the reader reaches the missing data
        // instead of stopping at a mismatch. With 12 bytes or fewer there is no body to stamp, yet
        // the answer must still be "truncated".
        if (cut > 12) {
            Restamp(b);
        }
        cases.push_back({"cut at " + std::to_string(cut), b, "truncated"});
    }
    {
        auto b = bytes;
        // No Restamp here: the stale checksum is what must give the changed byte away.
        b[100] ^= 0x40;
        cases.push_back({"flipped bit", b, "corrupt: checksum mismatch"});
    }
    {
        auto b = bytes;
        b[0] = 'Q';
        cases.push_back({"magic", b, "bad magic"});
    }
    {
        auto b = bytes;
        // The version lies in front of the checksummed part, so the edit needs no new checksum.
        PutInt(b, 4, 9);
        cases.push_back({"version", b, "unsupported version 9"});
    }
    {
        auto b = bytes;
        b.push_back(0);
        Restamp(b);
        cases.push_back({"trailing byte", b, "1 bytes after the last block"});
    }
    // Offsets in the body: block count at 12, easy pattern count at 16, the first
    // pattern's step count at 20, its step at 24 (instruction, two parameters,
    // node count at 36, then the node instructions at 40 and types at 40 + 124).
    auto edited = [&](size_t at, int32_t v) {
        // Restamping after the edit gets the damage past the checksum, so the check on the field
        // itself has to catch it.
        auto b = bytes;
        PutInt(b, at, v);
        Restamp(b);
        return b;
    };
    cases.push_back({"three blocks", edited(12, 3), "block count 3"});
    cases.push_back({"huge pattern count", edited(16, 0x7FFFFFFF), "does not fit the file"});
    cases.push_back({"21 steps", edited(20, 21), "pattern 0: a pattern holds 1 .. 20 steps"});
    cases.push_back({"30 nodes", edited(36, 30), "step 0: a step must hold exactly 31 nodes"});
    // The 31 node instructions of 4 bytes take 124 bytes, so the types start at 40 + 124 = 164.
    // Node 0 holds the A of Plain, an object, so its type is checked. 25 is a known type without a
    // template and 99 an unknown one, with different messages.
    cases.push_back({"type 25", edited(40 + 124, 25),
                     "block EASY, pattern 0, step 0: object type 25 has no template at node 0"});
    cases.push_back({"type 99", edited(40 + 124, 99), "unknown object type 99 at node 0"});
    cases.push_back({"node instruction", edited(40, 7), "unknown node instruction 7"});
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Defs::AllPatterns out;
        std::string message;
        EXPECT_FALSE(PatternBinary::Read(c.bytes, out, message));
        EXPECT_NE(message.find(c.message), std::string::npos) << message;
        EXPECT_TRUE(out.allPatterns.empty());
    }
}

// Lets LoadPatternDefs read from a temporary folder that a test can fill with good or damaged
// bytes.
class PatternLoadTest : public zxtest::SceneTest {
protected:
    void SetUp() override {
        SceneTest::SetUp();
        previousRoot = zx::Resources::Root();
        // An ofstream does not create folders, so Data must exist before WriteFile runs.
        std::filesystem::create_directories(dir.path() / "Data");
        zx::Resources::SetRoot(dir.path().string());
    }
    void TearDown() override {
        // The root and the pattern data are static state; left as they are, they would reach the
        // tests that follow.
        zx::Resources::SetRoot(previousRoot);
        Defs::SetPatternData({});
        SceneTest::TearDown();
    }
    void WriteFile(const std::vector<uint8_t>& bytes) {
        // Opening for output empties an existing file, so a shorter second write leaves no old
        // bytes behind; binary mode prevents newline translation.
        std::ofstream f(dir.file("Data/PatternDefs.bytes"), std::ios::binary);
        f.write(reinterpret_cast<const char*>(bytes.data()),
                static_cast<std::streamsize>(bytes.size()));
    }
    zxtest::TempDir dir;
    std::string previousRoot;
};

TEST_F(PatternLoadTest, LoadsGoodDataAndRefusesDamagedData) {
    Defs::AllPatterns data;
    std::string errors;
    ASSERT_TRUE(Compile(GoodSet("pattern Two\n" + Row("", {"A"})), data, errors)) << errors;
    // Nothing has been written yet, so the load must fail and report the file as missing.
    EXPECT_FALSE(Defs::LoadPatternDefs());
    EXPECT_TRUE(zx::Log::CapturedContains("ERROR: clPatternDefs::mLoadPatternDefs -> "));
    EXPECT_TRUE(zx::Log::CapturedContains("is missing"));

    auto bytes = Bytes(data);
    WriteFile(bytes);
    ASSERT_TRUE(Defs::LoadPatternDefs());
    EXPECT_EQ(Defs::patternData, data);
    // The shuffle lists get one entry per pattern: easy has Plain and Two, medium and hard just
    // Plain.
    EXPECT_EQ(Defs::lstEasyIndexShuffle.size(), 2u);
    EXPECT_EQ(Defs::lstMediumIndexShuffle.size(), 1u);
    EXPECT_EQ(Defs::lstHardIndexShuffle.size(), 1u);

    zx::Log::BeginCapture();
    bytes.resize(bytes.size() / 2);
    WriteFile(bytes);
    EXPECT_FALSE(Defs::LoadPatternDefs());
    EXPECT_TRUE(zx::Log::CapturedContains(
        "ERROR: clPatternDefs::mLoadPatternDefs -> Exception: \"Data/PatternDefs\" "));
    EXPECT_EQ(Defs::patternData, data);  // the good data stays
}

TEST(PatternDefs, DumpWritesEveryBlockPatternAndStep) {
    zx::Log::BeginCapture();
    Defs::AllPatterns data;
    // Block 0 stays empty, so it must print its heading and nothing else.
    data.allPatterns.resize(2);
    // Two nodes instead of 31 keep the expected line short; an empty step prints -1 for its
    // instructions and 0 for its parameters.
    data.allPatterns[1].pattern.push_back({Defs::StepperPattern::Empty(2)});
    Defs::DumpPatternsDataAsCode(data);
    const auto lines = zx::Log::EndCapture();
    EXPECT_EQ(lines, (std::vector<std::string>{
                         "Difficulty index: 0", "Difficulty index: 1", "==== Pattern index: 0",
                         "PI: -1 pa: 0 pb: 0 NI: -1 , -1 ,  pa: 0 , 0 ,  pb: 0 , 0 , "}));
}

/// The authored pattern files of the source tree, compiled.
Defs::AllPatterns CompileAuthoredPatterns() {
    PatternText::Compiler compiler;
    std::vector<std::filesystem::path> files;
    for (const auto& e : std::filesystem::directory_iterator(std::string(ZX_TEST_SOURCE_DIR) +
                                                             "/assets/patterns")) {
        if (e.path().extension() == ".pat") {
            files.push_back(e.path());
        }
    }
    // Directory iteration has no defined order; sorting feeds the files to the compiler in the
    // same sequence everywhere.
    std::sort(files.begin(), files.end());
    for (const auto& f : files) {
        std::ifstream in(f);
        std::stringstream text;
        text << in.rdbuf();
        compiler.AddFile(f.filename().string(), text.str());
    }
    Defs::AllPatterns data;
    // EXPECT rather than ASSERT, since ASSERT cannot be used in a function that returns a value.
    // The callers stop at their own check for five blocks, as a failed compile leaves the data
    // empty.
    EXPECT_TRUE(compiler.Finish(data)) << (compiler.errors().empty() ? "" : compiler.errors()[0]);
    return data;
}

// The authored set: loads, obeys the rules, and carries the design the economy expects.
TEST(AuthoredPatterns, LoadAndHoldTheirDesign) {
    const Defs::AllPatterns data = CompileAuthoredPatterns();
    ASSERT_EQ(data.allPatterns.size(), 5u);
    Defs::AllPatterns back;
    std::string error;
    // Runs the reader's checks over the authored set, so patterns that compile but would be
    // refused at load fail here.
    ASSERT_TRUE(PatternBinary::Read(PatternBinary::Write(data), back, error)) << error;

    const auto& blocks = data.allPatterns;
    ASSERT_EQ(blocks.size(), 5u);
    EXPECT_GE(blocks[Defs::Easy].pattern.size(), 10u);
    EXPECT_GE(blocks[Defs::Medium].pattern.size(), 10u);
    EXPECT_GE(blocks[Defs::Hard].pattern.size(), 10u);
    EXPECT_GE(blocks[Defs::Coins].pattern.size(), 4u);
    EXPECT_GE(blocks[Defs::Tutorial].pattern.size(), 2u);

    const std::vector<int32_t> caches = ObjectFactory::DefaultCacheCounts();
    std::set<int32_t> sceneSets;
    for (size_t b = 0; b < blocks.size(); ++b) {
        bool repeats = false;
        // -1 is the random selector, so a block that uses no other stays at -1.
        int32_t maxSelector = -1;
        for (size_t p = 0; p < blocks[b].pattern.size(); ++p) {
            SCOPED_TRACE("block " + std::to_string(b) + " pattern " + std::to_string(p));
            std::map<int32_t, int> count;
            int people = 0;
            int vips = 0;
            for (const auto& step : blocks[b].pattern[p]) {
                repeats |= step.patternInstruction == Defs::kPiRep;
                for (size_t j = 0; j < 31; ++j) {
                    if (step.nodeInstruction[j] != Defs::kNiEnmy) {
                        continue;
                    }
                    int32_t type = step.nodeParamA[j];
                    if (type == Defs::kNpEnS) {
                        // The slot draws on the cache of the hostile it resolves to;
                        // a random selector may resolve to the smallest of them.
                        const int32_t resolved[] = {4, 5, 3, 2};
                        const int32_t selector = step.nodeParamB[j];
                        ++count[selector < 0 ? 5 : resolved[selector]];
                    } else {
                        ++count[type];
                    }
                    // Types 21 to 23 are people; 21 is the VIP and counts in both sums.
                    people += type >= 21 && type <= 23;
                    vips += type == 21;
                    if (step.nodeParamA[j] == Defs::kNpEnS) {
                        maxSelector = std::max(maxSelector, step.nodeParamB[j]);
                    }
                    if (type == 20) {
                        sceneSets.insert(step.nodeParamB[j]);
                    }
                }
            }
            if (b == Defs::Coins) {
                // A pattern without coins gives 0 here, since the map creates the missing entry,
                // and so fails the check.
                EXPECT_GE(count[0], 12) << "a coin pattern is a line of coins";
            }
            for (const auto& [type, n] : count) {
                // Each pattern is measured by itself; this check does not add up patterns that are
                // live together.
                EXPECT_LE(n, caches[static_cast<size_t>(type)]) << "type " << type;
            }
            if (b == Defs::Easy) {
                // A new saucer holds six objects: every easy pattern offers a full
                // hold of people with at least one VIP among them.
                EXPECT_GE(people, 6);
                EXPECT_GE(vips, 1);
            }
        }
        if (b <= Defs::Hard) {
            EXPECT_TRUE(repeats) << "block " << b << " uses no repeat";
        }
        // Has entries for easy, medium and hard only, so the test on b also keeps the index in
        // range. The highest selector must rise 0, 1, 3 with the difficulty.
        const int32_t expectedTop[] = {0, 1, 3};
        if (b <= Defs::Hard) {
            EXPECT_EQ(maxSelector, expectedTop[b]) << "block " << b;
        }
    }
    EXPECT_EQ(sceneSets, (std::set<int32_t>{0, 1, 2, 3}));
}

// The ground keeps giving: along every pattern a run can lay (coin patterns among
// them), a saucer of the lowest strength finds something to take at almost every
// step, so a player who keeps sinking never flies over bare ground for long.
TEST(AuthoredPatterns, EveryPatternOffersANewSaucerSomethingAtAlmostEveryStep) {
    const Defs::AllPatterns data = CompileAuthoredPatterns();
    ASSERT_EQ(data.allPatterns.size(), 5u);
    // Three steps are 9 units, a quarter of a second of low flight; a pattern's two
    // ends leave at most four empty steps where two patterns meet.
    constexpr int kMostEmptySteps = 3;
    constexpr int kMostEmptyAtAnEnd = 2;
    for (int32_t b : {Defs::Easy, Defs::Medium, Defs::Hard, Defs::Coins}) {
        const auto& patterns = data.allPatterns[static_cast<size_t>(b)].pattern;
        for (size_t p = 0; p < patterns.size(); ++p) {
            SCOPED_TRACE("block " + std::to_string(b) + " pattern " + std::to_string(p));
            const Defs::Pattern& pattern = patterns[p];
            EXPECT_EQ(pattern.size(), 20u) << "a short pattern leaves the rest of its stride bare";
            std::vector<bool> offers;
            for (const auto& step : pattern) {
                bool any = false;
                for (size_t j = 0; j < 31; ++j) {
                    const int32_t type = step.nodeParamA[j];
                    // A coin, type 0, does not count as something to take, nor does a hostile
                    // slot, which the wanted level can leave empty. The range tests must stay
                    // ahead of the table lookup, because && stops there and keeps the index inside
                    // kEnemyMeta.
                    any |= step.nodeInstruction[j] == Defs::kNiEnmy && type > 0 &&
                           type < static_cast<int32_t>(std::size(ObjectDispenser::kEnemyMeta)) &&
                           type != ObjectFactory::kEnemyS &&
                           ObjectDispenser::kEnemyMeta[type].attachLevel == 0;
                }
                offers.push_back(any);
            }
            int run = 0;
            int longest = 0;
            for (bool any : offers) {
                // A step with an offer resets the count: yes, no, no, yes, no gives a longest run
                // of 2.
                run = any ? 0 : run + 1;
                longest = std::max(longest, run);
            }
            EXPECT_LE(longest, kMostEmptySteps);
            // Counts the bare steps before the first offer, and the next line those after the
            // last. With no offer at all, both give the pattern's full length, 20 for a full
            // pattern, and exceed the limit.
            const auto lead = std::find(offers.begin(), offers.end(), true) - offers.begin();
            const auto tail = std::find(offers.rbegin(), offers.rend(), true) - offers.rbegin();
            EXPECT_LE(lead, kMostEmptyAtAnEnd);
            EXPECT_LE(tail, kMostEmptyAtAnEnd);
        }
    }
}
