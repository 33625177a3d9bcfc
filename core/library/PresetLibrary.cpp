/*
 * Sets up the per-user data folder from the embedded archive, then lists and reads the presets in
 * it. prepareUserDataFolder fills in the three path members; the folder scan, the algorithm lookup
 * and the unpacking helpers build on dataFolder, so it has to run first. The static functions work
 * from the path they are given and touch no member. A preset's bytes pass through the bounded read
 * and the state XML reader before the algorithm is looked up, and a file or root refused on the
 * way gives algorithm 0.
 */
#include "library/PresetLibrary.h"

#include "library/BoundedFileRead.h"
#include "library/FactoryArchive.h"
#include "library/LibraryNames.h"
#include "params/ParameterIds.h"
#include "platform/Platform.h"
#include "state/StateAttributes.h"
#include "state/StateXml.h"

#include <cmath>
#include <limits>

namespace
{
juce::String joined (const juce::String& path, const juce::String& name)
{
    return path + ParameterIds::pathSeparator + name;
}

// A value that no int32 can hold gives 0 like a missing one, instead of an undefined conversion.
int32_t truncatedAlgorithmIndex (float value)
{
    const auto truncated = std::trunc (value);
    // The negated minimum is 2147483648, which a float holds exactly, while the int32 maximum
    // would be rounded up to it; hence the >= test. The largest float below it, 2147483520, still
    // converts. Not-a-number needs the isfinite test, since neither comparison would catch it.
    if (! std::isfinite (truncated)
        || truncated < static_cast<float> (std::numeric_limits<int32_t>::min())
        || truncated >= -static_cast<float> (std::numeric_limits<int32_t>::min()))
        return 0;
    return static_cast<int32_t> (truncated);
}
} // namespace

void PresetLibrary::prepareUserDataFolder()
{
    const auto folder = Platform::userApplicationDataFolder().getChildFile (LibraryNames::dataFolderName);
    if (! folder.isDirectory())
        folder.createDirectory();

    // Set before anything is unpacked, because archiveTarget and the paths joined below read it.
    dataFolder = folder.getFullPathName();

    if (! juce::File (joined (dataFolder, ParameterIds::setupFileName)).existsAsFile())
        extractEntry();

    userFolder = joined (dataFolder, ParameterIds::userFolderName);
    if (! juce::File (userFolder).isDirectory())
        juce::File (userFolder).createDirectory();

    factoryFolder = joined (dataFolder, ParameterIds::factoryFolderName);
    const juce::File factory (factoryFolder);
    // An existing folder gets back at most its default preset, so other factory presets the user
    // deleted stay deleted. Only a missing folder brings in the whole archive.
    if (factory.isDirectory())
    {
        if (! juce::File (joined (factoryFolder, ParameterIds::defaultPresetName + ParameterIds::presetExtension)).existsAsFile())
            extractFolderEntry();
    }
    else
    {
        // Unpacking here fills in what is missing but never replaces a file the user may have
        // edited (the setup file, the export settings, presets of the other folders).
        factory.createDirectory();
        FactoryArchive::extractAll (FactoryArchive::embedded(), archiveTarget(), FactoryArchive::ExistingFiles::keep);
    }
}

juce::File PresetLibrary::archiveTarget() const
{
    return juce::File (dataFolder + ParameterIds::pathSeparator);
}

void PresetLibrary::extractAll()
{
    FactoryArchive::extractAll (FactoryArchive::embedded(), archiveTarget(), FactoryArchive::ExistingFiles::replace);
}

void PresetLibrary::extractEntry()
{
    FactoryArchive::extractEntry (FactoryArchive::embedded(), ParameterIds::setupFileName, archiveTarget());
}

void PresetLibrary::extractFolderEntry()
{
    // Not built with joined, which uses the platform's separator: the lookup needs the zip's own
    // spelling, "Factory/Default.VetraPreset".
    const auto entryName = ParameterIds::factoryFolderName + LibraryNames::archiveSeparator
                           + ParameterIds::defaultPresetName + ParameterIds::presetExtension;
    FactoryArchive::extractEntry (FactoryArchive::embedded(), entryName, archiveTarget());
}

int32_t PresetLibrary::readPresetAlgorithm (const juce::String& presetName, const juce::String& folderName) const
{
    const juce::File file (joined (joined (dataFolder, folderName), presetName + ParameterIds::presetExtension));
    const auto text = readPresetFile (file);
    if (! text.has_value())
        return 0;

    // The framework's XML reader hangs or crashes on some texts a damaged or hostile file can hold;
    // the state reader turns those away.
    const auto root = readXmlText (*text);
    if (root == nullptr || ! root->getTagName().equalsIgnoreCase (ParameterIds::stateType))
        return 0;

    for (const auto* child : root->getChildIterator())
    {
        if (! child->getTagName().equalsIgnoreCase (LibraryNames::parameterTag)
            || child->getStringAttribute (LibraryNames::parameterIdAttribute) != ParameterIds::algocombo)
            continue;

        // The first matching child decides, and later duplicates are not looked at. The fraction
        // is dropped toward zero: 7.9 gives 7.
        const auto value = StateAttributes::readNumber (child->getStringAttribute (LibraryNames::parameterValueAttribute));
        return truncatedAlgorithmIndex (static_cast<float> (value));
    }
    return 0;
}

void PresetLibrary::scanPresetFolders (std::vector<PresetFolderRecord>& folders) const
{
    juce::StringArray names;
    for (const auto& folder : juce::File (dataFolder).findChildFiles (juce::File::findDirectories, false, LibraryNames::anyName))
    {
        const auto path = folder.getFullPathName();
        names.add (path.substring (path.lastIndexOf (ParameterIds::pathSeparator) + 1));
    }
    // Sorting comes before numbering, so identifiers follow this order: with "Bass" and "Factory"
    // the blocks start at 1000000 and 2000000, and a new folder "Ambient" would move both up by
    // one block. A menu identifier therefore belongs to the scan that produced it.
    names.sort (true);

    folders.clear();
    // Added whether or not the folder was found on disk; the loop below skips the same name so
    // that it gets no second record.
    folders.push_back ({ PresetMenuIds::userBase, ParameterIds::userFolderName, {} });

    // Beyond this many folders a block's first identifier would not fit in an int32.
    constexpr int32_t maxFolders = std::numeric_limits<int32_t>::max() / PresetMenuIds::blockSize;

    int32_t k = 1;
    for (const auto& name : names)
    {
        if (name == ParameterIds::userFolderName)
            continue;
        // The limit is 2147483647 / 1000000 = 2147, so the last block starts at 2147000000;
        // folders sorted after that one are left out.
        if (k > maxFolders)
            break;
        folders.push_back ({ PresetMenuIds::blockSize * k, name, {} });
        ++k;
    }
}

juce::String PresetLibrary::presetNameFromPath (const juce::String& path)
{
    // Without a separator lastIndexOf gives -1, so the name starts at 0. "Pad.v2.VetraPreset"
    // becomes "Pad.v2", since only the last dot counts. A dot in a folder's name lies before the
    // start and is ignored.
    const auto start = path.lastIndexOf (ParameterIds::pathSeparator) + 1;
    const auto dot = path.lastIndexOfChar ('.');
    return dot > start ? path.substring (start, dot) : path.substring (start);
}

juce::StringArray PresetLibrary::listPresetNames (const juce::String& folderPath)
{
    juce::StringArray names;
    if (folderPath.isEmpty())
        return names;

    for (const auto& file : juce::File (folderPath).findChildFiles (juce::File::findFiles, false,
                                                                   LibraryNames::anyName + ParameterIds::presetExtension))
    {
        names.add (presetNameFromPath (file.getFullPathName()));
    }
    names.sort (true);
    return names;
}

std::optional<juce::MemoryBlock> PresetLibrary::readPresetFile (const juce::File& file)
{
    juce::MemoryBlock bytes;
    if (! BoundedFileRead::readDataFile (file, bytes))
        return std::nullopt;
    return bytes;
}
