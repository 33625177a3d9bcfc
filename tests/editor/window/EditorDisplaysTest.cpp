/*
 * Checks what the editor window shows for a given state of the processor and engine: tempo text,
 * oscillator lamps, changed mark, dimmed clock controls and detune lamp. For displays the window
 * polls, a test writes the state, calls timerCallback() by hand in place of the running timer and
 * reads the component back. Displays tied to a parameter are driven through the parameter or its
 * control and read without a tick. Expected alphas pass through storedAlpha, since juce::Component
 * keeps alpha in 255 steps and 0.25 reads back as 64/255. The last tests go the other way, from a
 * button or switch to the processor.
 */
#include "EditorTestSupport.h"
#include "core/processor/ProcessorTestSupport.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

using namespace EditorTest;

// The text is the rate times 60 with two decimals: 2 Hz gives 120.00, and 0.99999 Hz gives
// 59.9994, which rounds up to 60.00.
TEST (EditorDisplays, TheTempoShowsTheOscillatorRateInBeatsPerMinute)
{
    struct Case
    {
        const char* what;
        float rate;
        const char* text;
    };
    const Case cases[] = {
        { "2 Hz", 2.0f, "120.00" },
        { "one beat a minute", 0.0166667f, "1.00" },
        { "a rate whose tempo rounds up", 0.99999f, "60.00" },
        { "no oscillator yet", 0.0f, "0.00" },
        { "fast", 13.5f, "810.00" },
    };
    OpenEditor open;
    auto& editor = *open.editor;
    EXPECT_EQ (editor.tempoLabel.getText(), "000") << "before the first tick";
    // The engine publishes the rate of a tapped tempo exactly as tapped.
    auto& manager = open.processor.manager;
    open.processor.prepareToPlay (48000.0, 512);
    // With the tap source and both factors at 1, lfoRate() has to equal tapRate exactly; the
    // assertion in the loop checks this before any text is compared.
    manager.engineInputs.clockSource = clockTap;
    manager.engineInputs.scaleFactor = 1.0f;
    manager.engineInputs.beatFactor = 1.0f;
    for (const auto& c : cases)
    {
        manager.engineInputs.tapRate = c.rate;
        manager.dspCore.updateControls();
        ASSERT_EQ (manager.dspCore.lfoRate(), c.rate) << c.what;
        editor.timerCallback();
        EXPECT_EQ (editor.tempoLabel.getText(), c.text) << c.what;

        // A rate that stays the same leaves the text alone.
        editor.tempoLabel.setText ("kept", juce::dontSendNotification);
        // Neighbouring cases must differ in rate: a tick writes nothing for an unchanged one, so a
        // repeated rate would leave "kept" standing and fail the next case.
        editor.timerCallback();
        EXPECT_EQ (editor.tempoLabel.getText(), "kept") << c.what;
    }
}

TEST (EditorDisplays, TheLampsFollowTheMainOscillatorsTriangles)
{
    struct Case
    {
        const char* what;
        float left, right;
    };
    // The raw value is scaled by about 1/2^31: 1073741824 gives 0.5, 536870912 gives 0.25 and
    // 8421505 about 1/255, the smallest alpha above 0 a component can hold. Values outside the
    // range are clamped: -1000 ends at 0, and 3.0e9, about 1.4 after scaling, at 1.
    const Case cases[] = {
        { "dark", 0.0f, 0.0f },
        { "fully lit at the peak", 2147483648.0f, 2147483648.0f },
        { "half way", 1073741824.0f, 536870912.0f },
        { "one step", 8421505.0f, 0.0f },
        { "below 0 is dark", -1000.0f, 3.0e9f },
    };
    OpenEditor open;
    auto& editor = *open.editor;
    auto& triangles = open.processor.manager.emulatorState.triangleLfos;
    for (const auto& c : cases)
    {
        // No audio block runs in this test, so the values written here stand until the tick reads
        // them. Index 0 drives lfoLed1, index 1 lfoLed2.
        triangles[0].rawTriangle = c.left;
        triangles[1].rawTriangle = c.right;
        editor.timerCallback();
        EXPECT_FLOAT_EQ (editor.lfoLed1.getAlpha(), storedAlpha (c.left * 4.656613e-10f)) << c.what;
        EXPECT_FLOAT_EQ (editor.lfoLed2.getAlpha(), storedAlpha (c.right * 4.656613e-10f)) << c.what;
    }
}

TEST (EditorDisplays, TheLampsStayDarkBeforePreparationAndGlowWithTheRunningEngine)
{
    OpenEditor open;
    auto& editor = *open.editor;
    editor.timerCallback();
    EXPECT_EQ (editor.lfoLed1.getAlpha(), 0.0f);
    EXPECT_EQ (editor.lfoLed2.getAlpha(), 0.0f);

    auto& processor = open.processor;
    processor.setRateAndBufferSizeDetails (48000.0, 512);
    processor.prepareToPlay (48000.0, 512);
    juce::AudioBuffer<float> buffer (2, 512);
    juce::MidiBuffer midi;
    bool lit = false;
    // 400 blocks of 512 samples at 48 kHz are about 4.3 seconds of audio, time for the triangle to
    // rise above 0.
    for (int block = 0; block < 400; ++block)
    {
        // processBlock works in place, so without clearing, the output of one block would be the
        // input of the next.
        buffer.clear();
        processor.processBlock (buffer, midi);
        editor.timerCallback();
        const auto& triangles = processor.manager.emulatorState.triangleLfos;
        // Block and tick take turns on this thread, so the triangle compared here is the one the
        // tick has just read.
        EXPECT_FLOAT_EQ (editor.lfoLed1.getAlpha(), storedAlpha (triangles[0].rawTriangle * 4.656613e-10f));
        EXPECT_FLOAT_EQ (editor.lfoLed2.getAlpha(), storedAlpha (triangles[1].rawTriangle * 4.656613e-10f));
        // Collected over the whole run, as the triangle may be at a dark point in any single
        // block.
        lit = lit || editor.lfoLed1.getAlpha() > 0.0f;
    }
    EXPECT_TRUE (lit) << "the oscillator lamps light up once the engine runs";
}

TEST (EditorDisplays, TheChangedMarkFollowsTransitionsOnly)
{
    struct Step
    {
        const char* what;
        int32_t changed;
        bool resetShown; // as selecting the current preset in the selector does
        const char* mark;
    };
    // The steps build on each other in one window, so their order matters. A step from 0 to 1
    // writes "*" and one from 1 to 0 writes a space; going to 2, or from 2 to 1, leaves the text
    // as it was. That is why "restored without a mark" keeps the star while "restored again" keeps
    // the space. The empty text of the first row shows that nothing has been written yet.
    const Step steps[] = {
        { "clean", 0, false, "" },
        { "changed", 1, false, "*" },
        { "still changed", 1, false, "*" },
        { "saved", 0, false, " " },
        { "changed again", 1, false, "*" },
        { "restored without a mark", 2, false, "*" },
        { "changed after the restore", 1, false, "*" },
        { "cleaned after the restore", 0, false, " " },
        { "restored again", 2, false, " " },
        { "a change does not show while the restore's mark was shown last", 1, false, " " },
        { "until the selector shows the current preset again", 1, true, "*" },
    };
    OpenEditor open;
    auto& editor = *open.editor;
    auto& processor = open.processor;
    // Sets a known start, whatever opening the window left in the flag.
    processor.presetChanged = 0;
    editor.timerCallback();
    EXPECT_EQ (editor.changedMarker.getText(), "") << "blank at opening";
    for (const auto& s : steps)
    {
        processor.presetChanged = s.changed;
        // syncPresetCombo() makes the window forget which state it showed last, so the next tick
        // takes the standing 1 as a fresh change and writes the mark.
        if (s.resetShown)
            editor.syncPresetCombo();
        editor.timerCallback();
        EXPECT_EQ (editor.changedMarker.getText(), s.mark) << s.what;
        // The shown state catches up on every tick, also when the text is left alone.
        EXPECT_EQ (processor.presetChangedShown, s.changed) << s.what;
    }
}

// A new instance plays the Default preset as shipped: its window names it without the mark until
// a knob moves.
TEST (EditorDisplays, ANewInstanceShowsItsPresetUnmarkedUntilAChange)
{
    OpenEditor open;
    auto& editor = *open.editor;
    editor.timerCallback();
    EXPECT_EQ (editor.presetCombo.getText(), ParameterIds::defaultPresetName);
    // Trimmed because both the untouched empty text and the written space count as no mark.
    EXPECT_EQ (editor.changedMarker.getText().trim(), "");

    setPlain (open.processor, ParameterIds::freq, 40.0f);
    editor.timerCallback();
    EXPECT_EQ (editor.changedMarker.getText(), "*");
}

TEST (EditorDisplays, AChangedPresetShowsItsMarkInANewWindowAtOnce)
{
    AfxProcessor processor;
    processor.presetChanged = 1;
    processor.presetChangedShown = 1; // as a window closed earlier left it
    // The caller owns the window that createEditorIfNeeded() returns. Declared after the
    // processor, it is destroyed first, as JUCE requires. Flag and shown state are equal here, so
    // the first tick draws the mark only if opening the window has reset the shown state.
    std::unique_ptr<GenericEditor> editor (dynamic_cast<GenericEditor*> (processor.createEditorIfNeeded()));
    editor->timerCallback();
    EXPECT_EQ (editor->changedMarker.getText(), "*");
}

TEST (EditorDisplays, TheClockSourceDimsWhatItMakesIrrelevant)
{
    struct Case
    {
        const char* what;
        int selectedId;
        float scaleAlpha;
        bool scaleEnabled;
        float tapAlpha, timeAlpha;
    };
    // Item ids are the parameter's choice index plus 1, so Manual is id 1 and parameter value 0.
    // Id 0 is the selector's empty state, in which nothing is dimmed.
    const Case cases[] = {
        { "Manual", 1, 0.25f, false, 0.25f, 1.0f },
        { "Tap", 2, 1.0f, true, 1.0f, 0.25f },
        { "Sync", 3, 1.0f, true, 0.25f, 0.25f },
        { "nothing selected", 0, 1.0f, true, 1.0f, 1.0f },
    };
    OpenEditor open;
    auto& editor = *open.editor;
    // The first pass goes through the parameter and its attachment, as a host's change does, the
    // second through the selector itself.
    for (const bool byParameter : { true, false })
        for (const auto& c : cases)
        {
            // Only a selector without its parameter can stand on nothing.
            if (c.selectedId == 0)
                editor.clockAttachment.reset();
            // The parameter's route pumps no messages: the attachment has to pass the value on to
            // the selector before setPlain returns.
            if (byParameter && c.selectedId > 0)
                setPlain (open.processor, ParameterIds::clockcombo, (float) (c.selectedId - 1));
            else
                editor.clockCombo.setSelectedId (c.selectedId, juce::sendNotificationSync);
            ASSERT_EQ (editor.clockCombo.getSelectedId(), c.selectedId) << c.what;
            EXPECT_FLOAT_EQ (editor.scaleCombo.getAlpha(), storedAlpha (c.scaleAlpha)) << c.what;
            EXPECT_EQ (editor.scaleCombo.isEnabled(), c.scaleEnabled) << c.what;
            EXPECT_FLOAT_EQ (editor.tapButton.getAlpha(), storedAlpha (c.tapAlpha)) << c.what;
            EXPECT_FLOAT_EQ (editor.timeKnob.getAlpha(), storedAlpha (c.timeAlpha)) << c.what;
            EXPECT_TRUE (editor.tapButton.isEnabled()) << c.what << ": dimmed, the tap button still taps";
            EXPECT_TRUE (editor.timeKnob.isEnabled()) << c.what;
            // A new attachment sets the selector back to the parameter's value, so the following
            // pass starts from a real choice again.
            if (c.selectedId == 0)
                editor.clockAttachment = std::make_unique<GenericEditor::ComboBoxAttachment> (
                    open.processor.parameters, ParameterIds::clockcombo, editor.clockCombo);
        }
}

TEST (EditorDisplays, TheWindowOpensWithTheClockSourcesDimming)
{
    AfxProcessor processor;
    // Set before the window exists, so the dimming has to come from opening it and not from a
    // later change.
    setPlain (processor, ParameterIds::clockcombo, 0.0f);
    std::unique_ptr<GenericEditor> editor (dynamic_cast<GenericEditor*> (processor.createEditorIfNeeded()));
    EXPECT_FALSE (editor->scaleCombo.isEnabled());
    EXPECT_FLOAT_EQ (editor->tapButton.getAlpha(), storedAlpha (0.25f));
}

TEST (EditorDisplays, TheDetuneLampFollowsTheSwitchAndTheHost)
{
    for (const bool onAtOpening : { false, true })
    {
        AfxProcessor processor;
        setPlain (processor, ParameterIds::detuneon, onAtOpening ? 1.0f : 0.0f);
        std::unique_ptr<GenericEditor> editor (dynamic_cast<GenericEditor*> (processor.createEditorIfNeeded()));
        // Comparing two juce::Image objects asks whether they share the same pixel data, not
        // whether the pixels look alike, so the lamp has to hold the editor's own image.
        const auto lampIsOn = [&] { return editor->detuneLed.getImage() == editor->ledOnImage; };
        const auto lampIsOff = [&] { return editor->detuneLed.getImage() == editor->ledOffImage; };
        EXPECT_TRUE (onAtOpening ? lampIsOn() : lampIsOff()) << "at opening";

        setPlain (processor, ParameterIds::detuneon, onAtOpening ? 0.0f : 1.0f);
        EXPECT_TRUE (onAtOpening ? lampIsOff() : lampIsOn()) << "after the host's change";

        // The host's change has left the switch in the opposite state, so this is a real change
        // and sends its notification.
        editor->detuneToggle.setToggleState (onAtOpening, juce::sendNotificationSync);
        EXPECT_TRUE (onAtOpening ? lampIsOn() : lampIsOff()) << "after a click";
        EXPECT_EQ (processor.parameters.getParameter (ParameterIds::detuneon)->getValue(), onAtOpening ? 1.0f : 0.0f);
    }
}

TEST (EditorDisplays, TheButtonsActOnTheEngineWithoutTouchingTheirParameters)
{
    OpenEditor open;
    auto& editor = *open.editor;
    auto& processor = open.processor;
    const auto triggers = [&]
    {
        return juce::Array<float> { processor.parameters.getParameter (ParameterIds::tap)->getValue(),
                                    processor.parameters.getParameter (ParameterIds::ramdomBtn)->getValue(),
                                    processor.parameters.getParameter (ParameterIds::resetlfo)->getValue() };
    };
    // Taken before any click; the last line compares all three values with it.
    const auto before = triggers();

    playAMomentOfSilence (processor);
    // The flag has to be down first, or finding it raised after the click would prove nothing.
    ASSERT_FALSE (processor.manager.dspCore.controlStage.restartPending());
    editor.resetLfoButton.onClick();
    EXPECT_TRUE (processor.manager.dspCore.controlStage.restartPending());

    const float freq = processor.parameters.getParameter (ParameterIds::freq)->getValue();
    const float depth = processor.parameters.getParameter (ParameterIds::depth)->getValue();
    editor.randomizeButton.onClick();
    // One changed value is enough, since a random draw may land on the old value of the other.
    EXPECT_TRUE (freq != processor.parameters.getParameter (ParameterIds::freq)->getValue()
                 || depth != processor.parameters.getParameter (ParameterIds::depth)->getValue());

    processor.manager.sampleCounter = 4800;
    editor.tapButton.onClick();
    EXPECT_EQ (processor.manager.lastTap.load(), 4800u) << "a tap is measured at the engine's sample counter";

    EXPECT_EQ (triggers(), before);
}

TEST (EditorDisplays, TheMonoInputSwitchSetsTheProcessorsFlag)
{
    // Declared before the processor, so it is in force while processor and window are built and
    // until both are gone.
    const ScopedStandalone standalone;
    AfxProcessor processor;
    processor.monoIn = true;
    std::unique_ptr<GenericEditor> editor (dynamic_cast<GenericEditor*> (processor.createEditorIfNeeded()));
    EXPECT_TRUE (editor->monoInToggle.getToggleState()) << "the switch opens as the flag stands";

    editor->monoInToggle.setToggleState (false, juce::sendNotificationSync);
    EXPECT_FALSE (processor.monoIn.load());
    editor->monoInToggle.setToggleState (true, juce::sendNotificationSync);
    EXPECT_TRUE (processor.monoIn.load());
}

TEST (EditorDisplays, TheHostTempoComesFromTheProcessor)
{
    OpenEditor open;
    EXPECT_EQ (open.editor->getHostTempo(), 120.0);
    open.processor.hostTempo = 93.5;
    EXPECT_EQ (open.editor->getHostTempo(), 93.5);
}
