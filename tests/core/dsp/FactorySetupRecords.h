#pragma once

#include "dsp/AlgoData.h"
#include "dsp/SetupRecords.h"

#include <fstream>
#include <memory>
#include <string>
#include <vector>

// The factory setup file read by the product's own reader, for the engine's tests and benchmarks,
// which link the engine alone: the golden checksums come from the records the product plays.
namespace FactorySetupRecords
{
constexpr int recordCount = SetupRecords::recordCount;

// The records of the factory setup file in factoryFolder, starting from their defaults; empty when
// the file cannot be opened. namedRecords counts the records the file gave a name.
inline std::vector<AlgoData> readFactory(const std::string& factoryFolder, int& namedRecords)
{
    namedRecords = 0;
    std::ifstream file(factoryFolder + "/V3.SET", std::ios::binary);
    if (!file)
        return {};

    auto setup = std::make_unique<SetupRecords>();
    SetupTextReader reader(*setup);
    char buffer[4096];
    while (file.read(buffer, sizeof buffer) || file.gcount() > 0)
        reader.read(buffer, static_cast<std::size_t>(file.gcount()));
    reader.finish();

    std::vector<AlgoData> records(setup->records.begin(), setup->records.end());
    for (const AlgoData& record : records)
        namedRecords += record.name.empty() ? 0 : 1;
    return records;
}
} // namespace FactorySetupRecords
