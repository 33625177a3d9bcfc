#include "algorithms/AlgorithmTable.h"

#include "algorithms/SetupFileKeys.h"
#include "library/BoundedFileRead.h"
#include "params/ParameterIds.h"

#include <algorithm>
#include <limits>
#include <locale>
#include <sstream>

namespace
{
const char* const blanks = " \t\r\v\f";

// Only the key and the value matter, and they stand at the start of a line; keeping no more than
// this of one line keeps a damaged file without line ends from filling the memory.
constexpr std::size_t longestKeptLine = 65536;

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

void AlgorithmTable::loadSetupFile()
{
    const auto applyLine = [this](const std::string& line)
    {
        std::size_t position = 0;
        const std::string key = nextToken(line, position);
        if (key.empty() || key.front() != SetupFileKeys::entryMark)
            return;
        const std::string valueText = nextToken(line, position);
        parseSetupEntry(key, readNumber(valueText), valueText);
    };

    const juce::String path = setupFolder + ParameterIds::pathSeparator + ParameterIds::setupFileName;
    if (juce::File::isAbsolutePath(path))
    {
        // A pipe, a device or an oversized file in its place reads as no file: the defaults stay.
        juce::MemoryBlock text;
        if (BoundedFileRead::readDataFile(juce::File(path), text))
        {
            juce::MemoryInputStream stream(text, false);
            std::string line;
            char buffer[4096];
            for (;;)
            {
                const int got = stream.read(buffer, static_cast<int>(sizeof(buffer)));
                if (got <= 0)
                    break;
                for (int i = 0; i < got; ++i)
                {
                    if (buffer[i] == '\n')
                    {
                        applyLine(line);
                        line.clear();
                    }
                    else if (line.size() < longestKeptLine)
                    {
                        line.push_back(buffer[i]);
                    }
                }
            }
            // The last line may end without a line feed.
            applyLine(line);
        }
    }

    publishRecords();
}
