#include "algorithms/AlgorithmTable.h"

#include <thread>

namespace
{
// What a record without a name is called in the algorithm lists; the number counts from 1.
const char* const unnamedAlgorithmPrefix = "Algorithm__";

juce::String nameAsText(const std::string& name)
{
    if (juce::CharPointer_UTF8::isValidString(name.c_str(), static_cast<int>(name.size())))
        return juce::String::fromUTF8(name.c_str(), static_cast<int>(name.size()));

    // A name that is not UTF-8 still gets a readable entry: each byte as the character of that code.
    juce::String text;
    for (const char byte : name)
        text += static_cast<juce::juce_wchar>(static_cast<unsigned char>(byte));
    return text;
}
} // namespace

AlgorithmTable::AlgorithmTable()
{
    for (Bank& bank : banks)
        for (std::size_t i = 0; i < bank.size(); ++i)
            bank[i] = records[i];
}

juce::StringArray& AlgorithmTable::getAlgorithmNames()
{
    names.clear();
    for (int i = 0; i < recordCount; ++i)
    {
        const std::string& name = records[static_cast<std::size_t>(i)].name;
        if (name.empty())
            names.add(unnamedAlgorithmPrefix + juce::String(i + 1));
        else
            names.add(nameAsText(name));
    }
    return names;
}

// The audio thread must never wait for the message thread and must never see a bank half
// rewritten. A reader announces itself on the published bank and then checks that the bank is
// still the published one; if a reload published the other bank in between, it starts over (a
// reload takes far longer than this, so a retry is rare and short). The writer only ever fills the
// unpublished bank, waiting first until no reader that announced itself late is still on it; that
// wait lasts at most one copy of one record.
void AlgorithmTable::copyRecordValues(int recordIndex, AlgoValues& destination) const noexcept
{
    for (;;)
    {
        const int bank = publishedBank.load();
        readersOfBank[static_cast<std::size_t>(bank)].fetch_add(1);
        if (publishedBank.load() == bank)
        {
            destination = banks[static_cast<std::size_t>(bank)][static_cast<std::size_t>(recordIndex)];
            readersOfBank[static_cast<std::size_t>(bank)].fetch_sub(1);
            return;
        }
        readersOfBank[static_cast<std::size_t>(bank)].fetch_sub(1);
    }
}

void AlgorithmTable::publishRecords()
{
    const int target = 1 - publishedBank.load();
    const auto targetIndex = static_cast<std::size_t>(target);

    while (readersOfBank[targetIndex].load() != 0)
        std::this_thread::yield();

    for (std::size_t i = 0; i < records.size(); ++i)
        banks[targetIndex][i] = records[i];

    publishedBank.store(target);
}
