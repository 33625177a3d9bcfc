#include "dsp/SetupRecords.h"

#include "dsp/AlgoKeys.h"
#include "dsp/SetupFileKeys.h"
#include "dsp/SetupValueUnits.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <locale>
#include <sstream>

namespace
{
const char* const blanks = " \t\r\v\f";

// Only the key and the value matter, and they stand at the start of a line; keeping no more than
// this of one line keeps a damaged file without line ends from filling the memory.
constexpr std::size_t longestKeptLine = 65536;

// "#PATCH" numbers from here up do not fit the 32-bit range.
constexpr float patchNumberLimit = 2147483648.0f;

// Splits off the token that starts at or after `position`; empty when the line has none left.
std::string nextToken(const std::string& line, std::size_t& position)
{
    const std::size_t start = line.find_first_not_of(blanks, position);
    if (start == std::string::npos)
    {
        position = line.size();
        return {};
    }
    const std::size_t end = std::min(line.find_first_of(blanks, start), line.size());
    position = end;
    return line.substr(start, end - start);
}

// The number at the start of the text, read as the classic locale reads it; NaN when the text does
// not begin with a number (or with one beyond the float range).
float readNumber(const std::string& text)
{
    std::istringstream stream(text);
    stream.imbue(std::locale::classic());
    float value = 0.0f;
    if (!(stream >> value))
        return std::numeric_limits<float>::quiet_NaN();
    return value;
}
} // namespace

void SetupRecords::parseSetupEntry(const std::string& key, float value, const std::string& valueText)
{
    if (equalsIgnoreCase(key, SetupFileKeys::patch))
    {
        // A negative, unreadable or oversized number would select no record: keep the selection.
        if (!std::isfinite(value) || value < 0.0f || value >= patchNumberLimit)
            return;
        currentRecord = static_cast<std::int32_t>(value) % recordCount;
        return;
    }

    AlgoData& record = records[static_cast<std::size_t>(currentRecord)];

    if (equalsIgnoreCase(key, SetupFileKeys::name))
    {
        record.name = valueText;
        return;
    }

    for (const AlgoKey& known : algoKeys())
    {
        if (!equalsIgnoreCase(key, known.key))
            continue;

        // A line without a number carries no setting, so the field keeps what it had.
        if (std::isnan(value))
            return;

        if (known.kind == AlgoKeyKind::integer)
            record.*known.intField = SetupValueUnits::integerFromFile(value);
        else
            record.*known.floatField = SetupValueUnits::floatFromFile(known.kind, value);
        return;
    }
}

void SetupRecords::readLine(const std::string& line)
{
    std::size_t position = 0;
    const std::string key = nextToken(line, position);
    if (key.empty() || key.front() != SetupFileKeys::entryMark)
        return;
    const std::string valueText = nextToken(line, position);
    parseSetupEntry(key, readNumber(valueText), valueText);
}

void SetupTextReader::read(const char* text, std::size_t size)
{
    for (std::size_t i = 0; i < size; ++i)
    {
        if (text[i] == '\n')
        {
            target.readLine(line);
            line.clear();
        }
        else if (line.size() < longestKeptLine)
        {
            line.push_back(text[i]);
        }
    }
}

void SetupTextReader::finish()
{
    target.readLine(line);
    line.clear();
}
