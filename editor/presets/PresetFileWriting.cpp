#include "editor/presets/PresetFileWriting.h"

#include "params/ParameterIds.h"

juce::File PresetFileWriting::withPresetExtension (const juce::File& chosen)
{
    const auto name = chosen.getFileName();
    const auto& extension = ParameterIds::presetExtension;
    const bool hasExtension = juce::File::areFileNamesCaseSensitive() ? name.endsWith (extension)
                                                                      : name.endsWithIgnoreCase (extension);
    return hasExtension ? chosen : chosen.getSiblingFile (name + extension);
}

bool PresetFileWriting::replaceWithText (const juce::File& target, const juce::String& text)
{
    if (target.isDirectory())
        return false;

    // Hidden and without the preset extension, so an interrupted save leaves no entry in the menu;
    // a short fixed name, so any name the target may have still leaves room for it.
    const auto temporary = target.getSiblingFile (".vetra-saving.tmp").getNonexistentSibling (false);
    const auto size = text.getNumBytesAsUTF8();
    bool written = false;
    {
        juce::FileOutputStream out (temporary);
        if (out.openedOk())
        {
            written = out.write (text.toRawUTF8(), size);
            out.flush();
            written = written && out.getStatus().wasOk();
        }
    }
    // The stream takes a write the disk cut short for a success; the file's size tells.
    written = written && temporary.getSize() == static_cast<juce::int64> (size);

    // Replacing renames the new file over the old one; where that fails the old file stays.
    if (written && temporary.replaceFileIn (target))
        return true;

    temporary.deleteFile();
    return false;
}
