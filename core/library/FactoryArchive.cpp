/*
 * Unpacks entries of an in-memory zip below a target folder, resolving each entry's path against
 * that folder before writing it. Both extractors run the same check; the full one skips a refused
 * entry and carries on, but ends at the first failed write.
 */
#include "library/FactoryArchive.h"

#include "VetraResources.h"

namespace
{
// Unpacking must never reach outside the target folder, whatever names an archive holds.
bool staysInside (const juce::ZipFile::ZipEntry& entry, const juce::File& targetFolder)
{
   #if JUCE_WINDOWS
    const auto path = entry.filename;
   #else
    // JUCE turns backslashes into slashes when it unpacks off Windows, so the check must see the
    // same path: "..\x" is judged as "../x".
    const auto path = entry.filename.replaceCharacter ('\\', '/');
   #endif
    return targetFolder.getChildFile (path).isAChildOf (targetFolder);
}
} // namespace

namespace FactoryArchive
{
Bytes embedded() noexcept
{
    return { VetraResources::factory_zip, static_cast<size_t> (VetraResources::factory_zipSize) };
}

void extractAll (Bytes archive, const juce::File& targetFolder, ExistingFiles existingFiles)
{
    // The false makes the stream read the caller's memory without copying it, so those bytes must
    // stay valid throughout.
    juce::MemoryInputStream stream (archive.data, archive.size, false);
    juce::ZipFile zip (stream);

    for (int i = 0; i < zip.getNumEntries(); ++i)
    {
        if (! staysInside (*zip.getEntry (i), targetFolder))
            continue;

        if (zip.uncompressEntry (i, targetFolder, existingFiles == ExistingFiles::replace).failed())
            return;
    }
}

void extractEntry (Bytes archive, const juce::String& entryName, const juce::File& targetFolder)
{
    juce::MemoryInputStream stream (archive.data, archive.size, false);
    juce::ZipFile zip (stream);

    const auto index = zip.getIndexOfFileName (entryName, false);
    if (index < 0 || ! staysInside (*zip.getEntry (index), targetFolder))
        return;

    zip.uncompressEntry (index, targetFolder, false);
}
} // namespace FactoryArchive
