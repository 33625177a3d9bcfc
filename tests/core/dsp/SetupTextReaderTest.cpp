#include "dsp/SetupRecords.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>

namespace
{
std::string factoryText()
{
    std::ifstream file(std::string(VETRA_FACTORY_DIR) + "/V3.SET", std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
}

std::unique_ptr<SetupRecords> readInPieces(const std::string& text, std::size_t pieceSize)
{
    auto setup = std::make_unique<SetupRecords>();
    SetupTextReader reader(*setup);
    for (std::size_t start = 0; start < text.size(); start += pieceSize)
        reader.read(text.data() + start, std::min(pieceSize, text.size() - start));
    reader.finish();
    return setup;
}
} // namespace

// A file read in blocks splits lines anywhere, CR LF pairs included: the records must not depend on
// where the blocks end.
TEST(SetupTextReader, TextInPiecesOfAnySizeGivesTheRecordsOfTheWholeText)
{
    const std::string text = factoryText();
    ASSERT_FALSE(text.empty()) << "no factory setup file";

    const auto whole = readInPieces(text, text.size());
    for (const std::size_t pieceSize : { std::size_t{ 1 }, std::size_t{ 2 }, std::size_t{ 7 }, std::size_t{ 4096 } })
    {
        const auto pieces = readInPieces(text, pieceSize);
        EXPECT_EQ(pieces->currentRecord, whole->currentRecord) << pieceSize;
        for (int i = 0; i < SetupRecords::recordCount; ++i)
        {
            const AlgoData& a = whole->records[static_cast<std::size_t>(i)];
            const AlgoData& b = pieces->records[static_cast<std::size_t>(i)];
            EXPECT_EQ(a.name, b.name) << pieceSize << ", record " << i;
            EXPECT_EQ(std::memcmp(static_cast<const AlgoValues*>(&a), static_cast<const AlgoValues*>(&b), sizeof(AlgoValues)), 0)
                << pieceSize << ", record " << i;
        }
    }
}

// The last line counts even without a line feed, and a line feed at the very end adds no entry.
TEST(SetupTextReader, TheLastLineCountsWithOrWithoutItsLineFeed)
{
    for (const char* text : { "#PATCH 3\n#IN_GAIN 0.375", "#PATCH 3\r\n#IN_GAIN 0.375\r\n" })
    {
        SetupRecords setup;
        SetupTextReader reader(setup);
        reader.read(text, std::strlen(text));
        reader.finish();
        EXPECT_EQ(setup.currentRecord, 3) << text;
        EXPECT_EQ(setup.records[3].IN_GAIN, 0.375f) << text;
    }
}
