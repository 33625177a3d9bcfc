#pragma once

#include "dsp/AlgoData.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>

// The pedal's 22 algorithm records as its setup text fills them. This is the one reader of that
// text: the product reads its setup file through it, and the engine's tests and benchmarks read the
// factory file through it too, so the golden checksums pass through what the product reads.
class SetupRecords
{
public:
    static constexpr int recordCount = 22;

    // Applies one entry to the selected record. A NaN value stands for a value text that holds no
    // number; it leaves fields and the selection as they were.
    void parseSetupEntry(const std::string& key, float value, const std::string& valueText);

    // One line of the text, without its line feed: an entry when its first token begins with "#".
    void readLine(const std::string& line);

    std::array<AlgoData, recordCount> records;
    // The record entries go to; set only by "#PATCH" entries and kept from one read to the next.
    std::int32_t currentRecord = 0;
};

// Splits text handed over in pieces of any size into the lines the records read.
class SetupTextReader
{
public:
    explicit SetupTextReader(SetupRecords& recordsToFill) : target(recordsToFill) {}

    void read(const char* text, std::size_t size);
    // The last line, which may end without a line feed.
    void finish();

private:
    SetupRecords& target;
    std::string line;
};
