/*
 * Checks the key table against the record it describes, then the record's own defaults, copying
 * and moving. Each key holds a pointer to either a float or an integer member, and offsetOf turns
 * that pointer into a byte position, so the tests can compare the memory layout with the table.
 * Values are read by key through valueOf, which hands integers back as floats.
 */
#include "AlgoKeyLookup.h"
#include "dsp/AlgoData.h"

#include <gtest/gtest.h>

#include <cstring>
#include <set>
#include <string>

namespace
{
// Applies the key's member pointer to a real object and measures the distance from its start. Only
// the pointer that matches the kind may be used, since the other one is null. Both branches are
// cast to const void* because int and float pointers share no common type.
std::ptrdiff_t offsetOf(const AlgoKey& key)
{
    static const AlgoValues values {};
    const void* field = key.kind == AlgoKeyKind::integer ? static_cast<const void*>(&(values.*key.intField))
                                                         : static_cast<const void*>(&(values.*key.floatField));
    return static_cast<const char*>(field) - reinterpret_cast<const char*>(&values);
}
} // namespace

TEST(AlgoKeys, EveryFieldHasExactlyOneKey)
{
    std::set<std::ptrdiff_t> offsets;
    std::set<std::string> texts;
    for (const AlgoKey& key : algoKeys())
    {
        EXPECT_EQ(key.key[0], '#') << key.key;
        EXPECT_EQ(key.kind == AlgoKeyKind::integer, key.floatField == nullptr) << key.key;
        EXPECT_EQ(key.kind == AlgoKeyKind::integer, key.intField != nullptr) << key.key;
        offsets.insert(offsetOf(key));
        texts.insert(key.key);
    }
    // Sets drop duplicates, so a full count means that no two keys share a field or a text.
    EXPECT_EQ(offsets.size(), algoKeyCount);
    EXPECT_EQ(texts.size(), algoKeyCount);
    // The set is sorted, so rbegin is the highest offset. With n distinct four-byte fields and the
    // last at (n - 1) * 4, there is no room for a gap between them.
    EXPECT_EQ(*offsets.rbegin(), static_cast<std::ptrdiff_t>((algoKeyCount - 1) * sizeof(float)));
}

TEST(AlgoKeys, RecordKeepsThePedalsFieldOrderWhereItDiffersFromTheFile)
{
    struct Case
    {
        const char* what;
        const char* before;
        const char* after;
    };
    const Case cases[] = {
        { "mixer levels before cut-offs", "#MIX_CLEAN_VOL", "#MIX_OCTDN_kLPF" },
        { "filter 1 band-pass before high-pass", "#F1_MIX_BPF", "#F1_MIX_HPF" },
        { "filter 0 high-pass before band-pass", "#F0_MIX_HPF", "#F0_MIX_BPF" },
        { "modulation phases before tap scale", "#MOD_PHASE_R", "#MOD_FSCALE" },
        { "modulation rate first", "#MOD_RATE", "#MOD_PHASE_L" },
        { "LFO3 wave after the main span", "#LFO_MAIN_MAX", "#LFO3_WAVE" },
        { "LFO3 wave before the main phases", "#LFO3_WAVE", "#LFO_MAIN_PHASE_L" },
    };
    // Both offsets come from the member pointers, so this compares places in memory and not
    // positions in the key table.
    for (const Case& c : cases)
        EXPECT_LT(offsetOf(keyNamed(c.before)), offsetOf(keyNamed(c.after))) << c.what;

    // Consecutive in the record, as the pedal keeps them.
    EXPECT_EQ(offsetOf(keyNamed("#LFO3_WAVE")), offsetOf(keyNamed("#LFO_MAIN_MAX")) + 4);
}

TEST(AlgoKeys, WriterLayoutGivesTwentyEmptyLinesPerRecord)
{
    int emptyLines = 0;
    for (const AlgoKey& key : algoKeys())
        emptyLines += key.emptyLinesAfter;
    // The total alone would still hold if an empty line moved from one key to another; the next
    // check pins the two that close a record.
    EXPECT_EQ(emptyLines, 20);
    EXPECT_EQ(algoKeys().back().emptyLinesAfter, 2);
}

TEST(AlgoData, DefaultsFollowTheKeyTable)
{
    struct Case
    {
        const char* key;
        float expected;
    };
    const Case cases[] = {
        { "#IN_GAIN", 0.25f },       { "#OUT_GAIN", 2.0f },        { "#OUT_kHPF", 0.05f },
        { "#OUT_sHPF", -1.0f },      { "#MIX_OCTDN_VOL", 1.0f },   { "#MIX_OCTDN_kLPF", 0.33f },
        { "#MIX_QUINT_VOL", 0.64f }, { "#MIX_CLEAN_VOL", 0.16f },  { "#MOD_RATE", 4.0f },
        { "#MOD_PHASE_R", 180.0f },  { "#MOD1_DEPTH", 22.0f },     { "#MOD1_BLEND", 0.5f },
        { "#MOD2_DEPTH", 3.0f },     { "#MOD2_BLEND", 0.0f },      { "#RV_OUT_GAIN", 4.0f },
        { "#RV_kDK", 1.02f },        { "#RV_SIN1F", 1.666f },      { "#RV_LPF", 20000.0f },
        { "#LFO_ASCALE", 1.41f },    { "#LFO_kLPF", 1.0f },        { "#LFO_MAIN_MIN", 0.01666665f },
        { "#LFO_MAIN_MAX", 8.0f },   { "#LFO2_RATE", 0.1f },       { "#LFO2_AMP", 0.1f },
        { "#LFO3_FSCALE", 8.0f },    { "#LFO3_AMP_BIAS", 1.0f },   { "#LFO3_WAVE", 0.0f },
        { "#LFO3_PHASE_R", 180.0f },
    };
    // No call to setDefaults here: construction alone must fill in these values.
    AlgoData record;
    for (const Case& c : cases)
        EXPECT_EQ(valueOf(record, c.key), c.expected) << c.key;

    // Indexed by filter number. For n = 2 the prefix is "#F2_", so "#F2_Q" must be 0.4 and
    // "#F2_BLEND" must be 1.
    const float q[] = { 0.5f, 0.45f, 0.4f, 0.5f, 0.5f, 0.5f };
    const float blend[] = { 0.0f, 1.0f, 1.0f, 0.0f, 0.0f, 0.0f };
    for (int n = 0; n < 6; ++n)
    {
        const std::string f = "#F" + std::to_string(n) + "_";
        EXPECT_EQ(valueOf(record, (f + "SCALE").c_str()), 1.0f) << n;
        EXPECT_EQ(valueOf(record, (f + "BIAS").c_str()), 0.0f) << n;
        EXPECT_EQ(valueOf(record, (f + "MIX_LPF").c_str()), 1.0f) << n;
        for (const char* share : { "MIX_HPF", "MIX_BPF", "MIX_APF", "MIX_TREMOLO" })
            EXPECT_EQ(valueOf(record, (f + share).c_str()), 0.0f) << n << share;
        EXPECT_EQ(valueOf(record, (f + "Q").c_str()), q[n]) << n;
        EXPECT_EQ(valueOf(record, (f + "BLEND").c_str()), blend[n]) << n;
    }
}

// Reloading a table calls setDefaults on records that already exist, so the name has to survive
// while floats and integers go back to their defaults.
TEST(AlgoData, SetDefaultsResetsNumbersAndKeepsTheName)
{
    AlgoData record;
    record.name = "Kept";
    record.IN_GAIN = 9.0f;
    record.F1_MIX_HPF = 3.0f;
    record.MOD1_PREDELAY = 44;
    record.setDefaults();
    EXPECT_EQ(record.name, "Kept");
    EXPECT_EQ(record.IN_GAIN, 0.25f);
    EXPECT_EQ(record.F1_MIX_HPF, 0.0f);
    EXPECT_EQ(record.MOD1_PREDELAY, 0);
}

TEST(AlgoData, CopyTakesNumbersAndName)
{
    AlgoData source;
    // A name this long is held on the heap, so a copy that merely shared the pointer would show up
    // as a double release.
    source.name = "A name long enough to live outside the small-string buffer";
    source.RV_kDK = 0.5f;
    source.LFO3_WAVE = 1;

    AlgoData copy(source);
    AlgoData assigned;
    assigned = source;
    for (const AlgoData* record : { &copy, &assigned })
    {
        EXPECT_EQ(record->name, source.name);
        // The casts narrow the comparison to the numeric base. Comparing whole records would
        // include the string's internal pointer, which differs between two equal names.
        EXPECT_EQ(std::memcmp(static_cast<const AlgoValues*>(record), static_cast<const AlgoValues*>(&source),
                              sizeof(AlgoValues)),
                  0);
    }
}

TEST(AlgoData, MoveAssignmentCopiesNumbersAndExchangesNames)
{
    AlgoData source;
    source.name = "Source";
    source.OUT_GAIN = 3.75f;
    source.MOD2_DEPTH = 112;
    AlgoData target;
    target.name = "Target";

    // The numbers are copied and the names swapped, so the source stays readable afterwards: it
    // keeps 3.75 and takes over "Target". The checks on the moved-from record are deliberate.
    target = std::move(source);

    EXPECT_EQ(target.name, "Source");
    EXPECT_EQ(source.name, "Target");
    EXPECT_EQ(target.OUT_GAIN, 3.75f);
    EXPECT_EQ(target.MOD2_DEPTH, 112);
    EXPECT_EQ(source.OUT_GAIN, 3.75f);
}
