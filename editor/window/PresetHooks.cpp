#include "editor/window/GenericEditor.h"

#include "editor/presets/PresetText.h"

namespace
{
// Long enough to read a file name, short enough not to linger over the next choice.
constexpr int presetMessageMilliseconds = 4000;
} // namespace

void GenericEditor::rebuildPresetMenu() { presetMenu.rebuildPresetMenu(); }

void GenericEditor::syncPresetCombo() { presetMenu.syncPresetCombo(); }

int32_t GenericEditor::findPresetItemId (const juce::ComboBox& combo, const juce::String& name,
                                         const juce::String& folder) const
{
    return presetMenu.findPresetItemId (combo, name, folder);
}

void GenericEditor::selectPreviousPreset() { presetMenu.selectPreviousPreset(); }

void GenericEditor::selectNextPreset() { presetMenu.selectNextPreset(); }

void GenericEditor::presetComboChanged() { presetMenu.presetComboChanged(); }

void GenericEditor::launchSavePresetChooser() { presetMenu.launchSavePresetChooser(); }

void GenericEditor::savePresetToChosenFile (const juce::FileChooser& chooser) { presetMenu.savePresetToChosenFile (chooser); }

juce::String GenericEditor::createPresetText()
{
    return PresetText::createPresetText (afxProcessor).value_or (juce::String());
}

void GenericEditor::showPresetMessage (const juce::String& message)
{
    juce::AttributedString text;
    text.append (message, juce::Font (static_cast<float> (scaled (14))), juce::Colours::white);
    presetMessage.setColour (juce::BubbleComponent::backgroundColourId, juce::Colour (0xe0202020));
    presetMessage.setColour (juce::BubbleComponent::outlineColourId, juce::Colours::grey);
    // Not dismissed by the click that chose the preset, which can arrive after the message.
    presetMessage.showAt (&presetCombo, text, presetMessageMilliseconds, false, false);
}
