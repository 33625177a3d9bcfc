/*
 * Pins down the list of names a table derives from its records: an unnamed record gets a numbered
 * name, and the list is a cache inside the table that getAlgorithmNames() refills.
 */
#include "algorithms/AlgorithmTable.h"

#include <gtest/gtest.h>

TEST(AlgorithmNames, UnnamedRecordsAreNumberedFromOne)
{
    AlgorithmTable table;
    table.records[0].name = "Solar_Winds";
    table.records[21].name = "Doubler";

    const juce::StringArray& names = table.getAlgorithmNames();

    ASSERT_EQ(names.size(), AlgorithmTable::recordCount);
    EXPECT_EQ(names[0], "Solar_Winds");
    EXPECT_EQ(names[1], "Algorithm__2");
    // The number is the index plus one, so record 4 becomes Algorithm__5.
    EXPECT_EQ(names[4], "Algorithm__5");
    EXPECT_EQ(names[20], "Algorithm__21");
    EXPECT_EQ(names[21], "Doubler");
}

TEST(AlgorithmNames, NamesAreUtf8AndChangeOnlyWhenRebuilt)
{
    AlgorithmTable table;
    table.records[2].name = "Fl\xc3\xbcgel";
    EXPECT_EQ(table.getAlgorithmNames()[2], juce::String::fromUTF8("Fl\xc3\xbcgel"));

    table.records[2].name = "Changed";
    // Read directly, the member still holds the list from the previous call.
    EXPECT_EQ(table.names[2], juce::String::fromUTF8("Fl\xc3\xbcgel"));
    EXPECT_EQ(table.getAlgorithmNames()[2], "Changed");
    EXPECT_EQ(&table.getAlgorithmNames(), &table.names);
}
