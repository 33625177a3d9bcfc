#pragma once

#include "dsp/AlgoData.h"
#include "dsp/SetupRecords.h"

#include <juce_core/juce_core.h>

#include <array>
#include <atomic>
#include <cstdint>
#include <string>

// The pedal's 22 algorithms, filled from its setup file.
//
// Everything here belongs to the message thread except copyRecordValues, which the audio thread
// calls when it re-prepares the engine. The audio thread never sees `records` itself: each reload
// ends by publishing the numbers into one of two banks, and the reader copies from the published
// bank; the audio thread never waits for the message thread (the source explains the hand-over).
class AlgorithmTable : public SetupRecords
{
public:
    AlgorithmTable();

    // Reads the setup file in setupFolder into the records selected by its "#PATCH" entries, then
    // publishes the result to the audio thread. A missing file reads nothing but still publishes,
    // so records just reset to their defaults reach the engine too.
    void loadSetupFile();

    // The record at recordIndex (0-21) in the pedal's format, numbered as patchNumber.
    std::string writeSetupRecord(int recordIndex, int patchNumber) const;

    // Rebuilds `names` from the records and returns it.
    juce::StringArray& getAlgorithmNames();

    // Copies the numbers of the record at recordIndex (0-21) as last published. Safe on the audio
    // thread: it neither allocates nor waits on the message thread.
    void copyRecordValues(int recordIndex, AlgoValues& destination) const noexcept;

    // Makes the current numbers of `records` what copyRecordValues hands out.
    void publishRecords();

    // The records and the selected record come from SetupRecords.
    juce::String setupFolder;
    juce::StringArray names;

private:
    using Bank = std::array<AlgoValues, recordCount>;

    std::array<Bank, 2> banks{};
    std::atomic<int> publishedBank{0};

    // How many readers are copying from each bank right now.
    mutable std::array<std::atomic<int>, 2> readersOfBank{};
};
