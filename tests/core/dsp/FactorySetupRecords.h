#pragma once

#include "algorithms/SetupFileKeys.h"
#include "algorithms/SetupValueUnits.h"
#include "dsp/AlgoData.h"
#include "dsp/AlgoKeys.h"

#include <cctype>
#include <cmath>
#include <cstring>
#include <fstream>
#include <locale>
#include <sstream>
#include <string>
#include <vector>

// Just enough of a setup-file reader for the engine's own tests and benchmarks, which link the
// engine alone: "#PATCH n" selects a record, "#NAME" names it and each known key sets its field,
// converted to record units.
namespace FactorySetupRecords
{
constexpr int recordCount = 22;

inline bool sameKey(const std::string& key, const char* known)
{
    if (key.size() != std::strlen(known))
        return false;
    for (size_t i = 0; i < key.size(); ++i)
        if (std::toupper(static_cast<unsigned char>(key[i])) != std::toupper(static_cast<unsigned char>(known[i])))
            return false;
    return true;
}

inline float inRecordUnits(AlgoKeyKind kind, float v)
{
    if (kind == AlgoKeyKind::level)
        return v * v;
    if (kind == AlgoKeyKind::hz)
        return v == 1.0f ? SetupValueUnits::unityCutoffHz : v > 1.0f ? v : std::log(1.0f - v) * 48000.0f / -6.2831855f;
    return v;
}

// The records of a setup file; patches counts the "#PATCH" lines met.
inline std::vector<AlgoData> read(std::istream& file, int& patches)
{
    std::vector<AlgoData> records(recordCount);
    size_t current = 0;
    patches = 0;
    std::string line;
    while (std::getline(file, line))
    {
        std::istringstream tokens(line);
        tokens.imbue(std::locale::classic());
        std::string key;
        std::string text;
        if (!(tokens >> key >> text) || key[0] != SetupFileKeys::entryMark)
            continue;
        if (sameKey(key, SetupFileKeys::name))
        {
            records[current].name = text;
            continue;
        }
        std::istringstream number(text);
        number.imbue(std::locale::classic());
        float value = 0.0f;
        number >> value;
        if (sameKey(key, SetupFileKeys::patch))
        {
            const int patch = static_cast<int>(value);
            current = static_cast<size_t>((patch % recordCount + recordCount) % recordCount);
            ++patches;
            continue;
        }
        for (const AlgoKey& k : algoKeys())
        {
            if (!sameKey(key, k.key))
                continue;
            if (k.kind == AlgoKeyKind::integer)
                records[current].*k.intField = static_cast<std::int32_t>(value);
            else
                records[current].*k.floatField = inRecordUnits(k.kind, value);
            break;
        }
    }
    return records;
}

// The records of the factory setup file in factoryFolder; empty when the file cannot be opened.
inline std::vector<AlgoData> readFactory(const std::string& factoryFolder, int& patches)
{
    std::ifstream file(factoryFolder + "/V3.SET");
    patches = 0;
    if (!file)
        return {};
    return read(file, patches);
}
} // namespace FactorySetupRecords
