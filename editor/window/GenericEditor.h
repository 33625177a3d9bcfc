#pragma once

#include "editor/lookandfeel/AfxLookAndFeel.h"
#include "editor/lookandfeel/LookAndFeelAlgo.h"
#include "editor/lookandfeel/MonoLookAndFeel.h"
#include "editor/lookandfeel/PresetLookAndFeel.h"
#include "editor/lookandfeel/SliderLookAndFeelM.h"
#include "editor/lookandfeel/SliderLookAndFeelS.h"
#include "editor/presets/PresetMenu.h"
#include "editor/presets/PresetMenuFolder.h"

#include <juce_audio_processors/juce_audio_processors.h>
#include <juce_gui_basics/juce_gui_basics.h>
#include <juce_gui_extra/juce_gui_extra.h>

#include <memory>
#include <vector>

class AfxProcessor;

// The plug-in's window: one panel picture scaled with the window's width, and on it every knob,
// selector, switch, button, lamp and display at its place in the 704 x 512 design.
//
// Members are declared in construction order and destroyed in reverse: the look-and-feel objects
// and pictures outlive every control that uses them, and each attachment goes before its control.
class GenericEditor : public juce::AudioProcessorEditor,
                      private juce::Timer
{
public:
    GenericEditor (AfxProcessor& owner, juce::AudioProcessorValueTreeState& state);
    ~GenericEditor() override;

    void paint (juce::Graphics& g) override;
    void resized() override;

    // A design coordinate at the window's current scale: single precision, halves away from zero.
    int scaled (int k) const noexcept;
    int scaled (float k) const noexcept;

    double getHostTempo() const noexcept;

    // The caption beside the tempo display, which the window paints on its panel.
    juce::Font tempoCaptionFont() const;

    // Preset menu, loading and saving.
    void rebuildPresetMenu();
    void syncPresetCombo();
    void selectPreviousPreset();
    void selectNextPreset();
    void presetComboChanged();
    void launchSavePresetChooser();
    void savePresetToChosenFile (const juce::FileChooser& chooser);
    juce::String createPresetText();

    // The item of a preset in a combo whose menu follows the preset identifiers (this window's
    // selector, or an export slot's), -1 when there is none.
    int32_t findPresetItemId (const juce::ComboBox& combo, const juce::String& name, const juce::String& folder) const;

    // Displays and button actions.
    void timerCallback() override;
    void updateClockSourceControls();
    void updateDetuneLed();
    void monoInToggled();
    void tapPressed();
    void randomizePressed();
    void resetLfoPressed();
    void openExportWindow();

    using SliderAttachment = juce::AudioProcessorValueTreeState::SliderAttachment;
    using ButtonAttachment = juce::AudioProcessorValueTreeState::ButtonAttachment;
    using ComboBoxAttachment = juce::AudioProcessorValueTreeState::ComboBoxAttachment;

    AfxProcessor& afxProcessor;
    juce::AudioProcessorValueTreeState& parameters;
    std::unique_ptr<juce::DocumentWindow> exportWindow;

    AfxLookAndFeel afxLookAndFeel;
    PresetLookAndFeel presetLookAndFeel;
    LookAndFeelAlgo algoLookAndFeel;
    MonoLookAndFeel monoLookAndFeel;
    SliderLookAndFeelS sliderLookAndFeelS;
    SliderLookAndFeelM sliderLookAndFeelM;

    juce::Image backgroundImage;
    juce::Image ledOnImage;
    juce::Image ledOffImage;

    juce::ImageComponent detuneLed;
    juce::ImageComponent lfoLed1;
    juce::ImageComponent lfoLed2;

    int textBoxWidth = 1;
    int textBoxHeight = 1;
    float scale = 1.0f;

    juce::ToggleButton bypassToggle;
    std::unique_ptr<ButtonAttachment> bypassAttachment;
    juce::ToggleButton monoInToggle;
    juce::ToggleButton mixLockToggle;
    std::unique_ptr<ButtonAttachment> mixLockAttachment;
    juce::ToggleButton detuneToggle;
    std::unique_ptr<ButtonAttachment> detuneAttachment;

    juce::ImageButton randomizeButton;
    juce::ImageButton tapButton;
    juce::ImageButton resetLfoButton;
    juce::ImageButton configButton;
    juce::ImageButton logoButton;
    juce::ImageButton saveButton;
    juce::ImageButton nextButton;
    juce::ImageButton previousButton;

    juce::Slider dkKnob;
    std::unique_ptr<SliderAttachment> dkAttachment;
    juce::Slider rvlpfKnob;
    std::unique_ptr<SliderAttachment> rvlpfAttachment;
    juce::Slider volKnob;
    std::unique_ptr<SliderAttachment> volAttachment;
    juce::Slider mixKnob;
    std::unique_ptr<SliderAttachment> mixAttachment;
    juce::Slider resoKnob;
    std::unique_ptr<SliderAttachment> resoAttachment;
    juce::Slider depthKnob;
    std::unique_ptr<SliderAttachment> depthAttachment;
    juce::Slider freqKnob;
    std::unique_ptr<SliderAttachment> freqAttachment;
    juce::Slider stereoKnob;
    std::unique_ptr<SliderAttachment> stereoAttachment;
    juce::Slider detuneKnob;
    std::unique_ptr<SliderAttachment> detuneKnobAttachment;
    juce::Slider timeKnob;
    std::unique_ptr<SliderAttachment> timeAttachment;

    juce::Label changedMarker;
    juce::Label tempoLabel;

    juce::ComboBox algoCombo;
    std::unique_ptr<ComboBoxAttachment> algoAttachment;
    juce::ComboBox beatCombo;
    std::unique_ptr<ComboBoxAttachment> beatAttachment;
    juce::ComboBox scaleCombo;
    std::unique_ptr<ComboBoxAttachment> scaleAttachment;
    juce::ComboBox clockCombo;
    std::unique_ptr<ComboBoxAttachment> clockAttachment;
    juce::ComboBox presetCombo;

    std::unique_ptr<juce::FileChooser> saveChooser;
    juce::String lastPresetName;
    std::vector<PresetMenuFolder> presetMenuFolders;
    // Says beside the selector, for a few seconds, what could not be loaded or saved.
    juce::BubbleMessageComponent presetMessage;
    PresetMenu presetMenu;
    float lastTempo = -1.0f;

    // The panel at the window's current size, made anew on resize: the lamps fade every 40 ms, and
    // rescaling the whole picture for each of their repaints would keep the message thread busy.
    juce::Image scaledBackground;

private:
    template <typename Attachment, typename Control>
    void attach (std::unique_ptr<Attachment>& attachment, const juce::String& parameterId, Control& control);
    void setupParameterKnob (juce::Slider& knob, juce::LookAndFeel& knobLook,
                             std::unique_ptr<SliderAttachment>& attachment, const juce::String& parameterId);
    void setupParameterCombo (juce::ComboBox& combo, juce::LookAndFeel& comboLook,
                              std::unique_ptr<ComboBoxAttachment>& attachment, const juce::String& parameterId,
                              const juce::StringArray& items, const juce::String& placeholder);
    void setupPictureButton (juce::ImageButton& button, const juce::Image& normal, const juce::Image& over,
                             const juce::Image& down);
    void placeControls();
    void rescaleBackground();
    void paintTempoField (juce::Graphics& g) const;
    void showPresetMessage (const juce::String& message);

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (GenericEditor)
};
