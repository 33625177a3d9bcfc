#pragma once

#include "editor/export/ExportSlotEntry.h"
#include "editor/export/PedalExportWriter.h"
#include "editor/lookandfeel/ExportButtonLookAndFeel.h"
#include "editor/lookandfeel/LookAndFeelExport.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <array>
#include <map>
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

    // The layout's design size, which is also its largest, and its smallest: the window keeps the
    // area inside its frame between them.
    static constexpr int designWidth = 880;
    static constexpr int designHeight = 960;
    static constexpr int minimumWidth = 586;
    static constexpr int minimumHeight = 640;
    // No text of the window is drawn smaller, whatever its size.
    static constexpr float minimumTextHeight = 11.0f;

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
    ExportButtonLookAndFeel buttonLookAndFeel;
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
    // The window's messages, each beside what it reports on: why the last export wrote nothing
    // (the pedal folder), what it wrote, what the last save did, and which user-bank slots the
    // bank rule cleared.
    juce::Label pathMessage;
    juce::Label exportMessage;
    juce::Label saveMessage;
    juce::Label userBankMessage;

private:
    // A user-bank choice the bank rule took away.
    struct ClearedSlot
    {
        juce::String preset;
        int32_t algorithm = 0;
    };

    // What the last reading of the settings found in their file's place and could not take. It is
    // the user's all the same: the window says so, and the next save keeps it or refuses.
    enum class UnreadSettings
    {
        none,
        file,
        folder
    };

    static void showMessage (juce::Label& message, const juce::String& text, bool good);
    // What the save's message says while no save has been made since the choices last changed.
    juce::String unreadSettingsNotice() const;
    // What was exported or saved no longer matches what the window shows.
    void choicesChanged();
    void showClearedUserSlots();
    // A text height of the design at the current scale, never below the smallest.
    float textHeight (float designUnits) const;
    int rightColumnWidth() const;
    void showSlotChoice (int32_t slot, int32_t menuId, const juce::String& folder, const juce::String& name);
    juce::String algorithmName (int32_t algorithm) const;

    std::map<int32_t, ClearedSlot> clearedUserSlots;
    UnreadSettings unreadSettings = UnreadSettings::none;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (ComponentForExportAlgorythms)
};
