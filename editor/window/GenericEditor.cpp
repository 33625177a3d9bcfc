/*
 * Builds the plug-in's window and keeps it in step with the processor. The constructor prepares
 * each control and binds most of them to parameters, then places them by scaling rectangles of a
 * fixed design with the window's width. Every resize stores the new size in the processor, lays
 * the controls out again and renders the panel picture afresh. A timer polls the processor for the
 * oscillator rate, the lamp levels and the preset's changed flag, while clicks on the buttons go
 * straight to the processor or the preset menu.
 */
#include "editor/window/GenericEditor.h"

#include "editor/export/EditorExport.h"
#include "editor/window/EditorPictures.h"
#include "params/ParameterIds.h"
#include "platform/Platform.h"
#include "processor/AfxProcessor.h"
#include "state/EditorSize.h"

#include <cmath>

namespace
{
using Rect = juce::Rectangle<int>;

// Where each control sits in the 704 x 512 design.
namespace Design
{
// Each rectangle is x, y, width and height in design units. They are never used as pixels
// directly: placeControls and paintTempoField pass every number through scaled().
const Rect presetCombo { 256, 20, 256, 24 };
const Rect previousButton { 192, 16, 32, 32 };
const Rect nextButton { 224, 16, 32, 32 };
const Rect saveButton { 512, 16, 32, 32 };
constexpr int changedMarkerX = 539;
constexpr int changedMarkerHalfSide = 20;
const Rect logoButton { 576, 16, 96, 32 };
const Rect monoInToggle { 480, 53, 64, 16 };
const Rect detuneLed { 344, 75, 16, 16 };
const Rect rvlpfKnob { 46, 94, 100, 142 };
const Rect dkKnob { 164, 84, 120, 152 };
const Rect detuneKnob { 302, 94, 100, 142 };
const Rect mixKnob { 420, 84, 120, 152 };
const Rect volKnob { 558, 94, 100, 142 };
const Rect mixLockToggle { 430, 212, 16, 16 };
const Rect detuneToggle { 320, 252, 64, 32 };
const Rect algoCombo { 112, 256, 164, 24 };
const Rect clockCombo { 470, 256, 76, 24 };
const Rect beatCombo { 588, 256, 70, 24 };
const Rect freqKnob { 36, 300, 120, 152 };
const Rect resoKnob { 174, 310, 100, 142 };
const Rect depthKnob { 292, 300, 120, 152 };
const Rect timeKnob { 430, 310, 100, 142 };
const Rect stereoKnob { 548, 300, 120, 152 };
const Rect lfoLed1 { 560, 420, 16, 16 };
const Rect lfoLed2 { 640, 420, 16, 16 };
const Rect scaleCombo { 480, 464, 96, 24 };
const Rect bypassToggle { 64, 460, 64, 32 };
const Rect randomizeButton { 144, 460, 32, 32 };
const Rect configButton { 192, 460, 64, 32 };
const Rect resetLfoButton { 320, 460, 64, 32 };
const Rect tapButton { 576, 460, 64, 32 };
// The oscillator tempo, on a field of its own under the TAP button, beside the TIME SCALE
// selector: where the panel is plain and the clock's other controls are at hand.
const Rect tempoLabel { 572, 494, 72, 17 };
const Rect tempoCaption { 520, 494, 46, 17 };
constexpr int valueBoxWidth = 60;
constexpr int valueBoxHeight = 20;
} // namespace Design

const juce::Colour markColour { 0xff'ff9933 };
const juce::Colour valueTextColour { 0xff'39c3e5 };
// Alpha is 00, so the value boxes are fully transparent and the panel shows through them.
const juce::Colour valueBoxBackground { 0x00'033440 };
const juce::Colour valueHighlight { 0xff'0b7898 };
constexpr float markFontHeight = 16.0f;
// The painted captions' size: at the smallest window still a font of 8 points, in the typeface of the
// platform too (a bold face gives its points the smallest share of its height).
constexpr float tempoCaptionFontHeight = 16.0f;
// 40 ms gives 25 updates a second for the lamps, the tempo and the changed marker.
constexpr int displayPeriodMs = 40;
constexpr float dimmedAlpha = 0.25f;

// 2^-31: a triangle's full swing is 2^31.
constexpr float triangleToAlpha = 4.656613e-10f;

// These are item ids of the clock selector, which setupParameterCombo numbers from 1 in list
// order. Reordering the clock choices means changing these values too.
enum ClockSourceId
{
    manualClock = 1,
    tapClock = 2,
    syncClock = 3
};
} // namespace

// A parameter the state lacks leaves its control unattached: the framework's attachment would
// stop on an assertion in a debug build and attach nothing in a release build.
template <typename Attachment, typename Control>
void GenericEditor::attach (std::unique_ptr<Attachment>& attachment, const juce::String& parameterId, Control& control)
{
    // A new attachment gives the control the parameter's current value at once, so whatever that
    // value depends on, such as a selector's items, must be in place before this call.
    if (parameters.getParameter (parameterId) != nullptr)
        attachment = std::make_unique<Attachment> (parameters, parameterId, control);
}

// The preset menu keeps working on this window's own members, so they are declared before it in
// the class and already exist when it is constructed. The message callback captures this window
// and is meant for later calls, once the controls are set up.
GenericEditor::GenericEditor (AfxProcessor& owner, juce::AudioProcessorValueTreeState& state)
    : juce::AudioProcessorEditor (owner),
      afxProcessor (owner),
      parameters (state),
      presetMenu (owner, presetCombo, presetMenuFolders, lastPresetName, saveChooser,
                  [this] (const juce::String& message) { showPresetMessage (message); },
                  PresetMenu::askInAlertWindow (*this))
{
    // This window, the export window, the menus and the dialogs it opens all need it.
    Platform::keepWindowsRepainting();

    // The data folder and the setup file are read again, so the algorithm selector lists what
    // the setup file holds now.
    afxProcessor.manager.loadSetup();
    // This must come before the algorithm selector is filled further down, because that selector
    // takes a copy of the list and does not follow later changes.
    afxProcessor.algorithmChoices.replace (afxProcessor.manager.algorithmTable.getAlgorithmNames());

    // Setting the size already calls resized(), before the panel picture is loaded and before the
    // controls are added. That early pass stores the size and places the controls, but leaves the
    // scaled panel empty.
    setSize (afxProcessor.editorWidth, afxProcessor.editorHeight);
    setResizable (true, true);
    setResizeLimits (EditorSize::minimumWidth, EditorSize::minimumHeight, EditorSize::designWidth,
                     EditorSize::designHeight);
    // With the ratio fixed, the width alone is enough to work out the scale for both directions.
    getConstrainer()->setFixedAspectRatio (EditorSize::aspectRatio);
    // A stored size within the limits but off the ratio is brought onto it too.
    setBoundsConstrained (getBounds());

    // The width is read back from the processor because resized() has stored the constrained size
    // there by now. A window at three quarters of the design width gives 0.75, and so value boxes
    // of 45 by 15.
    scale = static_cast<float> (afxProcessor.editorWidth.load()) / static_cast<float> (EditorSize::designWidth);
    textBoxWidth = scaled (Design::valueBoxWidth);
    textBoxHeight = scaled (Design::valueBoxHeight);

    // Both lamp pictures must be loaded before updateDetuneLed() runs, since it chooses between
    // them.
    ledOnImage = EditorPictures::get (EditorPictures::ledOn);
    ledOffImage = EditorPictures::get (EditorPictures::ledOff);
    addAndMakeVisible (detuneLed);
    // The two oscillator lamps keep the lit picture all the time; timerCallback() makes them glow
    // and fade through their alpha.
    lfoLed1.setImage (ledOnImage);
    lfoLed2.setImage (ledOnImage);
    addAndMakeVisible (lfoLed1);
    addAndMakeVisible (lfoLed2);
    backgroundImage = EditorPictures::get (EditorPictures::background);

    // Child controls that get no look-and-feel of their own, such as the bypass switch, inherit
    // this one from the window.
    setLookAndFeel (&afxLookAndFeel);
    addAndMakeVisible (bypassToggle);
    attach (bypassAttachment, ParameterIds::bp, bypassToggle);

    setupParameterKnob (rvlpfKnob, sliderLookAndFeelS, rvlpfAttachment, ParameterIds::rvlpf);
    setupParameterKnob (dkKnob, sliderLookAndFeelM, dkAttachment, ParameterIds::dk);
    setupParameterKnob (detuneKnob, sliderLookAndFeelS, detuneKnobAttachment, ParameterIds::detune);
    setupParameterKnob (mixKnob, sliderLookAndFeelM, mixAttachment, ParameterIds::mix);
    setupParameterKnob (volKnob, sliderLookAndFeelS, volAttachment, ParameterIds::vol);
    setupParameterKnob (freqKnob, sliderLookAndFeelM, freqAttachment, ParameterIds::freq);
    setupParameterKnob (resoKnob, sliderLookAndFeelS, resoAttachment, ParameterIds::reso);
    setupParameterKnob (depthKnob, sliderLookAndFeelM, depthAttachment, ParameterIds::depth);
    setupParameterKnob (timeKnob, sliderLookAndFeelS, timeAttachment, ParameterIds::time);
    setupParameterKnob (stereoKnob, sliderLookAndFeelM, stereoAttachment, ParameterIds::stereo);

    // The font set here is unscaled. For the tempo label, placeControls() replaces it with one
    // that fits the window.
    for (auto* label : { &tempoLabel, &changedMarker })
    {
        addAndMakeVisible (*label);
        label->setColour (juce::Label::textColourId, markColour);
        label->setFont (juce::Font (markFontHeight, juce::Font::bold));
    }
    tempoLabel.setText ("000", juce::dontSendNotification);
    tempoLabel.setJustificationType (juce::Justification::centred);
    tempoLabel.setBorderSize ({}); // the field is just as high as the text

    setupParameterCombo (algoCombo, algoLookAndFeel, algoAttachment, ParameterIds::algocombo,
                         afxProcessor.algorithmChoices.copy(), "select algo");
    setupParameterCombo (beatCombo, presetLookAndFeel, beatAttachment, ParameterIds::beatcombo,
                         afxProcessor.beatChoices.copy(), "select beat");
    setupParameterCombo (scaleCombo, presetLookAndFeel, scaleAttachment, ParameterIds::scalecombo,
                         afxProcessor.scaleChoices.copy(), "select scale");
    setupParameterCombo (clockCombo, presetLookAndFeel, clockAttachment, ParameterIds::clockcombo,
                         afxProcessor.clockChoices.copy(), "select clock");
    // This runs for a pick by hand and also when the attachment passes on a parameter change, so
    // the dimming follows both.
    clockCombo.onChange = [this] { updateClockSourceControls(); };

    addAndMakeVisible (presetCombo);
    // Added but not shown: the bubble stays hidden until showPresetMessage() has something to say.
    addChildComponent (presetMessage);
    presetCombo.setJustificationType (juce::Justification::centred);
    presetCombo.clear (juce::dontSendNotification);
    presetCombo.setTextWhenNothingSelected ("Select Preset");
    presetCombo.setLookAndFeel (&presetLookAndFeel);
    // The menu is built and the current preset selected before the selector reacts, so building
    // it loads nothing.
    rebuildPresetMenu();
    syncPresetCombo();
    presetCombo.onChange = [this] { presetComboChanged(); };

    addAndMakeVisible (logoButton);
    // An image button shows its down picture while it is toggled on, so the lit logo stays after a
    // click until the next one.
    logoButton.setClickingTogglesState (true);
    setupPictureButton (logoButton, EditorPictures::get (EditorPictures::logoOff),
                        EditorPictures::get (EditorPictures::logoOn), EditorPictures::get (EditorPictures::logoOn));

    addAndMakeVisible (mixLockToggle);
    mixLockToggle.setLookAndFeel (&presetLookAndFeel);
    attach (mixLockAttachment, ParameterIds::mixlock, mixLockToggle);

    addAndMakeVisible (monoInToggle);
    monoInToggle.setLookAndFeel (&monoLookAndFeel);
    // Mono input is a plain flag in the processor and not a parameter, so there is no attachment:
    // its value is read once here and written back by monoInToggled().
    monoInToggle.setToggleState (afxProcessor.monoIn.load(), juce::dontSendNotification);
    monoInToggle.onClick = [this] { monoInToggled(); };

    addAndMakeVisible (detuneToggle);
    detuneToggle.setLookAndFeel (&algoLookAndFeel);
    attach (detuneAttachment, ParameterIds::detuneon, detuneToggle);
    // The attachment set the switch before this handler existed, so the lamp is brought up to date
    // by the direct call that follows.
    detuneToggle.onClick = [this] { updateDetuneLed(); };
    updateDetuneLed();

    struct PictureButton
    {
        // A reference, so the table below refers to the window's own buttons. The table itself
        // ends with the constructor; each action is copied into its button's onClick.
        juce::ImageButton& button;
        EditorPictures::Picture normal, down;
        std::function<void()> action;
    };
    const PictureButton pictureButtons[] = {
        { tapButton, EditorPictures::tapOff, EditorPictures::tapOn, [this] { tapPressed(); } },
        { randomizeButton, EditorPictures::randomOff, EditorPictures::randomOn, [this] { randomizePressed(); } },
        { resetLfoButton, EditorPictures::resetOff, EditorPictures::resetOn, [this] { resetLfoPressed(); } },
        { configButton, EditorPictures::configOff, EditorPictures::configOn, [this] { openExportWindow(); } },
        { saveButton, EditorPictures::saveOff, EditorPictures::saveOn, [this] { launchSavePresetChooser(); } },
        { previousButton, EditorPictures::previousOff, EditorPictures::previousOn, [this] { selectPreviousPreset(); } },
        { nextButton, EditorPictures::nextOff, EditorPictures::nextOn, [this] { selectNextPreset(); } },
    };
    for (const auto& entry : pictureButtons)
    {
        const auto normal = EditorPictures::get (entry.normal);
        // The normal picture also serves as the hover picture, so these buttons change only when
        // pressed.
        setupPictureButton (entry.button, normal, normal, EditorPictures::get (entry.down));
        entry.button.onClick = entry.action;
        addAndMakeVisible (entry.button);
    }
    // Both steps are repeated because the pass made by setSize() came too early: the tempo label's
    // font has been set to its unscaled height since then, and the panel picture was not loaded
    // yet.
    placeControls();
    rescaleBackground();

    // The selector's onChange was not set yet when its attachment gave it the parameter's value.
    updateClockSourceControls();
    // Started last, so the first tick finds every control and picture ready.
    startTimer (displayPeriodMs);
}

// The timer stops first so that no tick meets a half-destroyed window. The look-and-feel is a
// member and goes before the base class, which must let go of it here. The export window was
// created from this window and is declared ahead of the controls, so by member order alone it
// would outlive them; it is closed while they still exist.
GenericEditor::~GenericEditor()
{
    stopTimer();
    setLookAndFeel (nullptr);
    exportWindow.reset();
}

// The cast selects the float overload; without it this function would call itself without end.
int GenericEditor::scaled (int k) const noexcept { return scaled (static_cast<float> (k)); }

// At a scale of 0.75, a design value of 94 becomes 70.5 and is rounded to 71.
int GenericEditor::scaled (float k) const noexcept { return static_cast<int> (std::lround (k * scale)); }

double GenericEditor::getHostTempo() const noexcept { return afxProcessor.hostTempo.load(); }

// Styles the knob and then binds it. The look-and-feel is held by reference and must outlive the
// knob. The false in the text box call keeps the value editable by typing.
void GenericEditor::setupParameterKnob (juce::Slider& knob, juce::LookAndFeel& knobLook,
                                        std::unique_ptr<SliderAttachment>& attachment, const juce::String& parameterId)
{
    knob.setLookAndFeel (&knobLook);
    knob.setSliderStyle (juce::Slider::RotaryHorizontalVerticalDrag);
    knob.setTextBoxStyle (juce::Slider::TextBoxBelow, false, textBoxWidth, textBoxHeight);
    knob.setColour (juce::Slider::textBoxTextColourId, valueTextColour);
    knob.setColour (juce::Slider::textBoxBackgroundColourId, valueBoxBackground);
    knob.setColour (juce::Slider::textBoxHighlightColourId, valueHighlight);
    addAndMakeVisible (knob);
    attach (attachment, parameterId, knob);
}

void GenericEditor::setupParameterCombo (juce::ComboBox& combo, juce::LookAndFeel& comboLook,
                                         std::unique_ptr<ComboBoxAttachment>& attachment,
                                         const juce::String& parameterId, const juce::StringArray& items,
                                         const juce::String& placeholder)
{
    combo.setLookAndFeel (&comboLook);
    combo.setJustificationType (juce::Justification::centred);
    combo.setTextWhenNothingSelected (placeholder);
    // This text appears in the opened menu when the list has no items; the placeholder above
    // stands in the closed field when nothing is selected.
    combo.setTextWhenNoChoicesAvailable ("empty");
    combo.clear (juce::dontSendNotification);
    // Ids start at 1 because a combo box uses 0 for "nothing selected". The items must go in
    // before the attachment, which finds the item for the parameter's value by its position in the
    // list.
    combo.addItemList (items, 1);
    // This is the choice that stays if the parameter is missing and no attachment is made.
    combo.setSelectedId (1, juce::dontSendNotification);
    addAndMakeVisible (combo);
    attach (attachment, parameterId, combo);
}

void GenericEditor::setupPictureButton (juce::ImageButton& button, const juce::Image& normal,
                                        const juce::Image& over, const juce::Image& down)
{
    const auto clear = juce::Colours::transparentBlack;
    // The first flag sizes the button to its picture for now; placeControls() gives it its final
    // bounds, and the picture is rescaled in proportion. The transparent overlays leave the
    // colours alone, and the threshold of 0 makes the whole rectangle clickable, see-through
    // pixels included.
    button.setImages (true, true, true, normal, 1.0f, clear, over, 1.0f, clear, down, 1.0f, clear, 0.0f);
}

void GenericEditor::paint (juce::Graphics& g)
{
    // Without a panel picture nothing is drawn, and an empty clip region needs no drawing.
    if (! scaledBackground.isValid() || g.getClipBounds().isEmpty())
        return;
    g.drawImageAt (scaledBackground, 0, 0);
}

void GenericEditor::resized()
{
    // The processor outlives the window, so the next window can open at this size.
    afxProcessor.editorWidth = getWidth();
    afxProcessor.editorHeight = getHeight();
    // The scale must be current before placeControls(), which derives every position from it.
    scale = static_cast<float> (getWidth()) / static_cast<float> (EditorSize::designWidth);
    placeControls();

    // This has to follow placeControls(), because the tempo field is painted at the tempo label's
    // new bounds.
    rescaleBackground();
}

void GenericEditor::rescaleBackground()
{
    // Cleared first, so that a missing picture or an empty window leaves an invalid image, which
    // paint() skips.
    scaledBackground = {};
    if (! backgroundImage.isValid() || getWidth() <= 0 || getHeight() <= 0)
        return;
    scaledBackground = backgroundImage.rescaled (getWidth(), getHeight(), juce::Graphics::highResamplingQuality);
    // At the design size the rescaled picture is the cached one itself, which every window shares.
    scaledBackground.duplicateIfShared();
    // The tempo field becomes part of the stored picture, so paint() has only one image to copy.
    juce::Graphics g (scaledBackground);
    paintTempoField (g);
}

void GenericEditor::placeControls()
{
    // Position and size are rounded separately, each to the nearest whole pixel.
    const auto place = [this] (juce::Component& component, const Rect& design)
    {
        component.setBounds (scaled (design.getX()), scaled (design.getY()), scaled (design.getWidth()),
                             scaled (design.getHeight()));
    };

    place (presetCombo, Design::presetCombo);
    place (previousButton, Design::previousButton);
    place (nextButton, Design::nextButton);
    place (saveButton, Design::saveButton);
    // Doubling the rounded half keeps the side even. At a scale of 0.78125, 20 becomes 15.625,
    // rounds to 16 and gives a side of 32, where scaling 40 directly would give 31.
    const int markSide = 2 * scaled (Design::changedMarkerHalfSide);
    changedMarker.setBounds (scaled (Design::changedMarkerX), 0, markSide, markSide);
    place (logoButton, Design::logoButton);
    // The mono-input switch serves the standalone program's audio input; a plug-in has none of its own.
    if (juce::JUCEApplicationBase::isStandaloneApp())
        place (monoInToggle, Design::monoInToggle);
    else
        monoInToggle.setBounds ({});
    place (detuneLed, Design::detuneLed);
    place (rvlpfKnob, Design::rvlpfKnob);
    place (dkKnob, Design::dkKnob);
    place (detuneKnob, Design::detuneKnob);
    place (mixKnob, Design::mixKnob);
    place (volKnob, Design::volKnob);
    place (mixLockToggle, Design::mixLockToggle);
    place (detuneToggle, Design::detuneToggle);
    place (algoCombo, Design::algoCombo);
    place (clockCombo, Design::clockCombo);
    place (beatCombo, Design::beatCombo);
    place (freqKnob, Design::freqKnob);
    place (resoKnob, Design::resoKnob);
    place (depthKnob, Design::depthKnob);
    place (timeKnob, Design::timeKnob);
    place (stereoKnob, Design::stereoKnob);
    place (lfoLed1, Design::lfoLed1);
    place (lfoLed2, Design::lfoLed2);
    place (scaleCombo, Design::scaleCombo);
    place (bypassToggle, Design::bypassToggle);
    place (randomizeButton, Design::randomizeButton);
    place (configButton, Design::configButton);
    place (resetLfoButton, Design::resetLfoButton);
    place (tapButton, Design::tapButton);
    place (tempoLabel, Design::tempoLabel);
    tempoLabel.setFont (juce::Font (static_cast<float> (scaled (markFontHeight)), juce::Font::bold));

    // A slider's text box has a size of its own that does not follow the slider's bounds, so it is
    // set again for each knob at every layout.
    for (auto* knob : { &rvlpfKnob, &dkKnob, &detuneKnob, &mixKnob, &volKnob, &freqKnob, &resoKnob, &depthKnob,
                        &timeKnob, &stereoKnob })
        knob->setTextBoxStyle (juce::Slider::TextBoxBelow, false, scaled (Design::valueBoxWidth),
                               scaled (Design::valueBoxHeight));
}

// The panel has no field for the tempo display: it gets one in the style of the selectors' fields,
// with a caption in the style of the panel's own.
void GenericEditor::paintTempoField (juce::Graphics& g) const
{
    // The label's bounds can be used directly, since the picture has the window's size and the
    // same origin.
    const auto field = tempoLabel.getBounds().toFloat();
    g.setColour (juce::Colour (0xff'0a1a24));
    g.fillRoundedRectangle (field, 3.0f * scale);
    g.setColour (markColour.withAlpha (0.35f));
    // Half a pixel inwards, so that the outline, one pixel wide, lies wholly inside the field.
    g.drawRoundedRectangle (field.reduced (0.5f), 3.0f * scale, 1.0f);

    const Rect caption { scaled (Design::tempoCaption.getX()), scaled (Design::tempoCaption.getY()),
                         scaled (Design::tempoCaption.getWidth()), scaled (Design::tempoCaption.getHeight()) };
    g.setColour (juce::Colour (0xff'9aa7b0));
    g.setFont (tempoCaptionFont());
    // Aligned to the right, so the caption ends close to the field: its right edge is at 566 in
    // the design and the field starts at 572. The last argument turns off shortening with dots.
    g.drawText ("BPM", caption, juce::Justification::centredRight, false);
}

juce::Font GenericEditor::tempoCaptionFont() const
{
    // The height is not rounded here, unlike the tempo label's: at a scale of 0.78125 the caption
    // gets 12.5 and the label 13.
    return juce::Font (tempoCaptionFontHeight * scale, juce::Font::bold).withExtraKerningFactor (0.08f);
}

void GenericEditor::timerCallback()
{
    const float rate = afxProcessor.manager.dspCore.lfoRate();
    // Also true when either value is not a number.
    if (! (rate == lastTempo))
    {
        // The stored rate starts at -1, so an ordinary rate is written on the first tick. After
        // that the text changes only with the rate: 2.0 cycles a second shows as 120.00.
        lastTempo = rate;
        tempoLabel.setText (juce::String (static_cast<double> (rate * 60.0f), 2), juce::dontSendNotification);
    }

    // The triangles live in the one state block the engine owns from construction; they stay 0
    // until the engine has been prepared and run.
    const auto& triangles = afxProcessor.manager.emulatorState.triangleLfos;
    // A raw value of 2^30, half the swing, gives an alpha of about 0.5. Relaxed loads are enough,
    // as each value is only displayed and no other data is read on the strength of it.
    lfoLed1.setAlpha (triangles[0].rawTriangle.load (std::memory_order_relaxed) * triangleToAlpha);
    lfoLed2.setAlpha (triangles[1].rawTriangle.load (std::memory_order_relaxed) * triangleToAlpha);

    // The text is touched only when the flag flips: 0 to 1 sets the star, 1 to 0 blanks it.
    const int32_t changed = afxProcessor.presetChanged.load();
    const int32_t shown = afxProcessor.presetChangedShown.load();
    if (changed == 1 && shown == 0)
        changedMarker.setText ("*", juce::dontSendNotification);
    else if (changed == 0 && shown == 1)
        changedMarker.setText (" ", juce::dontSendNotification);
    // The value read above is stored, not a fresh one, so a flip that happens during this tick is
    // still noticed on the next.
    afxProcessor.presetChangedShown = changed;
}

// Manual clock leaves the time knob bright and dims the scale selector and the tap button. Tap
// clock dims only the knob. Sync clock dims the knob and the tap button. With nothing selected the
// id is 0 and all three stay bright.
void GenericEditor::updateClockSourceControls()
{
    const int id = clockCombo.getSelectedId();
    const bool scaleUsed = id != manualClock;
    scaleCombo.setAlpha (scaleUsed ? 1.0f : dimmedAlpha);
    // Only the scale selector is disabled as well; the tap button and the time knob are dimmed but
    // still respond.
    scaleCombo.setEnabled (scaleUsed);
    tapButton.setAlpha (id == manualClock || id == syncClock ? dimmedAlpha : 1.0f);
    timeKnob.setAlpha (id == tapClock || id == syncClock ? dimmedAlpha : 1.0f);
}

void GenericEditor::updateDetuneLed()
{
    detuneLed.setImage (detuneToggle.getToggleState() ? ledOnImage : ledOffImage);
}

void GenericEditor::monoInToggled() { afxProcessor.monoIn = monoInToggle.getToggleState(); }

void GenericEditor::tapPressed() { afxProcessor.manager.tap(); }

void GenericEditor::randomizePressed() { afxProcessor.manager.smoothing.randomize(); }

void GenericEditor::resetLfoPressed() { afxProcessor.manager.dspCore.requestOscillatorRestart(); }

void GenericEditor::openExportWindow()
{
    // The new window takes the place of an earlier one, hidden or not, whose unsaved choices go
    // with it: each opening starts from the saved choices.
    auto window = createExportWindow (*this);
    // The earlier window exists until the assignment below replaces it, so the new one is fully
    // built and in front before the old one closes.
    window->toFront (true);
    exportWindow = std::move (window);
}
