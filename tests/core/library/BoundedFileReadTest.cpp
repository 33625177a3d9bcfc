/*
 * Checks that a data file is read only when it is a regular file within a size bound, and that
 * anything else is refused without hanging. The first test gives BoundedFileRead::readDataFile a
 * table of places. The others put a pipe or a link to an endless device where a file is expected,
 * and reach it by that same call, by creating the processor and through the preset library. There
 * the call runs in a scope of its own with a Watchdog, which aborts the program if the scope is
 * not left within 60 seconds.
 */
#include "TemporaryHome.h"

#include "library/BoundedFileRead.h"
#include "library/PresetLibrary.h"
#include "params/ParameterIds.h"
#include "processor/AfxProcessor.h"

#include <gtest/gtest.h>

#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace
{
using TestPlatform::NotAFile;

// Ends the test program when the work it watches has not returned long after it should have: a
// reader that blocks or never ends would otherwise hang the run instead of failing it.
class Watchdog
{
public:
    explicit Watchdog (std::string whatIn)
        : what (std::move (whatIn)), thread ([this]
                                             {
                                                 // The wait tests the flag before it sleeps, so work
                                                 // that ends before this thread gets here is noticed
                                                 // too.
                                                 std::unique_lock<std::mutex> lock (mutex);
                                                 // Returns the value of the predicate: true once done
                                                 // is set, false only when 60 seconds have passed
                                                 // with it still unset. A spurious wake-up just goes
                                                 // back to waiting.
                                                 if (! finished.wait_for (lock, std::chrono::seconds (60), [this] { return done; }))
                                                 {
                                                     std::fprintf (stderr, "%s never returned\n", what.c_str());
                                                     // A thread stuck in a read cannot be stopped from
                                                     // here, so the whole process has to end.
                                                     std::abort();
                                                 }
                                             })
    {
    }

    ~Watchdog()
    {
        {
            // Setting the flag under the mutex keeps it from falling between the thread's test and
            // its sleep, where the notification would be lost. The inner scope gives the mutex
            // back before the thread is woken.
            const std::lock_guard<std::mutex> lock (mutex);
            done = true;
        }
        finished.notify_all();
        // The thread uses the members, so it must end before they are destroyed. Destroying a
        // std::thread that is still joinable would also terminate the program.
        thread.join();
    }

private:
    const std::string what;
    std::mutex mutex;
    std::condition_variable finished;
    bool done = false;
    // Must stay the last member: members are initialised in the order of declaration, and the
    // thread uses all the others as soon as it starts.
    std::thread thread;
};

struct NotAFileCase
{
    const char* what;
    NotAFile kind;
};

// The order matters where a kind cannot be made: GTEST_SKIP leaves the test at once, so the kinds
// after it are not tried.
const NotAFileCase notFiles[] = {
    { "a pipe nobody writes to", NotAFile::pipe },
    { "a link to a device of endless zeros", NotAFile::linkToZeros },
    { "a link to a device of endless random bytes", NotAFile::linkToRandomBytes },
};

juce::String text (const juce::MemoryBlock& block) { return block.toString(); }

// Compares bytes rather than values, so 0.0 and -0.0 count as different. Only the AlgoValues part
// of the records passed in is looked at.
bool sameNumbers (const AlgoValues& a, const AlgoValues& b) { return std::memcmp (&a, &b, sizeof (AlgoValues)) == 0; }

// An entry that changes record 0 when the file is read, then lines that only make the file longer.
std::string setupText (std::size_t atLeastBytes)
{
    std::string text = "#PATCH 0\n#IN_GAIN 0.125\n";
    const std::string filler = "; a comment line that the reader skips\n";
    // Adds whole lines, so the result can be longer than asked by less than one line. The entry
    // has 24 bytes and the filler 39: for 60000 bytes, 1538 filler lines give 60006.
    while (text.size() < atLeastBytes)
        text += filler;
    return text;
}
} // namespace

TEST (BoundedFileRead, ReadsRegularFilesUpToTheBoundOnly)
{
    TemporaryHome home;
    const auto folder = home.folder;
    // Passed explicitly to keep the files tiny. The next test leaves the argument out and so uses
    // the default bound.
    constexpr std::size_t bound = 16;

    const auto write = [&] (const char* name, const std::string& content)
    {
        const auto file = folder.getChildFile (name);
        // EXPECT and not ASSERT, because ASSERT returns without a value and this lambda returns
        // the file.
        EXPECT_TRUE (file.replaceWithData (content.data(), content.size()));
        return file;
    };
    const auto regular = write ("regular", "#PATCH 3");
    const auto atBound = write ("at-bound", std::string (bound, 'x'));
    const auto overBound = write ("over-bound", std::string (bound + 1, 'x'));
    const auto empty = folder.getChildFile ("empty");
    ASSERT_TRUE (empty.create().wasOk());
    const auto subfolder = folder.getChildFile ("subfolder");
    ASSERT_TRUE (subfolder.createDirectory().wasOk());
    // Windows gives links to administrators only; where none can be made, that case is left out.
    const auto link = folder.getChildFile ("link");
    // The file is the target and the argument is the link to create; false means that nothing
    // already there is overwritten.
    const auto linkMade = regular.createSymbolicLink (link, false);

    struct Case
    {
        const char* what;
        juce::File file;
        bool read;
        const char* content;
    };
    std::vector<Case> cases {
        { "a regular file", regular, true, "#PATCH 3" },
        { "an empty file", empty, true, "" },
        { "a file of exactly the bound", atBound, true, "xxxxxxxxxxxxxxxx" },
        { "a file one byte over the bound", overBound, false, "" },
        { "a missing file", folder.getChildFile ("missing"), false, "" },
        { "a folder", subfolder, false, "" },
    };
    if (linkMade)
        cases.push_back ({ "a link to a regular file", link, true, "#PATCH 3" });
    for (const auto& c : cases)
    {
        // The block starts with nine old bytes. A refusal has to clear them, since the expected
        // content is then empty, and a successful read has to replace them rather than append.
        juce::MemoryBlock contents ("left over", 9);
        EXPECT_EQ (BoundedFileRead::readDataFile (c.file, contents, bound), c.read) << c.what;
        EXPECT_EQ (text (contents), c.content) << c.what;
    }
}

TEST (BoundedFileRead, RefusesWhatIsNotARegularFileWithoutWaiting)
{
    TemporaryHome home;
    for (const auto& c : notFiles)
    {
        // Each kind is made under the same name, so the deletion at the end of the pass must
        // succeed before the next one can be made.
        const auto place = home.folder.getChildFile ("not-a-file");
        if (! TestPlatform::makeNotAFile (c.kind, place))
            GTEST_SKIP() << "this system cannot make " << c.what;

        juce::MemoryBlock contents;
        {
            const Watchdog watchdog (std::string ("reading ") + c.what);
            EXPECT_FALSE (BoundedFileRead::readDataFile (place, contents)) << c.what;
        }
        EXPECT_EQ (contents.getSize(), 0u) << c.what;
        EXPECT_TRUE (place.deleteFile()) << c.what;
    }
}

// A host's plug-in scan creates the processor, which reads the setup file: whatever stands in its
// place, creation returns with every record at its defaults.
TEST (BoundedFileRead, ProcessorCreationKeepsTheDefaultsForASetupFileThatIsNoFile)
{
    TemporaryHome home;
    PresetLibrary library;
    library.prepareUserDataFolder();
    // The path can be formed only after the preparation above, which sets dataFolder.
    const auto setupFile = juce::File (library.dataFolder).getChildFile (ParameterIds::setupFileName);
    const AlgoData defaults;

    const auto createAndCheck = [&] (const std::string& what, bool expectDefaults)
    {
        // Declared outside the inner scope, so that the watchdog times the creation alone and the
        // processor is still there for the checks.
        std::unique_ptr<AfxProcessor> processor;
        {
            const Watchdog watchdog ("creating the processor with " + what);
            processor = std::make_unique<AfxProcessor>();
        }
        const auto& records = processor->manager.algorithmTable.records;
        // Only record 0 may differ, as it is the one the written entry names. The other records
        // must keep their defaults in every case.
        EXPECT_EQ (sameNumbers (records[0], defaults), expectDefaults) << what;
        for (std::size_t i = 1; i < records.size(); ++i)
            EXPECT_TRUE (sameNumbers (records[i], defaults)) << what << ", record " << i;
    };

    for (const auto& c : notFiles)
    {
        // The preparation has already put a setup file here, and later passes find the previous
        // pipe or link, so the name has to be freed first.
        ASSERT_TRUE (setupFile.deleteFile());
        if (! TestPlatform::makeNotAFile (c.kind, setupFile))
            GTEST_SKIP() << "this system cannot make " << c.what;
        createAndCheck (c.what, true);
    }

    // The same entry in a file of an ordinary size is read, so the defaults above are a refusal.
    struct SizeCase
    {
        const char* what;
        std::size_t bytes;
        bool expectDefaults;
    };
    const SizeCase sizes[] = {
        { "a setup file of ordinary size", 60000, false },
        { "a setup file over the size bound", BoundedFileRead::largestDataFile + 1, true },
    };
    for (const auto& s : sizes)
    {
        ASSERT_TRUE (setupFile.deleteFile());
        const auto content = setupText (s.bytes);
        ASSERT_TRUE (setupFile.replaceWithData (content.data(), content.size()));
        createAndCheck (s.what, s.expectDefaults);
    }
}

TEST (BoundedFileRead, PresetThatIsNoFileGivesTheFirstAlgorithm)
{
    TemporaryHome home;
    PresetLibrary library;
    library.prepareUserDataFolder();
    const auto preset = juce::File (library.userFolder).getChildFile ("Hostile" + ParameterIds::presetExtension);

    for (const auto& c : notFiles)
    {
        if (! TestPlatform::makeNotAFile (c.kind, preset))
            GTEST_SKIP() << "this system cannot make " << c.what;
        {
            const Watchdog watchdog (std::string ("reading the algorithm of ") + c.what);
            // The preset is named without its extension, together with its folder. A refused file
            // gives 0, which is also a valid algorithm number, and not an error value.
            EXPECT_EQ (library.readPresetAlgorithm ("Hostile", ParameterIds::userFolderName), 0) << c.what;
        }
        EXPECT_TRUE (preset.deleteFile()) << c.what;
    }
}
