/*
 * Checks the text the table writes for one record, and that the reader turns it back into the same
 * record. Tests fill a record through load() or directly, call writeSetupRecord() with the
 * record's index and the patch number to write, then compare lines or load the result. Fields hold
 * converted values while the text holds file units, so a round trip passes through both
 * conversions. Exact text is pinned by a golden file and a few literal lines.
 */
#include "SetupTableFixture.h"

#include "dsp/AlgoKeys.h"

#include <algorithm>
#include <cmath>
#include <sstream>
#include <vector>

namespace
{
std::vector<std::string> linesOf(const std::string& text)
{
    std::vector<std::string> lines;
    std::istringstream stream(text);
    // getline() splits at line feeds only, so a carriage return would stay in the line, and the
    // line feed that ends the text adds no extra empty line.
    for (std::string line; std::getline(stream, line);)
        lines.push_back(line);
    return lines;
}

juce::File goldenFile(const char* name)
{
    return juce::File(VETRA_TEST_DATA_DIR).getChildFile("algorithms").getChildFile(name);
}

// Record 3 of this text is the record the golden file holds.
const char* const goldenSource = "#PATCH 3\n"
                                 "#NAME Glass_Harp\n"
                                 "#IN_GAIN 0.5\n"
                                 "#OUT_sHPF -0.5\n"
                                 "#MIX_QUINT_VOL 0.75\n"
                                 "#MIX_CLEAN_VOL 0.8\n"
                                 "#MIX_OCT_kLPF 0.3\n"
                                 "#F1_MIX_HPF 0.25\n"
                                 "#F1_MIX_BPF 0.125\n"
                                 "#feedback_f0_f1_f2_mod1 0.35\n"
                                 "#MOD1_PREDELAY 44\n"
                                 "#MOD2_DEPTH 112\n"
                                 "#RV_kDK 1.01999998\n"
                                 "#RV_LPF 1200\n"
                                 "#LFO_MAIN_MIN 0.01667\n"
                                 "#LFO3_WAVE 1\n";
} // namespace

using SetupRecordWriter = SetupTableFixture;

TEST_F(SetupRecordWriter, MatchesTheGoldenRecordLineByLine)
{
    load(goldenSource);
    // Index and patch number differ on purpose: record 3 is written under the heading of patch 7.
    const std::vector<std::string> written = linesOf(table->writeSetupRecord(3, 7));

    juce::StringArray golden;
    golden.addLines(goldenFile("record3-as-patch7.txt").loadFileAsString());
    // Stops the test before the loop below could index past the end of a golden file that is too
    // short.
    ASSERT_GE(golden.size(), 137);

    ASSERT_EQ(written.size(), 137u);
    for (std::size_t i = 0; i < written.size(); ++i)
        EXPECT_EQ(written[i], golden[static_cast<int>(i)].toStdString()) << "line " << i + 1;
}

TEST_F(SetupRecordWriter, HeadLinesAndValueForms)
{
    load(goldenSource);
    const std::string text = table->writeSetupRecord(3, 7);
    const std::vector<std::string> lines = linesOf(text);

    EXPECT_EQ(lines[0], "#PATCH 7");
    EXPECT_EQ(lines[1], "#NAME Glass_Harp");
    EXPECT_EQ(text.find('\r'), std::string::npos);
    EXPECT_EQ(text.substr(text.size() - 3), "\n\n\n") << "the record ends with two empty lines";

    struct Case
    {
        const char* line;
    };
    // Tabs pad a key to column 24 at a tab width of 8: #RV_LPF with 7 characters takes three,
    // #IN_GAIN with 8 takes two, the 23 characters of the feedback key take one. Values are in
    // file units, so the level held as 0.5625 is written as 0.75 again. Nine decimals expose float
    // rounding, as in 0.800000012 for 0.8, and integers have no decimals.
    const Case cases[] = {
        { "#IN_GAIN\t\t0.500000000" },       { "#OUT_sHPF\t\t-0.500000000" },
        { "#MIX_QUINT_VOL\t\t0.750000000" }, { "#MIX_CLEAN_VOL\t\t0.800000012" },
        { "#MOD1_PREDELAY\t\t44" },          { "#RV_LPF\t\t\t1200.000000000" },
        { "#LFO_kLPF\t\t1.000000000" },      { "#F0_Q\t\t\t0.500000000" },
        { "#feedback_f0_f1_f2_mod1\t0.349999994" },
    };
    for (const Case& c : cases)
        EXPECT_NE(std::find(lines.begin(), lines.end(), c.line), lines.end()) << c.line;
}

TEST_F(SetupRecordWriter, AnEmptyNameLeavesTheNameLineBare)
{
    // The space after the key is written even when no name follows.
    EXPECT_EQ(linesOf(table->writeSetupRecord(0, 0))[1], "#NAME ");
}

TEST_F(SetupRecordWriter, EveryFieldReadsBackAfterWriting)
{
    // Distinct values away from every default, so a field the writer skipped cannot pass unseen.
    AlgoData& source = table->records[3];
    source.name = "Round_Trip";
    int i = 0;
    for (const AlgoKey& key : algoKeys())
    {
        ++i;
        // The ranges suit the kinds: cutoffs lie above 100 and so are read as hertz, and levels
        // stay positive because the file holds their square root. The remaining floats start below
        // zero, so signs are covered too.
        if (key.kind == AlgoKeyKind::integer)
            source.*key.intField = 1000 + i;
        else if (key.kind == AlgoKeyKind::hz)
            source.*key.floatField = 100.0f + static_cast<float>(i);
        else if (key.kind == AlgoKeyKind::level)
            source.*key.floatField = 0.25f + 0.01f * static_cast<float>(i);
        else
            source.*key.floatField = -3.0f + 0.0371f * static_cast<float>(i);
    }
    // A copy is needed because source refers into the table, whose records the load below resets
    // and fills again.
    const AlgoData original = source;

    // The reader takes patch numbers modulo 22, so 25 leads back to record 3.
    load(table->writeSetupRecord(3, 25));
    const AlgoData& reread = table->records[3];

    EXPECT_EQ(reread.name, "Round_Trip");
    for (const AlgoKey& key : algoKeys())
    {
        if (key.kind == AlgoKeyKind::integer)
        {
            EXPECT_EQ(reread.*key.intField, original.*key.intField) << key.key;
            continue;
        }
        const float expected = original.*key.floatField;
        // The tolerance is relative, since unit conversion and nine decimals both round.
        EXPECT_NEAR(reread.*key.floatField, expected, std::abs(expected) * 1.0e-6f) << key.key;
    }
}

TEST_F(SetupRecordWriter, SubHertzCutoffsComeBackRoughlyAndOneHertzAsTheTop)
{
    table->records[5].OUT_kHPF = 0.05f;
    table->records[5].LFO_kLPF = 1.0f;
    const std::vector<std::string> lines = linesOf(table->writeSetupRecord(5, 5));
    // The exact coefficient for 0.05 Hz, 1 - exp(-2 * pi * 0.05 / 48000), is 0.000006545. Floats
    // just below 1 are 2^-24 apart, and 110 such steps make the 0.000006557 expected here; read
    // back, that is about 0.0501 Hz, hence the wide tolerance.
    EXPECT_NE(std::find(lines.begin(), lines.end(), "#OUT_kHPF\t\t0.000006557"), lines.end());

    load(table->writeSetupRecord(5, 5));
    EXPECT_NEAR(table->records[5].OUT_kHPF, 0.05f, 0.0005f);
    // A cutoff of 1 Hz can't survive the trip, because the number 1 in the file stands for the top
    // cutoff.
    EXPECT_EQ(table->records[5].LFO_kLPF, 23999.0f);
}
