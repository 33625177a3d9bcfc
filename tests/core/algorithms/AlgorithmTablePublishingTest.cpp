/*
 * Exercises the hand-over of algorithm records from the editing side to the audio side. Edits go
 * into the records, publishRecords() or loadSetupFile() makes them visible, and copyRecordValues()
 * returns the published state. The threaded test gives all fields of a record one marker value per
 * round, so a copy that mixes two rounds shows up as unequal fields.
 */
#include "algorithms/AlgorithmTable.h"

#include "dsp/AlgoKeys.h"

#include <gtest/gtest.h>

#include <atomic>
#include <thread>

namespace
{
void fillWith(AlgoValues& values, float marker)
{
    for (const AlgoKey& key : algoKeys())
    {
        // The markers used are whole numbers, which the cast to int32_t leaves unchanged, so both
        // kinds of field stay comparable.
        if (key.kind == AlgoKeyKind::integer)
            values.*key.intField = static_cast<int32_t>(marker);
        else
            values.*key.floatField = marker;
    }
}

bool isWhole(const AlgoValues& values, float& marker)
{
    // IN_GAIN serves as the reference for the other fields and goes back to the caller, who can
    // tell from it which round a copy came from.
    marker = values.IN_GAIN;
    for (const AlgoKey& key : algoKeys())
    {
        const float value = key.kind == AlgoKeyKind::integer ? static_cast<float>(values.*key.intField)
                                                             : values.*key.floatField;
        if (value != marker)
            return false;
    }
    return true;
}
} // namespace

TEST(AlgorithmTablePublishing, TheAudioSideSeesOnlyPublishedRecords)
{
    AlgorithmTable table;
    AlgoValues copy {};

    table.copyRecordValues(4, copy);
    EXPECT_EQ(copy.IN_GAIN, 0.25f) << "a new table hands out defaults";

    table.records[4].IN_GAIN = 0.5f;
    table.copyRecordValues(4, copy);
    EXPECT_EQ(copy.IN_GAIN, 0.25f) << "a change is not seen before it is published";

    table.publishRecords();
    table.copyRecordValues(4, copy);
    EXPECT_EQ(copy.IN_GAIN, 0.5f);

    table.loadSetupFile(); // no folder: reads nothing, publishes what the records hold
    table.records[4].IN_GAIN = 0.75f;
    table.loadSetupFile();
    table.copyRecordValues(4, copy);
    EXPECT_EQ(copy.IN_GAIN, 0.75f);
}

// Run under ThreadSanitizer this also shows that the hand-over is free of data races.
TEST(AlgorithmTablePublishing, ACopyIsNeverTornByAReload)
{
    AlgorithmTable table;
    for (AlgoData& record : table.records)
        fillWith(record, 0.0f);
    // This has to come before the thread starts: the defaults differ between fields, so a copy of
    // them would count as torn.
    table.publishRecords();

    std::atomic<bool> done { false };
    std::atomic<int> torn { 0 };
    std::atomic<int> copies { 0 };

    std::thread audio([&] {
        AlgoValues copy {};
        float marker = 0.0f;
        while (!done.load())
        {
            for (int i = 0; i < AlgorithmTable::recordCount; ++i)
            {
                table.copyRecordValues(i, copy);
                if (!isWhole(copy, marker))
                    torn.fetch_add(1);
                copies.fetch_add(1);
            }
        }
    });

    for (int round = 1; round <= 2000; ++round)
    {
        for (AlgoData& record : table.records)
            fillWith(record, static_cast<float>(round));
        table.publishRecords();
    }
    // The rounds may end before the reader has done much; waiting for 1000 copies keeps a torn
    // count of zero from meaning that nothing was compared.
    while (copies.load() < 1000)
        std::this_thread::yield();
    done.store(true);
    audio.join();

    EXPECT_EQ(torn.load(), 0);
    AlgoValues last {};
    table.copyRecordValues(21, last);
    float marker = 0.0f;
    EXPECT_TRUE(isWhole(last, marker));
    EXPECT_EQ(marker, 2000.0f);
}
