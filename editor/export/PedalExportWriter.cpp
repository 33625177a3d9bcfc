#include "editor/export/PedalExportWriter.h"

#include "algorithms/AlgorithmTable.h"
#include "editor/export/KnobKeys.h"
#include "library/BoundedFileRead.h"
#include "params/ParameterIds.h"
#include "platform/Platform.h"
#include "state/StateAttributes.h"
#include "state/StateNames.h"
#include "state/StateXml.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>
#include <optional>

namespace
{
const char* const headerStart = "// Vetra III plugin export  ";
const char* const bypassVolumeLine = "#VCA_BP_VOLUME - 0.00975; BYPASS VOLUME DON'T TOUCH THIS!\n";
const char* const backupExtension = ".BAK";

// A preset without a clock element taps once a second.
constexpr double tapRateWithoutClock = 1.0;
constexpr double secondsPerMinute = 60.0;

juce::String joined (const juce::String& path, const juce::String& name)
{
    return path + ParameterIds::pathSeparator + name;
}

std::unique_ptr<juce::XmlElement> readPreset (const juce::File& file)
{
    juce::MemoryBlock text;
    if (! BoundedFileRead::readDataFile (file, text))
        return {};
    auto root = readXmlText (text);
    if (root == nullptr || ! root->getTagName().equalsIgnoreCase (ParameterIds::stateType))
        return {};
    return root;
}

// The plain value as the knob conversions take it: single precision, held to its range. Nothing
// for a value that is no finite number: as when the preset is loaded, such an entry counts as
// absent, and an earlier one for the same knob stands.
std::optional<float> presetValue (const juce::String& text)
{
    const double value = StateAttributes::readNumber (text);
    if (! std::isfinite (value))
        return std::nullopt;
    constexpr double largest = static_cast<double> (std::numeric_limits<float>::max());
    return static_cast<float> (juce::jlimit (-largest, largest, value));
}

bool writeText (const juce::File& file, const std::string& text, juce::String& problem)
{
    juce::FileOutputStream out (file);
    if (! out.openedOk())
    {
        problem = "it could not be created (" + out.getStatus().getErrorMessage() + ")";
        return false;
    }
    const bool wrote = out.write (text.data(), text.size());
    out.flush();
    if (! wrote || out.getStatus().failed())
    {
        problem = "it could not be written whole (" + out.getStatus().getErrorMessage() + ")";
        return false;
    }
    return true;
}
} // namespace

// The file is written beside its place first and only then takes it, so a write that stops
// halfway (a full card, a card pulled out) never leaves half a file where the earlier one was.
ExportedFile PedalExport::writeWhole (const juce::File& target, const std::string& text)
{
    ExportedFile outcome;
    outcome.file = target;
    outcome.backup = backupOf (target);

    const auto folder = target.getParentDirectory();
    if (! folder.isDirectory())
    {
        outcome.problem = folder.existsAsFile() ? "a file " + folder.getFileName() + " stands where its folder goes"
                                                : "its folder " + folder.getFullPathName() + " could not be found or made";
        return outcome;
    }

    // A folder where the file goes is the user's: the system's replace would take it away on some
    // systems and refuse on others, so it is never tried.
    if (target.isDirectory())
    {
        outcome.problem = "the new file could not take its place: a folder " + target.getFileName() + " stands there";
        return outcome;
    }

    const juce::TemporaryFile temporary (target);
    if (! writeText (temporary.getFile(), text, outcome.problem))
        return outcome;

    if (target.existsAsFile())
    {
        // Only an empty folder in the backup's way is removed; a folder with contents is the user's.
        if (outcome.backup.isDirectory() && ! outcome.backup.deleteFile())
        {
            outcome.problem = "a folder " + outcome.backup.getFileName() + " stands where its backup goes";
            outcome.backupFailed = true;
            return outcome;
        }
        if (! target.replaceFileIn (outcome.backup))
        {
            outcome.problem = "the earlier file could not be moved to " + outcome.backup.getFileName()
                              + ", so it was left as it was";
            outcome.backupFailed = true;
            return outcome;
        }
        outcome.backedUp = true;
    }

    if (! temporary.getFile().replaceFileIn (target))
    {
        outcome.problem = "the new file could not take its place";
        // The earlier file goes back where it was; its backup stays too.
        if (outcome.backedUp && outcome.backup.copyFileTo (target))
            outcome.backedUp = false;
        return outcome;
    }

    outcome.written = true;
    return outcome;
}

namespace
{
juce::String describeFile (const ExportedFile& file)
{
    if (file.written)
        return "Written: " + file.file.getFullPathName()
               + (file.backedUp ? " (the earlier one kept as " + file.backup.getFileName() + ")" : juce::String());
    return "Not written: " + file.file.getFullPathName() + ": " + file.problem + ".";
}
} // namespace

namespace PedalExport
{
juce::File setupFileIn (const juce::String& pedalPath)
{
    return juce::File (joined (joined (pedalPath, ParameterIds::setupFolderName), ParameterIds::setupFileName));
}

juce::File knobFileIn (const juce::String& pedalPath)
{
    return juce::File (joined (pedalPath, ParameterIds::knobsFileName));
}

juce::File backupOf (const juce::File& file)
{
    return juce::File (joined (file.getParentDirectory().getFullPathName(), file.getFileNameWithoutExtension() + backupExtension));
}

int32_t pedalAlgorithm (int32_t algorithm) noexcept
{
    return algorithm >= 0 && algorithm < AlgorithmTable::recordCount ? algorithm : 0;
}

ExportSlotEntry& entryOf (int32_t slot, ExportSlotMap& exportSlots, ExportSlotMap& userSlots)
{
    auto& slots = ExportSlots::isUserSlot (slot) ? userSlots : exportSlots;
    return slots[slot];
}

std::string createSlotBlock (int32_t slot, const ExportSlotEntry& entry, const PatchOfAlgorithm& patchOfAlgorithm,
                             const juce::String& dataFolder, double hostTempo)
{
    if (entry.name.isEmpty())
        return {};
    const auto presetFile = joined (joined (dataFolder, entry.folder), entry.name + ParameterIds::presetExtension);
    if (! juce::File::isAbsolutePath (presetFile))
        return {};
    const auto root = readPreset (juce::File (presetFile));
    if (root == nullptr)
        return {};

    const auto& keys = KnobKeys::table();
    std::array<std::optional<float>, KnobKeys::keyCount> values;
    double tapRate = tapRateWithoutClock;

    for (const auto* child : root->getChildIterator())
    {
        if (child->getTagName().equalsIgnoreCase (StateNames::parameterTag.toString()))
        {
            if (const auto* key = KnobKeys::find (child->getStringAttribute (StateNames::parameterId)))
                if (const auto value = presetValue (child->getStringAttribute (StateNames::parameterValue)))
                    values[static_cast<size_t> (key - keys.data())] = value;
        }
        else if (child->getTagName().equalsIgnoreCase (StateNames::clockTag.toString()))
        {
            tapRate = StateAttributes::readNumber (child->getStringAttribute (StateNames::tapRate));
        }
    }

    const auto patch = patchOfAlgorithm.find (pedalAlgorithm (entry.algorithm));
    std::string block = "//  " + joined (entry.folder, entry.name + ParameterIds::presetExtension).toStdString() + "\n";
    block += "#Slot \t\t" + std::to_string (slot) + "\n";
    block += "#Algorithm \t" + std::to_string (patch != patchOfAlgorithm.end() ? patch->second : 0) + "\n";

    for (size_t i = 0; i < keys.size(); ++i)
    {
        if (! values[i].has_value())
            continue;
        const auto& key = keys[i];
        block += key.pedalKey + KnobKeys::tabsAfter (key.pedalKey) + std::to_string (KnobKeys::writtenValue (key.conversion, *values[i])) + "\n";
        if (key.conversion == KnobKeys::Conversion::clockSource && KnobKeys::followsHostTempo (*values[i]))
            tapRate = hostTempo / secondsPerMinute;
    }

    block += "#TapTempo\t" + std::to_string (KnobKeys::beatLengthInSamples (tapRate)) + "\n";
    block += "#PotCtrl4\t0\n";
    block += "#SwBeatAlt\t0\n";
    block += "\n\n";
    return block;
}

std::string headerLines (std::time_t time)
{
    // asctime's text ends with its own line feed; one more leaves an empty line.
    return headerStart + Platform::localTimeText (time) + "\n";
}

PedalExportResult exportToPedal (const PedalExportRequest& request, ExportSlotMap& exportSlots, ExportSlotMap& userSlots)
{
    PedalExportResult result;
    result.pedalPath = request.pedalPath;
    result.pedalPathChosen = request.pedalPath.isNotEmpty();
    // A location that is not there (a card taken out, a relative path from a hand-edited settings
    // file) names no folder of the pedal: nothing is written, not even a new folder in its place.
    result.pedalFolderFound = result.pedalPathChosen && juce::File::isAbsolutePath (request.pedalPath)
                              && juce::File (request.pedalPath).isDirectory();
    if (! result.pedalFolderFound || request.algorithmTable == nullptr)
        return result;

    const auto setupFile = setupFileIn (request.pedalPath);
    const auto knobFile = knobFileIn (request.pedalPath);

    PatchOfAlgorithm patchOfAlgorithm;
    std::string setupText;
    for (int32_t slot = 0; slot < ExportSlots::firstUserSlot; ++slot)
    {
        const auto& entry = entryOf (slot, exportSlots, userSlots);
        const auto algorithm = pedalAlgorithm (entry.algorithm);
        if (algorithm != entry.algorithm)
            result.slotsWithUnknownAlgorithm.push_back (slot);
        patchOfAlgorithm[algorithm] = slot;
        setupText += request.algorithmTable->writeSetupRecord (algorithm, slot);
    }
    // The pedal's reader takes a comma for the end of a value.
    std::replace (setupText.begin(), setupText.end(), ',', '.');

    std::string knobText;
    for (int32_t slot = 0; slot < ExportSlots::slotCount; ++slot)
    {
        const auto& entry = entryOf (slot, exportSlots, userSlots);
        if (ExportSlots::isUserSlot (slot) && entry.name.isNotEmpty() && pedalAlgorithm (entry.algorithm) != entry.algorithm)
            result.slotsWithUnknownAlgorithm.push_back (slot);
        knobText += createSlotBlock (slot, entry, patchOfAlgorithm, request.dataFolder, request.hostTempo);
    }

    const auto header = headerLines (request.time);

    // A failure of one file leaves the other to be written all the same, and is reported.
    const auto setupFolder = setupFile.getParentDirectory();
    if (! setupFolder.isDirectory())
        setupFolder.createDirectory();
    result.setupFile = writeWhole (setupFile, header + bypassVolumeLine + setupText);
    if (request.afterFileWritten)
        request.afterFileWritten (setupFile);

    result.knobFile = writeWhole (knobFile, header + knobText);
    if (request.afterFileWritten)
        request.afterFileWritten (knobFile);

    return result;
}
} // namespace PedalExport

juce::String PedalExportResult::describe() const
{
    if (! pedalPathChosen)
        return "Nothing exported: no pedal folder is set. Choose it with \"Set Path To Vetra III\".";
    if (! pedalFolderFound)
        return "Nothing exported: the pedal folder " + pedalPath + " cannot be found. Is the pedal connected?";

    juce::String text = succeeded() ? "Export done." : "Export failed.";
    text << "\n" << describeFile (setupFile) << "\n" << describeFile (knobFile);

    if (! slotsWithUnknownAlgorithm.empty())
    {
        juce::StringArray names;
        for (const auto slot : slotsWithUnknownAlgorithm)
            names.add (ExportSlots::slotName (slot));
        text << "\n" << names.joinIntoString (", ")
             << ": the preset names an algorithm the pedal does not have; the first algorithm was used.";
    }
    return text;
}
