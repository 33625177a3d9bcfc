/*
 * Guards the contents of the factory setup file, both as the table reads it and as raw text. The
 * fixture copies the file to where its table looks for it and reloads, after which the tests
 * compare names, the selected record and the full first algorithm with known values. The text test
 * bypasses the table and walks the bytes and lines itself, because a key missing from a patch or a
 * changed line end would not show in the loaded records.
 */
#include "SetupTableFixture.h"

#include "../dsp/AlgoKeyLookup.h"
#include "dsp/SetupValueUnits.h"

#include <set>

namespace
{
juce::File factorySetupFile()
{
    return juce::File(VETRA_FACTORY_DIR).getChildFile(ParameterIds::setupFileName);
}

// The first factory algorithm, in file units, as the pedal ships it.
struct Shipped
{
    const char* key;
    float value;
};
// These are the numbers as written in the file, before conversion to what a record holds:
// #MIX_QUINT_VOL 0.75, for example, ends up as 0.5625 in the record.
const Shipped solarWinds[] = {
    { "#IN_GAIN", 0.5f },           { "#OUT_GAIN", 3.75f },         { "#OUT_kHPF", 720.0f },
    { "#OUT_sHPF", -0.5f },         { "#MIX_OCTDN_VOL", 0.0f },     { "#MIX_OCTDN_kLPF", 1.0f },
    { "#MIX_QUINT_VOL", 0.75f },    { "#MIX_QUINT_kLPF", 0.1f },    { "#MIX_OCT_VOL", 1.0f },
    { "#MIX_OCT_kLPF", 0.3f },      { "#MIX_CLEAN_VOL", 0.64f },    { "#CHOIR_RATE", 0.366f },
    { "#CHOIR_DEPTH", 0.0298f },    { "#F0_SCALE", 0.0f },          { "#F0_BIAS", 0.0f },
    { "#F0_MIX_LPF", 0.0f },        { "#F0_MIX_HPF", 0.0f },        { "#F0_MIX_BPF", 0.0f },
    { "#F0_MIX_APF", 0.2f },        { "#F0_MIX_TREMOLO", 0.0f },    { "#F0_Q", 0.8f },
    { "#F0_BLEND", 0.4f },          { "#F1_SCALE", 0.6f },          { "#F1_BIAS", 0.0f },
    { "#F1_MIX_LPF", 1.0f },        { "#F1_MIX_HPF", 0.0f },        { "#F1_MIX_BPF", 0.0f },
    { "#F1_MIX_APF", 0.0f },        { "#F1_MIX_TREMOLO", 0.0f },    { "#F1_Q", 0.45f },
    { "#F1_BLEND", 1.0f },          { "#F2_SCALE", 0.6f },          { "#F2_BIAS", 0.0f },
    { "#F2_MIX_LPF", 1.0f },        { "#F2_MIX_HPF", 0.0f },        { "#F2_MIX_BPF", 0.0f },
    { "#F2_MIX_APF", 0.0f },        { "#F2_MIX_TREMOLO", 0.0f },    { "#F2_Q", 0.5f },
    { "#F2_BLEND", 1.0f },          { "#F3_SCALE", 1.0f },          { "#F3_BIAS", 0.0f },
    { "#F3_MIX_LPF", 1.0f },        { "#F3_MIX_HPF", 0.0f },        { "#F3_MIX_BPF", 0.0f },
    { "#F3_MIX_APF", 0.0f },        { "#F3_MIX_TREMOLO", 0.0f },    { "#F3_Q", 0.5f },
    { "#F3_BLEND", 0.0f },          { "#F4_SCALE", 1.0f },          { "#F4_BIAS", 0.0f },
    { "#F4_MIX_LPF", 1.0f },        { "#F4_MIX_HPF", 0.0f },        { "#F4_MIX_BPF", 0.0f },
    { "#F4_MIX_APF", 0.0f },        { "#F4_MIX_TREMOLO", 0.0f },    { "#F4_Q", 0.5f },
    { "#F4_BLEND", 0.0f },          { "#F5_SCALE", 1.0f },          { "#F5_BIAS", 0.0f },
    { "#F5_MIX_LPF", 1.0f },        { "#F5_MIX_HPF", 0.0f },        { "#F5_MIX_BPF", 0.0f },
    { "#F5_MIX_APF", 0.0f },        { "#F5_MIX_TREMOLO", 0.0f },    { "#F5_Q", 0.5f },
    { "#F5_BLEND", 0.0f },          { "#feedback_f0_f1_f2_mod1", 0.0f },
    { "#DRIVE1_BLEND", 0.0f },      { "#DRIVE1_VOL", 0.0f },        { "#DRIVE2_BLEND", 0.0f },
    { "#DRIVE2_VOL", 0.0f },        { "#MOD_RATE", 0.29296875f },   { "#MOD_FSCALE", 0.5f },
    { "#MOD_PHASE_L", 0.0f },       { "#MOD_PHASE_R", 12.0f },      { "#MOD_POT_DEPTH", 0.005f },
    { "#MOD1_PREDELAY", 44.0f },    { "#MOD1_DEPTH", 52.0f },       { "#MOD1_BLEND", 0.5f },
    { "#MOD1_IN_GAIN", 1.0f },      { "#MOD1_OUT_GAIN", 1.0f },     { "#MOD2_PREDELAY", 12.0f },
    { "#MOD2_DEPTH", 112.0f },      { "#MOD2_BLEND", 0.31f },       { "#MOD2_IN_GAIN", 1.0f },
    { "#MOD2_OUT_GAIN", 1.0f },     { "#RV_IN_GAIN", 0.5f },        { "#RV_OUT_GAIN", 1.75f },
    { "#RV_BLEND", 1.0f },          { "#RV_kDK", 1.01999998f },     { "#RV_SIN0F", 2.25f },
    { "#RV_SIN0R", 19.0f },         { "#RV_SIN1F", 1.666f },        { "#RV_SIN1R", 23.0f },
    { "#RV_LPF", 1200.0f },         { "#SRR", 0.0f },               { "#SRR_BLEND", 0.0f },
    { "#LFO_ASCALE", 1.41f },       { "#LFO_kLPF", 1.0f },          { "#LFO_MAIN_MIN", 0.01667f },
    { "#LFO_MAIN_MAX", 8.0f },      { "#LFO_MAIN_PHASE_L", 0.0f },  { "#LFO_MAIN_PHASE_R", 66.0f },
    { "#LFO2_RATE", 0.09f },        { "#LFO2_FSCALE", 0.125f },     { "#LFO2_AMP", 0.2f },
    { "#LFO2_PHASE_L", 0.0f },      { "#LFO2_PHASE_R", 180.0f },    { "#LFO3_FSCALE", 1.0f },
    { "#LFO3_AMP", 0.0f },          { "#LFO3_AMP_BIAS", 1.0f },     { "#LFO3_WAVE", 0.0f },
    { "#LFO3_PHASE_L", 0.0f },      { "#LFO3_PHASE_R", 0.0f },
};
// A change of algoKeyCount stops the build here until the table has the same number of rows.
static_assert(sizeof(solarWinds) / sizeof(solarWinds[0]) == algoKeyCount, "every key of the first algorithm");
} // namespace

class FactorySetupFile : public SetupTableFixture
{
protected:
    void SetUp() override
    {
        SetupTableFixture::SetUp();
        // The base class may have failed fatally, which ends its own SetUp() but not this one;
        // without the check the copy would go on with a half-built fixture.
        if (HasFatalFailure())
            return;
        ASSERT_TRUE(factorySetupFile().copyFileTo(setupFile()));
        // The table has to read again, since the file was put in place after the base SetUp() ran.
        reload();
    }
};

TEST_F(FactorySetupFile, HoldsTwentyTwoNamedAlgorithms)
{
    const juce::StringArray& names = table->getAlgorithmNames();
    // A set drops duplicates, so reaching 22 entries proves that no two algorithms share a name.
    std::set<juce::String> distinct;
    for (int i = 0; i < AlgorithmTable::recordCount; ++i)
    {
        const std::string& name = table->records[static_cast<std::size_t>(i)].name;
        EXPECT_FALSE(name.empty()) << i;
        EXPECT_EQ(name.find(' '), std::string::npos) << name;
        distinct.insert(names[i]);
    }
    EXPECT_EQ(distinct.size(), 22u);
    EXPECT_EQ(names[0], "Solar_Winds");
    EXPECT_EQ(names[21], "Doubler");
    // Reading leaves the selection on the last patch of the file, number 21.
    EXPECT_EQ(table->currentRecord, 21);
}

TEST_F(FactorySetupFile, FirstAlgorithmIsTheShippedOne)
{
    const AlgoData& record = table->records[0];
    for (const Shipped& s : solarWinds)
    {
        // The lookup goes by key text, so the rows above may stand in any order.
        const AlgoKey& key = keyNamed(s.key);
        if (key.kind == AlgoKeyKind::integer)
            EXPECT_EQ(record.*key.intField, static_cast<int32_t>(s.value)) << s.key;
        else
            EXPECT_EQ(record.*key.floatField, SetupValueUnits::floatFromFile(key.kind, s.value)) << s.key;
    }
}

// Each patch must set every key itself, or a record would silently fall back to defaults.
TEST(FactorySetupFileText, HasThePedalsFormAndEveryKeyInEveryPatch)
{
    // Loaded as raw bytes, since the checks below depend on the exact line ends.
    juce::MemoryBlock bytes;
    ASSERT_TRUE(factorySetupFile().loadFileAsData(bytes));
    const std::string text(static_cast<const char*>(bytes.getData()), bytes.getSize());

    ASSERT_GE(text.size(), 5u);
    EXPECT_EQ(text.substr(text.size() - 6), "\r\n;eof") << "the last line has no line end";
    std::size_t lineFeeds = 0;
    for (std::size_t i = 0; i < text.size(); ++i)
        if (text[i] == '\n')
        {
            ++lineFeeds;
            EXPECT_TRUE(i > 0 && text[i - 1] == '\r') << "line feed without carriage return at byte " << i;
        }
    // The last line has no line feed, so 3060 lines contain 3059 of them.
    EXPECT_EQ(lineFeeds + 1, 3060u);
    // Searching backwards from position 0 can match only at the very start, which makes this a
    // test for the prefix.
    EXPECT_EQ(text.rfind("/* Vetra III Setup INFO\r\n", 0), 0u);
    // The whole line is compared, including its tabs, blanks and trailing space.
    EXPECT_NE(text.find("\r\n#VCA_BP_VOLUME \t-0.00975 \t\t; BYPASS VOLUME DON'T TOUCH THIS! \r\n"), std::string::npos);

    juce::StringArray lines;
    lines.addLines(juce::String::fromUTF8(text.data(), static_cast<int>(text.size())));
    // Starting at -1 makes the first #PATCH line expect number 0, and it tells checkPatch that
    // there is no finished patch yet.
    int patch = -1;
    std::set<std::string> keysOfPatch;
    const auto checkPatch = [&] {
        if (patch >= 0)
        {
            // The one key beyond the numeric ones is #NAME; #PATCH and #VCA_BP_VOLUME are never
            // put into the set.
            EXPECT_EQ(keysOfPatch.size(), algoKeyCount + 1) << "patch " << patch;
        }
    };
    for (const juce::String& line : lines)
    {
        // Where tabs stand between the key and the first space, trim() removes them, so the bare
        // key remains.
        const juce::String key = line.upToFirstOccurrenceOf(" ", false, false).trim();
        if (key == "#PATCH")
        {
            // A patch is complete once the next one begins, so its keys are counted before the set
            // is cleared.
            checkPatch();
            EXPECT_EQ(line.fromFirstOccurrenceOf(" ", false, false).getIntValue(), patch + 1);
            // Going on from the number read, not the number expected, lets one gap in the
            // numbering fail once instead of at all later patches.
            patch = line.fromFirstOccurrenceOf(" ", false, false).getIntValue();
            keysOfPatch.clear();
        }
        else if (key.startsWithChar('#') && key != "#VCA_BP_VOLUME")
        {
            // insert() reports false for a key already in the set, which reveals a repeated key
            // that the count alone could not tell apart.
            EXPECT_TRUE(keysOfPatch.insert(key.toStdString()).second) << key << " twice in patch " << patch;
        }
    }
    // No #PATCH line follows the last patch, so it is checked here.
    checkPatch();
    // The numbers rise by one from 0, so ending at 21 means 22 patches.
    EXPECT_EQ(patch, 21);
}
