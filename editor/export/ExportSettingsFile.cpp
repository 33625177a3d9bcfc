#include "editor/export/ExportSettingsFile.h"

#include "library/BoundedFileRead.h"
#include "params/ParameterIds.h"
#include "state/StateXml.h"

#include <algorithm>
#include <limits>

namespace
{
const char* const rootTag = "Vetra3ExportSettings";
const char* const comboTag = "combo";
const char* const indexAttribute = "index";
const char* const pathAttribute = "path";
const char* const pedalLocationTag = "pedalLocation";

// Saved paths separate folder and name with a forward slash on every system.
const char* const presetPathSeparator = "/";

bool isBlank (juce::juce_wchar c)
{
    return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r';
}
} // namespace

namespace ExportSettingsFile
{
juce::File location (const juce::String& dataFolder)
{
    // Before the data folder is known there is no place for the file (not the file system's root).
    if (! juce::File::isAbsolutePath (dataFolder))
        return {};
    return juce::File (dataFolder + ParameterIds::pathSeparator + ParameterIds::exportSettingsFileName);
}

int32_t readIndex (const juce::String& text)
{
    auto p = text.getCharPointer();
    while (isBlank (*p))
        ++p;

    const bool negative = *p == '-';
    if (*p == '-' || *p == '+')
        ++p;

    // Accumulates towards the sign's own limit, so the lowest 32-bit value reads exactly.
    constexpr int64_t limit = int64_t { std::numeric_limits<int32_t>::max() } + 1;
    int64_t magnitude = 0;
    for (auto c = *p; c >= '0' && c <= '9'; c = *++p)
        magnitude = std::min (limit, magnitude * 10 + (c - '0'));

    if (negative)
        return static_cast<int32_t> (-magnitude);
    return static_cast<int32_t> (std::min (magnitude, limit - 1));
}

std::pair<juce::String, juce::String> splitPresetPath (const juce::String& path)
{
    const auto separator = path.indexOf (presetPathSeparator);
    if (separator < 0)
        return { path, path };
    return { path.substring (0, separator), path.substring (separator + 1) };
}

juce::String presetPath (const juce::String& folder, const juce::String& name)
{
    return name.isEmpty() ? juce::String() : folder + presetPathSeparator + name;
}

std::optional<Contents> read (const juce::File& file)
{
    juce::MemoryBlock text;
    if (! BoundedFileRead::readDataFile (file, text))
        return std::nullopt;
    const auto root = readXmlText (text);
    if (root == nullptr || ! root->getTagName().equalsIgnoreCase (rootTag))
        return std::nullopt;

    Contents contents;
    for (const auto* child : root->getChildIterator())
    {
        if (child->getTagName().equalsIgnoreCase (comboTag))
        {
            const auto slot = readIndex (child->getStringAttribute (indexAttribute));
            if (slot < 0 || slot >= ExportSlots::slotCount)
                continue;

            auto path = child->getStringAttribute (pathAttribute);
            // A slot saved without a choice comes back with the default preset.
            if (path.isEmpty())
                path = ParameterIds::factoryFolderName + presetPathSeparator + ParameterIds::defaultPresetName;
            const auto [folder, name] = splitPresetPath (path);
            contents.choices.push_back ({ slot, folder, name });
        }
        else if (child->getTagName().equalsIgnoreCase (pedalLocationTag))
        {
            contents.pedalLocation = child->getStringAttribute (pathAttribute);
        }
    }
    return contents;
}

juce::XmlElement createDocument (const SlotPaths& paths, const juce::String& pedalPath)
{
    juce::XmlElement root (rootTag);
    for (size_t slot = 0; slot < paths.size(); ++slot)
    {
        auto* combo = root.createNewChildElement (comboTag);
        combo->setAttribute (indexAttribute, static_cast<int> (slot));
        combo->setAttribute (pathAttribute, paths[slot]);
    }
    root.createNewChildElement (pedalLocationTag)->setAttribute (pathAttribute, pedalPath);
    return root;
}

bool write (const juce::File& file, const SlotPaths& paths, const juce::String& pedalPath)
{
    // The framework writes beside the file and then replaces it; a folder in the file's place is
    // the user's and is never replaced.
    if (file == juce::File() || file.isDirectory())
        return false;
    return createDocument (paths, pedalPath).writeTo (file);
}

ExportedFile writeKeepingEarlier (const juce::File& file, const SlotPaths& paths, const juce::String& pedalPath)
{
    return PedalExport::writeWhole (file, createDocument (paths, pedalPath).toString().toStdString());
}
} // namespace ExportSettingsFile
