/*
 * Checks the text that PedalExport::createSlotBlock gives for one slot, as a whole, line by line
 * or by single lines. A test first puts a preset file into the fixture's data folder and then
 * calls block, which finds it through the folder and preset name of the slot entry, so the file
 * has to be written before the call. The preset's values, its clock rate, the host tempo and the
 * fixture's algorithm map together decide the lines. A preset that cannot be used gives an empty
 * string.
 */
#include "ExportTestSupport.h"

#include "editor/export/PedalExportWriter.h"
#include "library/BoundedFileRead.h"

namespace
{
// Most knob values are percentages in steps of 1/1024, and the block holds them as 0 to 1023 with
// the fraction cut off: freq 25.48828125 gives 260.7 and so 260, reso 71.97265625 gives 736.3 and
// so 736. The time value is a fraction of one instead: 0.07910156 x 1023 = 80.9, written as 80.
const ExportFixture::Values workedExample {
    { "clockcombo", "0" },     { "freq", "25.48828125" }, { "reso", "71.97265625" },
    { "stereo", "0" },         { "depth", "51.953125" },  { "dk", "99.90234375" },
    { "rvlpf", "0" },          { "mix", "60.83984375" },  { "vol", "1.0" },
    { "time", "0.07910156" },  { "scalecombo", "5" },     { "detune", "99.90234375" },
    { "beatcombo", "0" },      { "algocombo", "1" },      { "bp", "0" },
    { "mixlock", "1" },
};
} // namespace

class SlotBlock : public ExportFixture
{
protected:
    std::string block (int32_t slot, const ExportSlotEntry& slotEntry, double hostTempo = 120.0) const
    {
        return PedalExport::createSlotBlock (slot, slotEntry, patchOfAlgorithm, dataFolder.getFullPathName(), hostTempo);
    }

    // From algorithm to patch number: algorithm 1 is on patch 4, algorithm 0 on patch 21.
    // Algorithms left out here, such as 7, serve the tests for a missing patch.
    PedalExport::PatchOfAlgorithm patchOfAlgorithm { { 1, 4 }, { 0, 21 } };
};

TEST_F (SlotBlock, WorkedExampleGivesThePedalsLinesInTheKnobTablesOrder)
{
    writePreset ("Factory", "Worked", workedExample, "6.32161201");
    const auto sep = ParameterIds::pathSeparator.toStdString();

    // Algorithm 1 becomes patch 4 through the map, and the tapped rate becomes 48000 / 6.32161201
    // = 7593. The whole text is compared, so tabs, line order and the two empty lines at the end
    // count as well.
    EXPECT_EQ (block (3, entry (3, "Factory", "Worked", 1)),
               "//  Factory" + sep + "Worked.VetraPreset\n"
               "#Slot \t\t3\n"
               "#Algorithm \t4\n"
               "#TapMode\t0\n"
               "#SwBeat\t\t0\n"
               "#Pot1\t\t260\n"
               "#PotAlt1\t736\n"
               "#PotCtrl1\t0\n"
               "#Pot2\t\t531\n"
               "#PotAlt2\t1022\n"
               "#PotCtrl2\t0\n"
               "#Pot4\t\t622\n"
               "#PotAlt4\t0\n"
               "#Pot5\t\t80\n"
               "#PotAlt5\t442\n"
               "#PotCtrl5\t1022\n"
               "#TapTempo\t7593\n"
               "#PotCtrl4\t0\n"
               "#SwBeatAlt\t0\n"
               "\n\n");
}

TEST_F (SlotBlock, TheBeatComesFromTheTapOrTheHostTempo)
{
    struct Case
    {
        const char* what;
        ExportFixture::Values values;
        juce::String tap;
        double hostTempo;
        std::string tapMode;
        std::string tapTempo;
    };
    // Tapped, the tempo is 48000 divided by the rate: 4.0 gives 12000. In Sync it is 48000 x 60 /
    // host tempo, and the stored rate is ignored: 100 beats per minute give 28800, where the rate
    // 6.0 would have given 8000. A fractional clockcombo goes to the nearest mode, with 1.5 going
    // up to 2. The line break in each expected text stops a longer number from matching.
    const Case cases[] = {
        { "Sync at the default host tempo", { { "clockcombo", "2" } }, "6.0", 120.0, "#TapMode\t1\n", "#TapTempo\t24000\n" },
        { "Sync at 100 beats per minute", { { "clockcombo", "2" } }, "6.0", 100.0, "#TapMode\t1\n", "#TapTempo\t28800\n" },
        { "Sync before its clock element", { { "clockcombo", "2.0" } }, "3.0", 90.0, "#TapMode\t1\n", "#TapTempo\t32000\n" },
        { "Tap keeps the tapped rate", { { "clockcombo", "1" } }, "4.0", 120.0, "#TapMode\t1\n", "#TapTempo\t12000\n" },
        { "a hand-edited 1.5 plays as Sync", { { "clockcombo", "1.5" } }, "6.0", 100.0, "#TapMode\t1\n", "#TapTempo\t28800\n" },
        { "a hand-edited 1.2 plays as Tap", { { "clockcombo", "1.2" } }, "6.0", 100.0, "#TapMode\t1\n", "#TapTempo\t8000\n" },
        { "no clock element taps once a second", { { "clockcombo", "0" } }, "", 120.0, "#TapMode\t0\n", "#TapTempo\t48000\n" },
        { "a clock without its rate counts as half a second", { { "clockcombo", "0" } }, "x", 120.0, "#TapMode\t0\n", "#TapTempo\t24000\n" },
    };

    for (const auto& c : cases)
    {
        writePreset ("User", "Clock", c.values, c.tap);
        // The tap "x" only marks this case. The preset just written is replaced by one whose clock
        // element has no tap attribute.
        if (c.tap == "x")
            writeFile ("User", "Clock", "<VetraIdentifier><PARAM id=\"clockcombo\" value=\"0\"/><clock/></VetraIdentifier>");
        const auto text = block (0, entry (0, "User", "Clock", 0), c.hostTempo);
        EXPECT_NE (text.find (c.tapMode), std::string::npos) << c.what << "\n" << text;
        EXPECT_NE (text.find (c.tapTempo), std::string::npos) << c.what << "\n" << text;
    }
}

TEST_F (SlotBlock, UnusablePresetsGiveNoBlock)
{
    writeFile ("User", "NotXml", "#Pot1 260");
    writeFile ("User", "OtherRoot", "<Vetra3ExportSettings/>");
    writeFile ("User", "Cut", "<VetraIdentifier><PARAM id=\"freq\"");
    // Asserted because without the folder this case would merely repeat the one of the missing
    // file.
    ASSERT_TRUE (dataFolder.getChildFile ("User").getChildFile ("Folder" + ParameterIds::presetExtension).createDirectory().wasOk());
    // Well-formed and with the right root, so that its size alone can rule it out: the spaces fill
    // the limit exactly and the two tags go beyond it.
    juce::File (dataFolder.getChildFile ("User").getChildFile ("Huge" + ParameterIds::presetExtension))
        .replaceWithText ("<VetraIdentifier>" + juce::String::repeatedString (" ", static_cast<int> (BoundedFileRead::largestDataFile)) + "</VetraIdentifier>");

    for (const auto* name : { "Missing", "NotXml", "OtherRoot", "Cut", "Folder", "Huge", "" })
        EXPECT_EQ (block (5, entry (5, "User", name, 0)), "") << name;
}

TEST_F (SlotBlock, ParameterEntriesAreReadWithCare)
{
    writeFile ("User", "Odd",
               "<vetraidentifier>"
               "<PARAM id=\"freq\" value=\"10\"/>"
               "<param id=\"freq\" value=\"50\"/>"          // a later entry replaces the earlier one
               "<PARAM id=\"mix\"/>"                          // no value counts as 0
               "<PARAM value=\"70\"/>"                        // no identifier gives no line
               "<PARAM id=\"algocombo\" value=\"3\"/>"        // not a knob
               "<PARAM id=\"Reso\" value=\"70\"/>"            // identifiers are matched exactly
               "<PARAM id=\"depth\" value=\"1e99999999999\"/>" // beyond every range
               "<Clock tap=\"2\"/>"
               "<other tap=\"9\"/>"
               "</vetraidentifier>");

    // Element names match in any case, as the root, param and Clock show. The rate 2 gives 48000 /
    // 2 = 24000, and the tap of the other element is ignored. Comparing all lines also proves that
    // Reso, algocombo and the entry without an identifier left nothing behind, and that no TapMode
    // line appears without clockcombo.
    const auto lines = linesOf (block (22, entry (22, "User", "Odd", 7)));
    const std::vector<std::string> expected {
        "//  User" + ParameterIds::pathSeparator.toStdString() + "Odd.VetraPreset",
        "#Slot \t\t22",
        "#Algorithm \t0", // no VT or FX slot carries algorithm 7
        "#Pot1\t\t511",
        "#Pot2\t\t2147483647",
        "#Pot4\t\t0",
        "#TapTempo\t24000",
        "#PotCtrl4\t0",
        "#SwBeatAlt\t0",
        "",
        "",
    };
    EXPECT_EQ (lines, expected);
}

TEST_F (SlotBlock, APresetOutsideThePedalsAlgorithmsTakesTheFirstAlgorithmsPatch)
{
    writePreset ("User", "Edited", { { "algocombo", "40" } });
    // Both 40 and -3 fall back to algorithm 0, hence patch 21. Algorithm 7 in the test above
    // differs: it is merely absent from the map and gives 0.
    EXPECT_NE (block (25, entry (25, "User", "Edited", 40)).find ("#Algorithm \t21\n"), std::string::npos);
    EXPECT_NE (block (25, entry (25, "User", "Edited", -3)).find ("#Algorithm \t21\n"), std::string::npos);
}

TEST_F (SlotBlock, ACommaInAPresetNameStaysInTheKnobFile)
{
    writePreset ("User", "Slow, Wide", { { "mix", "100" } });
    const auto text = block (0, entry (0, "User", "Slow, Wide", 1));
    EXPECT_EQ (linesOf (text).front(), "//  User" + ParameterIds::pathSeparator.toStdString() + "Slow, Wide.VetraPreset");
    EXPECT_NE (text.find ("#Pot4\t\t1023\n"), std::string::npos);
}

// As when the preset is loaded, a value that is no finite number counts as absent, however often
// it is given, and of an attribute given twice the first stands.
TEST_F (SlotBlock, AValueThatIsNoFiniteNumberGivesNoLine)
{
    writeFile ("User", "NotANumber",
               "<VetraIdentifier>"
               "<PARAM id=\"vol\" value=\"nan\" value=\"nan\"/>"
               "<PARAM id=\"freq\" value=\"10\"/>"
               "<PARAM id=\"freq\" value=\"inf\"/>"   // the earlier entry stands
               "<PARAM id=\"mix\" value=\"-inf\"/>"
               "<PARAM id=\"depth\" value=\"50\" value=\"nan\"/>"
               "<PARAM id=\"dk\" value=\"nan\" value=\"50\"/>"
               "</VetraIdentifier>");

    // The values left are freq 10, giving 102, and depth 50, giving 511. The first value of dk is
    // no number, so its second one does not rescue it. Without a clock element the tempo is 48000.
    const auto lines = linesOf (block (22, entry (22, "User", "NotANumber", 0)));
    const std::vector<std::string> expected {
        "//  User" + ParameterIds::pathSeparator.toStdString() + "NotANumber.VetraPreset",
        "#Slot \t\t22",
        "#Algorithm \t21",
        "#Pot1\t\t102",
        "#Pot2\t\t511",
        "#TapTempo\t48000",
        "#PotCtrl4\t0",
        "#SwBeatAlt\t0",
        "",
        "",
    };
    EXPECT_EQ (lines, expected);
}
