/*
 * Gives each preset menu test a real processor and a real combo box, with the PresetMenu under
 * test wired to both. Tests put files into the data folder, have the menu rebuilt, then read the
 * results from the combo, the folder records and the processor. The menu's two callbacks end in
 * plain members here, so a message or a replace question can be examined without a dialog. The
 * menu holds on to its neighbours, which makes the order of the members part of the setup.
 */
#pragma once

#include "core/library/TemporaryHome.h"
#include "core/processor/ProcessorTestSupport.h"

#include "editor/presets/PresetMenu.h"
#include "library/PresetLibrary.h"
#include "params/ParameterIds.h"
#include "processor/AfxProcessor.h"

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <vector>

// A processor on a data folder of its own with the factory content, and the preset menu on a combo
// of its own, as the editor holds them.
class PresetMenuFixture : public ::testing::Test
{
protected:
    PresetLibrary& library() { return processor.manager.presetLibrary; }
    juce::File dataFolder() { return juce::File (library().dataFolder); }
    juce::File folder (const juce::String& name) { return dataFolder().getChildFile (name); }

    juce::File addPreset (const juce::String& folderName, const juce::String& fileName, const juce::String& text)
    {
        // The checks are EXPECT because the ASSERT macros return without a value and cannot be
        // used in a function that returns a file.
        const auto file = folder (folderName).getChildFile (fileName);
        EXPECT_TRUE (file.getParentDirectory().createDirectory());
        EXPECT_TRUE (file.replaceWithText (text));
        return file;
    }

    juce::File addPreset (const juce::String& folderName, const juce::String& fileName)
    {
        return addPreset (folderName, fileName, minimalPreset());
    }

    static juce::String minimalPreset (float freq = 40.0f)
    {
        return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n\r\n<VetraIdentifier>\r\n  <PARAM id=\"freq\" value=\""
               + juce::String (freq) + "\"/>\r\n  <PARAM id=\"mix\" value=\"60.0\"/>\r\n</VetraIdentifier>\r\n";
    }

    // Chooses an item as the user does; the combo's change handler is what the editor installs.
    void choose (int id)
    {
        // The notification is held back so that the handler runs once, by the direct call below,
        // before this returns.
        combo.setSelectedId (id, juce::dontSendNotification);
        menu.presetComboChanged();
    }

    int idOf (const juce::String& name, const juce::String& folderName)
    {
        return menu.findPresetItemId (combo, name, folderName);
    }

    // Values are the normalised ones from 0 to 1, keyed by parameter id, so two snapshots compare
    // with a single ==. The cast to a reference throws if a parameter has no id to give.
    std::map<juce::String, float> parameterValues()
    {
        std::map<juce::String, float> values;
        for (auto* parameter : processor.getParameters())
            values[dynamic_cast<juce::RangedAudioParameter&> (*parameter).getParameterID()] = parameter->getValue();
        return values;
    }

    float plain (const juce::String& id) { return processor.parameters.getRawParameterValue (id)->load(); }

    // Members are built in this order and destroyed in reverse, so the home exists before the
    // processor starts and outlasts it.
    TemporaryHome home;
    AfxProcessor processor;
    juce::ComboBox combo;
    std::vector<PresetMenuFolder> folders;
    juce::String lastPresetName;
    std::unique_ptr<juce::FileChooser> saveChooser;
    juce::StringArray told;
    juce::File askedAbout;
    std::function<void (bool)> answer;
    // Comes last because it is given the members above and its callbacks write into them. The
    // question is not answered here: a test calls the stored answer with true or false when it
    // wants to.
    PresetMenu menu { processor, combo, folders, lastPresetName, saveChooser,
                      [this] (const juce::String& message) { told.add (message); },
                      [this] (const juce::File& existing, std::function<void (bool)> giveAnswer)
                      {
                          askedAbout = existing;
                          answer = std::move (giveAnswer);
                      } };
};
