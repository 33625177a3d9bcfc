/*
 * Turns one record back into setup-file text by walking the key table, which sets each line's
 * order, spacing and unit conversion.
 */
#include "algorithms/AlgorithmTable.h"

#include "dsp/SetupFileKeys.h"
#include "dsp/SetupValueUnits.h"
#include "dsp/AlgoKeys.h"

#include <iomanip>
#include <locale>
#include <sstream>

namespace
{
// The pedal reads values with nine decimals.
constexpr int decimals = 9;
} // namespace

std::string AlgorithmTable::writeSetupRecord(int recordIndex, int patchNumber) const
{
    const AlgoData& record = records[static_cast<std::size_t>(recordIndex)];

    std::ostringstream text;
    // Without this, a global locale could put in a decimal comma or group digits, as in 1,000.
    text.imbue(std::locale::classic());
    text << std::fixed << std::setprecision(decimals);

    text << SetupFileKeys::patch << ' ' << patchNumber << '\n';
    text << SetupFileKeys::name << ' ' << record.name << '\n';

    for (const AlgoKey& key : algoKeys())
    {
        text << key.key << std::string(static_cast<std::size_t>(key.tabsAfterKey), '\t');
        if (key.kind == AlgoKeyKind::integer)
            text << record.*key.intField;
        else
            text << SetupValueUnits::floatToFile(key.kind, record.*key.floatField);
        // The first newline ends the key's line, so emptyLinesAfter = 2 writes three in a row.
        text << '\n' << std::string(static_cast<std::size_t>(key.emptyLinesAfter), '\n');
    }
    return text.str();
}
