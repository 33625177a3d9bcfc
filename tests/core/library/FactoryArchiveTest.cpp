/*
 * Checks how zip archives are unpacked into a folder, and what the archive embedded in the program
 * looks like. The extraction tests build small archives in memory, pass them on as a pointer with
 * a size, and then look at what stands in the target folder and beside it. The embedded archive is
 * read in two ways: by walking its directory records byte by byte, for order and compression
 * method, and through juce::ZipFile, for the text of its files.
 */
#include "TemporaryHome.h"

#include "library/FactoryArchive.h"
#include "params/ParameterIds.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <utility>
#include <vector>

namespace
{
using Entries = std::vector<std::pair<juce::String, juce::String>>;

juce::MemoryBlock makeArchive (const Entries& entries)
{
    // A zip entry's date counts its years from 1980; the framework's writer shifts an earlier year
    // as a negative number, which is undefined.
    const juce::Time entryTime (2024, 0, 1, 0, 0);
    juce::ZipFile::Builder builder;
    // The builder takes ownership of each stream and reads it only in writeToStream. The true
    // makes the stream keep its own copy of the text, and 9 asks for the strongest compression.
    for (const auto& [name, content] : entries)
        builder.addEntry (new juce::MemoryInputStream (content.toRawUTF8(), content.getNumBytesAsUTF8(), true),
                          9, name, entryTime);

    juce::MemoryOutputStream out;
    builder.writeToStream (out, nullptr);
    // Returned by value, so the archive outlives the stream it was written to.
    return out.getMemoryBlock();
}

// Points into the block without owning it, so the block must live until the extraction has
// returned.
FactoryArchive::Bytes bytesOf (const juce::MemoryBlock& block) { return { block.getData(), block.getSize() }; }

class ExtractingArchive : public ::testing::Test
{
protected:
    void SetUp() override { ASSERT_TRUE (target.createDirectory()); }

    // Must stand before target, whose initialiser reads home.folder.
    TemporaryHome home;
    const juce::File target = home.folder.getChildFile ("target");
};

TEST_F (ExtractingArchive, EntriesThatWouldLeaveTheFolderAreSkippedAndTheRestIsUnpacked)
{
    // The target lies directly in the home folder, so entries that climb out of it would land
    // beside it, where the test can look for them.
    const auto outsideAbsolute = home.folder.getChildFile ("escaped-absolute.txt");
    // Three ways out: a leading parent step, an absolute path, and a path that enters a folder
    // before climbing two levels, from target/Inside past target to the home folder. The good
    // entries come last, to show that a bad one is passed over and does not end the unpacking.
    const auto archive = makeArchive ({ { "../escaped-parent.txt", "parent" },
                                        { outsideAbsolute.getFullPathName(), "absolute" },
                                        { "Inside/../../escaped-dotdot.txt", "dotdot" },
                                        { "Inside/", "" },
                                        { "Inside/kept.txt", "kept" } });

    FactoryArchive::extractAll (bytesOf (archive), target, FactoryArchive::ExistingFiles::replace);

    EXPECT_FALSE (home.folder.getChildFile ("escaped-parent.txt").exists());
    EXPECT_FALSE (outsideAbsolute.exists());
    EXPECT_FALSE (home.folder.getChildFile ("escaped-dotdot.txt").exists());
    EXPECT_EQ (target.getChildFile ("Inside/kept.txt").loadFileAsString(), "kept");
}

TEST_F (ExtractingArchive, ASingleEntryThatWouldLeaveTheFolderIsNotWritten)
{
    const auto archive = makeArchive ({ { "../escaped-parent.txt", "parent" } });

    // The name is exactly that of the stored entry, so the entry is found and it is its path that
    // keeps it from being written.
    FactoryArchive::extractEntry (bytesOf (archive), "../escaped-parent.txt", target);

    EXPECT_FALSE (home.folder.getChildFile ("escaped-parent.txt").exists());
}

TEST_F (ExtractingArchive, UnpackingStopsAtTheFirstEntryThatCannotBeWritten)
{
    // A file of this name prevents a folder of the same name, so blocked/second.txt has no place
    // to go.
    ASSERT_TRUE (target.getChildFile ("blocked").replaceWithText ("a file where a folder is needed"));
    const auto archive = makeArchive ({ { "first.txt", "1" }, { "blocked/second.txt", "2" }, { "third.txt", "3" } });

    FactoryArchive::extractAll (bytesOf (archive), target, FactoryArchive::ExistingFiles::replace);

    // Entries are handled in archive order. What was written before the failure stays, and nothing
    // after it is tried, unlike entries that are skipped for their path.
    EXPECT_TRUE (target.getChildFile ("first.txt").existsAsFile());
    EXPECT_FALSE (target.getChildFile ("third.txt").exists());
}

TEST_F (ExtractingArchive, ExistingFilesAreReplacedOrKeptAsAsked)
{
    const auto archive = makeArchive ({ { "a.txt", "archived" } });
    const auto file = target.getChildFile ("a.txt");

    ASSERT_TRUE (file.replaceWithText ("edited"));
    FactoryArchive::extractAll (bytesOf (archive), target, FactoryArchive::ExistingFiles::keep);
    EXPECT_EQ (file.loadFileAsString(), "edited");

    // Extracting a single entry has no such choice and keeps an existing file.
    FactoryArchive::extractEntry (bytesOf (archive), "a.txt", target);
    EXPECT_EQ (file.loadFileAsString(), "edited");

    FactoryArchive::extractAll (bytesOf (archive), target, FactoryArchive::ExistingFiles::replace);
    EXPECT_EQ (file.loadFileAsString(), "archived");
}

TEST_F (ExtractingArchive, ASingleEntryIsFoundByItsExactName)
{
    const auto archive = makeArchive ({ { "Folder/", "" }, { "Folder/Entry.txt", "entry" }, { "Other.txt", "other" } });

    // Differs from the stored name in case only. It must find nothing, and must not leave an empty
    // folder behind either.
    FactoryArchive::extractEntry (bytesOf (archive), "folder/entry.txt", target);
    EXPECT_FALSE (target.getChildFile ("Folder").exists());

    FactoryArchive::extractEntry (bytesOf (archive), "Folder/Entry.txt", target);
    // The entry for the folder itself was not asked for, so extracting the file has to create the
    // folder it needs.
    EXPECT_EQ (target.getChildFile ("Folder/Entry.txt").loadFileAsString(), "entry");
    EXPECT_FALSE (target.getChildFile ("Other.txt").exists());
}

TEST_F (ExtractingArchive, AnArchiveThatIsNoZipUnpacksNothing)
{
    const juce::String garbage ("not an archive at all");
    FactoryArchive::extractAll ({ garbage.toRawUTF8(), garbage.getNumBytesAsUTF8() }, target,
                                FactoryArchive::ExistingFiles::replace);
    // An empty archive with a null pointer has to be accepted as well, without any read through
    // the pointer.
    FactoryArchive::extractAll ({ nullptr, 0 }, target, FactoryArchive::ExistingFiles::replace);

    EXPECT_EQ (target.getNumberOfChildFiles (juce::File::findFilesAndDirectories), 0);
}

// The embedded archive's own records, read straight from its bytes.
struct RawEntry
{
    juce::String name;
    uint16_t method;
    uint32_t compressedSize;
    uint32_t uncompressedSize;
};

// Starts at the last byte, which is the highest, and shifts it up: the bytes 50 4b 05 06 give
// 0x06054b50. This works at any address and on any byte order. More than four bytes would lose the
// highest ones.
uint32_t readLittleEndian (const uint8_t* p, int bytes)
{
    uint32_t value = 0;
    for (int i = bytes - 1; i >= 0; --i)
        value = (value << 8) | p[i];
    return value;
}

// Goes from the end record to the first directory header, and from each header to the next. At a
// wrong signature it returns what it has so far, so callers must check the count. commentLength is
// written only once the end record is found.
std::vector<RawEntry> centralDirectory (FactoryArchive::Bytes archive, uint32_t& commentLength)
{
    const auto* bytes = static_cast<const uint8_t*> (archive.data);
    std::vector<RawEntry> entries;
    if (archive.size < 22)
        return entries;

    // The end record has 22 bytes when no comment follows it. It is looked for at that one place,
    // so an archive with a trailing comment gives no entries.
    const auto* end = bytes + archive.size - 22;
    if (readLittleEndian (end, 4) != 0x06054b50)
        return entries;
    commentLength = readLittleEndian (end + 20, 2);

    // Offset 10 holds the number of entries, and offset 16 the distance of the first directory
    // header from the start of the archive.
    const auto count = readLittleEndian (end + 10, 2);
    auto offset = readLittleEndian (end + 16, 4);
    // 46 bytes is the fixed part of a header; the bound keeps the reads of its fields inside the
    // archive.
    for (uint32_t i = 0; i < count && offset + 46 <= archive.size; ++i)
    {
        const auto* header = bytes + offset;
        if (readLittleEndian (header, 4) != 0x02014b50)
            break;
        const auto nameLength = readLittleEndian (header + 28, 2);
        // The name follows the fixed part and has no terminating zero, so its length must be
        // given.
        entries.push_back ({ juce::String::fromUTF8 (reinterpret_cast<const char*> (header + 46), static_cast<int> (nameLength)),
                             static_cast<uint16_t> (readLittleEndian (header + 10, 2)),
                             readLittleEndian (header + 20, 4),
                             readLittleEndian (header + 24, 4) });
        // The name, an extra field and a comment follow the fixed part, each with its own length.
        // A name of 8 bytes with neither of the others moves on by 54.
        offset += 46 + nameLength + readLittleEndian (header + 30, 2) + readLittleEndian (header + 32, 2);
    }
    return entries;
}

TEST (EmbeddedArchive, HoldsItsEntriesInOrderWithStoredFoldersAndDeflatedFiles)
{
    // Starts at 1, so that the check for 0 passes only if the value was really read.
    uint32_t commentLength = 1;
    const auto entries = centralDirectory (FactoryArchive::embedded(), commentLength);

    // ASSERT, because the checks below use fixed positions up to 93. The order is the factory
    // folder at 0, its presets at 1 to 34, a folder with 5 presets from 35, two settings files at
    // 41 and 42, and a folder with 50 presets from 43.
    ASSERT_EQ (entries.size(), 94u);
    EXPECT_EQ (commentLength, 0u);

    for (const auto& e : entries)
    {
        EXPECT_FALSE (e.name.containsChar ('\\')) << e.name;
        if (e.name.endsWithChar ('/'))
        {
            // Method 0 is stored and method 8, for the files below, is deflated.
            EXPECT_EQ (e.method, 0) << e.name;
            EXPECT_EQ (e.uncompressedSize, 0u) << e.name;
            EXPECT_EQ (e.compressedSize, 0u) << e.name;
        }
        else
        {
            EXPECT_EQ (e.method, 8) << e.name;
        }
    }

    const auto factory = ParameterIds::factoryFolderName + "/";
    EXPECT_EQ (entries[0].name, factory);
    // Number n stands one place later because the folder comes first: 5 is at position 6 and its
    // name goes on with 05_.
    for (int n = 0; n <= 32; ++n)
        EXPECT_TRUE (entries[(size_t) n + 1].name.startsWith (factory + juce::String (n).paddedLeft ('0', 2) + "_"))
            << entries[(size_t) n + 1].name;
    EXPECT_EQ (entries[34].name, factory + ParameterIds::defaultPresetName + ParameterIds::presetExtension);

    // Takes the position of the folder entry and the number of presets after it: 35 and 5 check
    // the positions 36 to 40. The only slash of the folder's name must be its last character, so
    // it is a top-level folder.
    auto expectFolder = [&entries] (size_t first, size_t presets)
    {
        const auto& folder = entries[first].name;
        EXPECT_TRUE (folder.endsWithChar ('/') && folder.indexOfChar ('/') == folder.length() - 1) << folder;
        for (size_t i = first + 1; i <= first + presets; ++i)
        {
            EXPECT_TRUE (entries[i].name.startsWith (folder)) << entries[i].name;
            EXPECT_TRUE (entries[i].name.endsWith (ParameterIds::presetExtension)) << entries[i].name;
        }
    };
    expectFolder (35, 5);
    EXPECT_EQ (entries[41].name, ParameterIds::setupFileName);
    EXPECT_EQ (entries[42].name, ParameterIds::exportSettingsFileName);
    expectFolder (43, 50);
}

TEST (EmbeddedArchive, TextFilesAreUtf8WithCrLfLineEnds)
{
    const auto archive = FactoryArchive::embedded();
    // The stream does not copy the bytes, and the zip reads through the stream, so both must
    // outlive it.
    juce::MemoryInputStream stream (archive.data, archive.size, false);
    juce::ZipFile zip (stream);
    ASSERT_EQ (zip.getNumEntries(), 94);

    for (int i = 0; i < zip.getNumEntries(); ++i)
    {
        const auto name = zip.getEntry (i)->filename;
        if (name.endsWithChar ('/'))
            continue;

        // The caller owns the stream that is created for an entry.
        std::unique_ptr<juce::InputStream> in (zip.createStreamForEntry (i));
        juce::MemoryBlock bytes;
        in->readIntoMemoryBlock (bytes);
        const auto* text = static_cast<const char*> (bytes.getData());
        const auto size = bytes.getSize();

        EXPECT_TRUE (juce::CharPointer_UTF8::isValidString (text, static_cast<int> (size))) << name;
        for (size_t k = 0; k < size; ++k)
        {
            // Both conditions are written as "not this character, or its partner is there". The
            // position checks keep the look at the neighbour inside the text, so a line feed as
            // the first byte and a carriage return as the last one both fail.
            const bool lineFeedAfterCarriageReturn = text[k] != '\n' || (k > 0 && text[k - 1] == '\r');
            const bool carriageReturnBeforeLineFeed = text[k] != '\r' || (k + 1 < size && text[k + 1] == '\n');
            // Ends the test at the first wrong byte; going on could report one for every line of
            // the file.
            ASSERT_TRUE (lineFeedAfterCarriageReturn && carriageReturnBeforeLineFeed) << name << " byte " << k;
        }

        // Preset files end their last line too; the setup file and the export settings do not.
        const bool endsWithLineEnd = size >= 2 && text[size - 2] == '\r' && text[size - 1] == '\n';
        // Comparing the two for equality checks both directions: a preset without a final line end
        // fails, and so does another file with one.
        EXPECT_EQ (endsWithLineEnd, name.endsWith (ParameterIds::presetExtension)) << name;
    }
}
} // namespace
