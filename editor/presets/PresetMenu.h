#pragma once

#include "editor/presets/PresetMenuFolder.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

class AfxProcessor;

// The preset menu, loading and saving, working on the editor's members: its preset combo, the menu
// model that the export window also reads, the name last shown and the save dialog. The editor's
// operations of the same names call these; everything runs on the message thread.
class PresetMenu
{
public:
    // Shows a short message to the user without stopping anything (a failed load or save).
    using TellUser = std::function<void (const juce::String&)>;

    // Asks whether an existing preset file may be replaced, without stopping anything, and gives the
    // answer later on the message thread.
    using AskToReplace = std::function<void (const juce::File& existing, std::function<void (bool replace)> answer)>;

    // The question in the framework's alert window beside a component.
    static AskToReplace askInAlertWindow (juce::Component& beside);

    PresetMenu (AfxProcessor& processor,
                juce::ComboBox& presetCombo,
                std::vector<PresetMenuFolder>& presetMenuFolders,
                juce::String& lastPresetName,
                std::unique_ptr<juce::FileChooser>& saveChooser,
                TellUser tellUser,
                AskToReplace askToReplace);

    void rebuildPresetMenu();
    void syncPresetCombo();
    void selectPreviousPreset();
    void selectNextPreset();

    // The item of a preset in a combo whose menu follows the preset identifiers, -1 when none.
    int32_t findPresetItemId (const juce::ComboBox& combo, const juce::String& name, const juce::String& folder) const;

    void presetComboChanged();
    void launchSavePresetChooser();
    void savePresetToChosenFile (const juce::FileChooser& chooser);

    // Makes sure the data folder, "User" and "Factory" exist, and gives the file the save dialog
    // proposes: the last preset's name in "User".
    juce::File prepareSaveDialog();

    // What the save dialog's result leads to: an empty file is a cancel.
    void savePresetToFile (const juce::File& chosen);

    // The texts of the menu's fixed entries.
    static const char* const saveAsText;
    static const char* const rescanText;

private:
    void writePreset (const juce::File& target);
    void stepTo (int index);

    AfxProcessor& processor;
    juce::ComboBox& presetCombo;
    std::vector<PresetMenuFolder>& presetMenuFolders;
    juce::String& lastPresetName;
    std::unique_ptr<juce::FileChooser>& saveChooser;
    TellUser tellUser;
    AskToReplace askToReplace;

    // Answers and dialog results that arrive after the menu has gone find it gone. Declared last, so
    // it is cleared first: the questions closing with the menu answer a menu already gone.
    JUCE_DECLARE_WEAK_REFERENCEABLE (PresetMenu)

    JUCE_DECLARE_NON_COPYABLE (PresetMenu)
};
