#pragma once

#include "editor/export/ExportSlotEntry.h"
#include "editor/export/PedalExportWriter.h"
#include "editor/lookandfeel/LookAndFeelExport.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <array>
#include <memory>
#include <string>
#include <vector>

class ExportWindowOwner;
class PresetLibrary;

// The export window's content: one preset selector per pedal slot in three banks, the algorithm
// each chosen preset uses, the pedal folder, and the four actions. Message thread only.
class ComponentForExportAlgorythms : public juce::Component
{
public:
    explicit ComponentForExportAlgorythms (ExportWindowOwner& owner);
    ~ComponentForExportAlgorythms() override;

    void paint (juce::Graphics& g) override;
    void resized() override;

    void fillPresetCombos();
    void getSlotSelection (int32_t slot, juce::String& folder, juce::String& name) const;
    void slotChanged (int32_t slot);
    void updateItemAvailability();

    void choosePedalPath();
    void pedalPathChosen (const juce::FileChooser& chooser);
    // The chooser's result for a chosen folder, or nothing when it was closed without one.
    void pedalPathChosen (const juce::Array<juce::File>& results);

    void loadExportSettings();
    void saveExportSettings();
    void restoreFactoryDefaults();

    void exportToPedal();
    std::string createSlotBlock (int32_t slot, const PedalExport::PatchOfAlgorithm& patchOfAlgorithm);

    int scaled (float value) const;
    int scaled (int value) const;

    static constexpr int designWidth = 880;
    static constexpr int designHeight = 960;

    static constexpr int slotCount = ExportSlots::slotCount;

    // The row of a slot in design units.
    static int rowY (int32_t slot);

    PresetLibrary* presetLibrary;
    juce::StringArray algorithmNames;
    ExportWindowOwner* editor;
    std::vector<ExportSlotEntry> presetCatalogue;
    ExportSlotMap exportSlots;
    ExportSlotMap userSlots;
    std::array<juce::ComboBox, slotCount> slotCombos;
    std::array<juce::Label, slotCount> algorithmLabels;
    std::array<juce::Label, slotCount> slotNumberLabels;
    juce::Label vtBankHeading;
    juce::Label vtAlgorithmHeading;
    juce::Label fxBankHeading;
    juce::Label fxAlgorithmHeading;
    juce::Label udBankHeading;
    juce::Label udBankNote;
    std::array<juce::Rectangle<int>, 3> bankBars;
    juce::Label pedalNote;
    LookAndFeelExport exportLookAndFeel;
    juce::TextButton exportButton;
    juce::TextButton setPathButton;
    juce::TextButton saveSettingsButton;
    juce::TextButton factoryDefaultsButton;
    std::unique_ptr<juce::FileChooser> pathChooser;
    juce::String pedalPath;
    juce::Label pathLabel;
    float scale = 1.0f;
    juce::Rectangle<int> rightPanel;
    juce::Rectangle<float> pictureArea;
    juce::Image pedalPicture;
    // What the last export or save did, in words.
    juce::Label statusLabel;

private:
    void showStatus (const juce::String& text, bool good);
    void showSlotChoice (int32_t slot, int32_t menuId, const juce::String& folder, const juce::String& name);
    juce::String algorithmName (int32_t algorithm) const;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (ComponentForExportAlgorythms)
};
