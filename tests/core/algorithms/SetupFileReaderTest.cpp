/*
 * Feeds small setup texts to the table's reader and checks what lands in which record. The
 * fixture's load() gives the table a text to read, and reload() reads again whatever is in place.
 * Two rules run through the tests: a read first puts the numbers of all records back to their
 * defaults, while names and the selected record survive it; and a line the reader can't use leaves
 * the fields and the selection as they were. The alias of the fixture gives these tests a suite
 * name of their own.
 */
#include "SetupTableFixture.h"

#include "dsp/SetupFileKeys.h"

#include <cstring>
#include <limits>

namespace
{
bool numbersEqual(const AlgoValues& a, const AlgoValues& b)
{
    // Compares bytes, so 0 and -0 would count as different. The parameter type leaves the records'
    // names out of the comparison.
    return std::memcmp(&a, &b, sizeof(AlgoValues)) == 0;
}

// A default-constructed record is the reference, so the tests follow a change of the defaults
// where they don't state numbers.
const AlgoValues& defaults()
{
    static const AlgoData record;
    return record;
}
} // namespace

using SetupFileReader = SetupTableFixture;

TEST(SetupKeyComparison, IgnoresLetterCaseButNotLength)
{
    struct Case
    {
        const char* key;
        const char* known;
        bool equal;
    };
    const Case cases[] = {
        { "#IN_GAIN", "#IN_GAIN", true },   { "#in_Gain", "#IN_GAIN", true },  { "#rv_kdk", "#RV_kDK", true },
        { "#IN_GAINX", "#IN_GAIN", false }, { "#IN_GAI", "#IN_GAIN", false },  { "IN_GAIN", "#IN_GAIN", false },
        { "#IN-GAIN", "#IN_GAIN", false },  { "", "#IN_GAIN", false },
    };
    for (const Case& c : cases)
        EXPECT_EQ(equalsIgnoreCase(c.key, c.known), c.equal) << c.key << " / " << c.known;
}

TEST_F(SetupFileReader, KeysInAnyCaseWithCommentsSetTheirFields)
{
    // The #IN_GAINX line comes after #in_Gain, so a reader that matched by prefix would overwrite
    // 0.5 with 0.7.
    load("#PATCH 2\n"
         "#in_Gain 0.5 ; input gain\n"
         "#IN_GAINX 0.7\n"
         "#mix_quint_vol\t0.75\n"
         "#RV_LPF 1\n"
         "#OUT_kHPF 1200\n"
         "#MIX_OCT_kLPF 0.3\n"
         "#LFO3_WAVE 1.7\n"
         "#MOD1_PREDELAY 44\n"
         "#f1_mix_hpf 0.25\n"
         "#F1_MIX_BPF 0.125\n");

    const AlgoData& r = table->records[2];
    EXPECT_EQ(r.IN_GAIN, 0.5f);
    // A level is squared on reading: 0.75 * 0.75 = 0.5625.
    EXPECT_EQ(r.MIX_QUINT_VOL, 0.5625f);
    // For a cutoff, the file value 1 means the top, 23999 Hz, whereas 1200 is taken as hertz.
    EXPECT_EQ(r.RV_LPF, 23999.0f);
    EXPECT_EQ(r.OUT_kHPF, 1200.0f);
    // A cutoff below 1 is a filter coefficient: -ln(1 - 0.3) * 48000 / (2 * pi) = 2724.796 Hz.
    EXPECT_NEAR(r.MIX_OCT_kLPF, 2724.796f, 0.0005f);
    // An integer field drops the fraction, so 1.7 becomes 1.
    EXPECT_EQ(r.LFO3_WAVE, 1);
    EXPECT_EQ(r.MOD1_PREDELAY, 44);
    EXPECT_EQ(r.F1_MIX_HPF, 0.25f);
    EXPECT_EQ(r.F1_MIX_BPF, 0.125f);
    EXPECT_TRUE(numbersEqual(table->records[0], defaults()));
}

TEST_F(SetupFileReader, PatchNumbersSelectRecordsModulo22)
{
    struct Case
    {
        const char* what;
        const char* number;
        int selected;
    };
    // Numbers are cut to whole ones and then taken modulo 22, so 25 selects 25 - 22 = 3. The sign
    // is judged before the cut, otherwise -0.5 would become 0 and select record 0.
    const Case cases[] = {
        { "plain", "5", 5 },
        { "wraps", "25", 3 },
        { "truncated", "3.9", 3 },
        { "22 is record 0", "22", 0 },
        { "negative is ignored", "-1", 7 },
        { "negative fraction is ignored", "-0.5", 7 },
        { "beyond 32 bits is ignored", "3000000000", 7 },
        { "beyond float range is ignored", "1e40", 7 },
        { "no number is ignored", "abc", 7 },
        { "missing number is ignored", "", 7 },
    };
    for (const Case& c : cases)
    {
        // Record 7 is selected first, so an ignored number shows as 7 and the entries after it go
        // to that record.
        load(std::string("#PATCH 7\n#patch ") + c.number + "\n#NAME Marked\n#OUT_GAIN 3\n");
        EXPECT_EQ(table->currentRecord, c.selected) << c.what;
        EXPECT_EQ(table->records[static_cast<std::size_t>(c.selected)].name, "Marked") << c.what;
        EXPECT_EQ(table->records[static_cast<std::size_t>(c.selected)].OUT_GAIN, 3.0f) << c.what;
        // Names outlast a reload, so a name left by one case could make a later case pass.
        for (AlgoData& record : table->records)
            record.name.clear();
    }
}

TEST_F(SetupFileReader, SelectionLastsAcrossReads)
{
    load("#PATCH 21\n#IN_GAIN 0.5\n");
    // With no #PATCH line in the second text, its entry goes to record 21, still selected from the
    // first.
    load("#OUT_GAIN 3\n");
    EXPECT_EQ(table->currentRecord, 21);
    EXPECT_EQ(table->records[21].OUT_GAIN, 3.0f);
    EXPECT_EQ(table->records[21].IN_GAIN, 0.25f) << "the reload reset what the new file lacks";
}

TEST_F(SetupFileReader, ValueTexts)
{
    struct Case
    {
        const char* what;
        const char* line;
        float expected;
    };
    // The default of OUT_GAIN is 2, so 2 is the expected result wherever the value can't be used.
    const Case cases[] = {
        { "a comma ends the number", "#OUT_GAIN 0,5", 0.0f },
        { "exponent", "#OUT_GAIN 2.5e-1", 0.25f },
        { "text after the number", "#OUT_GAIN 1.5dB", 1.5f },
        { "leading sign", "#OUT_GAIN -3", -3.0f },
        { "no value keeps the field", "#OUT_GAIN", 2.0f },
        { "no number keeps the field", "#OUT_GAIN loud", 2.0f },
        { "a comment in place of the value keeps the field", "#OUT_GAIN ;none", 2.0f },
        { "out of float range keeps the field", "#OUT_GAIN 1e99", 2.0f },
    };
    for (const Case& c : cases)
    {
        load(std::string("#PATCH 0\n") + c.line + "\n");
        EXPECT_EQ(table->records[0].OUT_GAIN, c.expected) << c.what;
    }
}

TEST_F(SetupFileReader, LinesThatAreNotEntriesChangeNothing)
{
    // Record 0 is the one selected in a new table, so a line wrongly taken as an entry would
    // change it.
    table->records[0].name = "Before";
    load("/* Vetra III Setup INFO\r\n"
         "* parameter lines must begin with # \r\n"
         "*/ \r\n"
         "\r\n"
         "#VCA_BP_VOLUME \t-0.00975 \t\t; BYPASS VOLUME DON'T TOUCH THIS! \r\n"
         "; #IN_GAIN 0.9\r\n"
         "   \t \r\n"
         "IN_GAIN 0.9\r\n"
         "#UNKNOWN_KEY 5\r\n");
    for (const AlgoData& record : table->records)
        EXPECT_TRUE(numbersEqual(record, defaults()));
    EXPECT_EQ(table->records[0].name, "Before");
}

TEST_F(SetupFileReader, ReadsCarriageReturnsAndALastLineWithoutLineEnd)
{
    // The text mixes tab and space separators and ends in the middle of a line; a carriage return
    // left on the line would show up in the name.
    load("#PATCH 4\r\n#NAME\tFour\r\n#IN_GAIN\t0.5\r\n#OUT_GAIN 3.75");
    EXPECT_EQ(table->records[4].name, "Four");
    EXPECT_EQ(table->records[4].IN_GAIN, 0.5f);
    EXPECT_EQ(table->records[4].OUT_GAIN, 3.75f);
}

TEST_F(SetupFileReader, MissingKeysKeepTheirDefaultsAfterAReload)
{
    load("#PATCH 1\n#NAME One\n#IN_GAIN 0.5\n#RV_kDK 0.9\n#MOD2_DEPTH 112\n");
    ASSERT_EQ(table->records[1].IN_GAIN, 0.5f);

    load("#PATCH 1\n#RV_kDK 0.8\n");
    // The second text lacks these two keys, so the defaults 0.25 and 3 replace the 0.5 and 112
    // read before.
    EXPECT_EQ(table->records[1].IN_GAIN, 0.25f);
    EXPECT_EQ(table->records[1].MOD2_DEPTH, 3);
    EXPECT_EQ(table->records[1].RV_kDK, 0.8f);
    EXPECT_EQ(table->records[1].name, "One") << "names are not reset by a reload";
}

TEST_F(SetupFileReader, AFileWithTheFirstElevenPatchesLeavesTheOthers)
{
    std::string text;
    for (int p = 0; p <= 10; ++p)
        text += "#PATCH " + std::to_string(p) + "\n#NAME New" + std::to_string(p) + "\n#OUT_GAIN 1\n";
    // Names must be set by hand here, since a reload leaves them alone and so proves nothing about
    // records 11 to 21 otherwise.
    for (AlgoData& record : table->records)
        record.name = "Old";
    load(text);

    for (std::size_t i = 0; i < table->records.size(); ++i)
    {
        if (i <= 10)
        {
            EXPECT_EQ(table->records[i].name, "New" + std::to_string(i));
            EXPECT_EQ(table->records[i].OUT_GAIN, 1.0f);
        }
        else
        {
            EXPECT_EQ(table->records[i].name, "Old");
            EXPECT_TRUE(numbersEqual(table->records[i], defaults())) << i;
        }
    }
}

TEST_F(SetupFileReader, NoFileReadsNothing)
{
    table->records[3].name = "Kept";
    reload();
    EXPECT_EQ(table->records[3].name, "Kept");
    for (const AlgoData& record : table->records)
        EXPECT_TRUE(numbersEqual(record, defaults()));

    // A folder in the file's place can be found by its path but has no text to read.
    ASSERT_TRUE(setupFile().createDirectory().wasOk());
    reload();
    EXPECT_EQ(table->records[3].name, "Kept");

    // This table was never given a folder, so it has no path to read from.
    AlgorithmTable unplaced;
    unplaced.loadSetupFile();
    EXPECT_EQ(unplaced.currentRecord, 0);
}

TEST_F(SetupFileReader, DamagedFilesAreReadWithoutHarm)
{
    std::string text = "#PATCH 6\n#OUT_GAIN 3\n";
    // The explicit length of 16 is needed because the text starts with a zero byte, where a plain
    // C string would end. Those leading bytes also keep the line from being an entry, so IN_GAIN
    // stays at 0.25.
    text += std::string("\0\xff\xfe#IN_GAIN 0.9\n", 16);
    text += std::string(200000, 'x');
    // The byte c3 opens a two-byte UTF-8 sequence that 28 can't continue, so this name is not
    // valid UTF-8. The entry after it must still be read.
    text += "\n#NAME \xc3\x28\n#RV_kDK 0.5";
    load(text);

    EXPECT_EQ(table->records[6].OUT_GAIN, 3.0f);
    EXPECT_EQ(table->records[6].IN_GAIN, 0.25f);
    EXPECT_EQ(table->records[6].RV_kDK, 0.5f);
    EXPECT_FALSE(table->getAlgorithmNames()[6].isEmpty());
}

TEST(SetupEntry, NumberlessValuesLeaveFieldsAndSelection)
{
    AlgorithmTable table;
    // NaN is how a caller says that a value has no number. It must be caught before an integer
    // field such as LFO3_WAVE, because converting NaN to an integer is undefined in C++.
    const float none = std::numeric_limits<float>::quiet_NaN();
    table.parseSetupEntry("#PATCH", 9.0f, "9");
    table.parseSetupEntry("#PATCH", none, "");
    table.parseSetupEntry("#IN_GAIN", none, "");
    table.parseSetupEntry("#LFO3_WAVE", none, "x");
    table.parseSetupEntry("#NAME", none, "");
    EXPECT_EQ(table.currentRecord, 9);
    EXPECT_EQ(table.records[9].IN_GAIN, 0.25f);
    EXPECT_EQ(table.records[9].LFO3_WAVE, 0);
    EXPECT_EQ(table.records[9].name, "");
}
