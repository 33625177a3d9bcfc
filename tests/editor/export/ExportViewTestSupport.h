#pragma once

#include "../../core/library/TemporaryHome.h"

#include "algorithms/AlgorithmTable.h"
#include "editor/export/ComponentForExportAlgorythms.h"
#include "editor/export/ExportWindowOwner.h"
#include "library/PresetLibrary.h"
#include "params/ParameterIds.h"

#include <gtest/gtest.h>

#include <memory>

// Stands in for the plug-in window: a data folder filled from the factory content, the preset
// menu's model built from it the way the preset menu builds it, and the factory algorithms.
class TestExportOwner : public ExportWindowOwner
{
public:
    TestExportOwner()
    {
        library.prepareUserDataFolder();
        table.setupFolder = library.dataFolder;
        for (auto& record : table.records)
            record.setDefaults();
        table.loadSetupFile();
        rebuildPresetMenu();
    }

    PresetLibrary& getPresetLibrary() override { return library; }
    AlgorithmTable& getAlgorithmTable() override { return table; }
    const std::vector<PresetMenuFolder>& getPresetMenuFolders() const override { return folders; }
    double getHostTempo() const override { return hostTempo; }
    juce::Rectangle<int> getUserArea() const override { return userArea; }

    int32_t findPresetItemId (const juce::ComboBox& combo, const juce::String& name, const juce::String& folder) const override
    {
        const auto record = std::find_if (folders.begin(), folders.end(), [&] (const auto& f) { return f.folderName == folder; });
        if (record == folders.end())
            return -1;
        const auto block = PresetMenuIds::blockOf (record->baseId);
        for (int i = 0; i < combo.getNumItems(); ++i)
            if (combo.getItemText (i) == name && PresetMenuIds::blockOf (combo.getItemId (i)) == block)
                return combo.getItemId (i);
        return -1;
    }

    void rebuildPresetMenu() override
    {
        ++rebuilds;
        std::vector<PresetFolderRecord> records;
        library.scanPresetFolders (records);
        folders.assign (records.begin(), records.end());
        for (auto& folder : folders)
        {
            const juce::File path (library.dataFolder + ParameterIds::pathSeparator + folder.folderName);
            for (const auto& file : path.findChildFiles (juce::File::findFiles, false, "*" + ParameterIds::presetExtension))
                folder.presetNames.add (file.getFileNameWithoutExtension());
            folder.presetNames.sort (true);
            folder.subMenu.clear();
            for (int i = 0; i < folder.presetNames.size(); ++i)
                folder.subMenu.addItem (folder.baseId + i, folder.presetNames[i]);
        }
    }

    juce::File dataFile (const juce::String& name) const { return juce::File (library.dataFolder).getChildFile (name); }

    PresetLibrary library;
    AlgorithmTable table;
    std::vector<PresetMenuFolder> folders;
    double hostTempo = 120.0;
    // A display with room for the window at its design size.
    juce::Rectangle<int> userArea { 0, 0, 1920, 1200 };
    int rebuilds = 0;
};

class ExportView : public ::testing::Test
{
protected:
    // The view as the window opens it.
    std::unique_ptr<ComponentForExportAlgorythms> open()
    {
        auto view = std::make_unique<ComponentForExportAlgorythms> (owner);
        view->setSize (ComponentForExportAlgorythms::designWidth, ComponentForExportAlgorythms::designHeight);
        view->fillPresetCombos();
        view->loadExportSettings();
        view->updateItemAvailability();
        return view;
    }

    // A first opening, with no saved choices, and a user preset "Chorus Too" of the factory's
    // Chorus algorithm beside the factory presets.
    std::unique_ptr<ComponentForExportAlgorythms> openWithoutSettingsAndAUserChorus()
    {
        removeSettingsFile();
        writeUserPreset ("Chorus Too", chorusAlgorithm);
        owner.rebuildPresetMenu();
        return open();
    }

    static constexpr int chorusAlgorithm = 11;

    void writeUserPreset (const juce::String& name, int algorithm)
    {
        ASSERT_TRUE (juce::File (owner.library.userFolder).getChildFile (name + ParameterIds::presetExtension)
                         .replaceWithText ("<VetraIdentifier><PARAM id=\"algocombo\" value=\"" + juce::String (algorithm)
                                           + "\"/><PARAM id=\"mix\" value=\"50\"/></VetraIdentifier>"));
    }

    // Picks an item as the user does, its change reported at once through the selector's own
    // callback, without the message loop: a test earlier in the same process that ended the loop
    // leaves the framework refusing every message after it.
    static void choose (ComponentForExportAlgorythms& view, int32_t slot, int32_t id)
    {
        auto& combo = view.slotCombos[static_cast<size_t> (slot)];
        combo.setSelectedId (id, juce::dontSendNotification);
        combo.onChange();
    }

    int32_t idOf (const juce::String& folder, const juce::String& name) const
    {
        for (const auto& record : owner.folders)
            if (record.folderName == folder && record.presetNames.contains (name))
                return (record.folderName == ParameterIds::userFolderName ? PresetMenuIds::userBase : record.baseId)
                       + record.presetNames.indexOf (name);
        return -1;
    }

    static bool isEnabled (const juce::ComboBox& combo, int32_t id)
    {
        for (juce::PopupMenu::MenuItemIterator it (*combo.getRootMenu(), true); it.next();)
            if (it.getItem().itemID == id)
                return it.getItem().isEnabled;
        ADD_FAILURE() << "no item " << id;
        return false;
    }

    void removeSettingsFile() const { owner.dataFile (ParameterIds::exportSettingsFileName).deleteFile(); }

    void writeSettingsFile (const juce::String& text) const
    {
        ASSERT_TRUE (owner.dataFile (ParameterIds::exportSettingsFileName).replaceWithText (text));
    }

    TemporaryHome home;
    TestExportOwner owner;
};
