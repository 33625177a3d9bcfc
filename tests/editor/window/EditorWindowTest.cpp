#include "EditorTestSupport.h"
#include "core/state/StateTestSupport.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <limits>
#include <thread>

using namespace EditorTest;

namespace
{
// Plays blocks of a sine through the processor on a thread of its own, as a host's audio does.
class AudioThread
{
public:
    explicit AudioThread (AfxProcessor& p) : processor (p)
    {
        processor.setRateAndBufferSizeDetails (48000.0, 256);
        processor.prepareToPlay (48000.0, 256);
        thread = std::thread ([this] { run(); });
    }
    ~AudioThread()
    {
        stop = true;
        thread.join();
    }
    bool playedFinite() const { return finite; }
    int blocks() const { return played; }

private:
    void run()
    {
        juce::AudioBuffer<float> buffer (2, 256);
        juce::MidiBuffer midi;
        double phase = 0.0;
        while (! stop)
        {
            for (int i = 0; i < 256; ++i, phase += 0.0288)
                for (int channel = 0; channel < 2; ++channel)
                    buffer.setSample (channel, i, 0.5f * (float) std::sin (phase));
            {
                const juce::ScopedLock lock (processor.getCallbackLock());
                processor.processBlock (buffer, midi);
            }
            for (int channel = 0; channel < 2; ++channel)
                for (int i = 0; i < 256; ++i)
                    finite = finite && std::isfinite (buffer.getSample (channel, i));
            ++played;
            std::this_thread::yield();
        }
    }

    AfxProcessor& processor;
    std::atomic<bool> stop { false };
    std::atomic<bool> finite { true };
    std::atomic<int> played { 0 };
    std::thread thread;
};

// Moves every parameter of the processor from a thread of its own, as a host's automation does.
class Automation
{
public:
    explicit Automation (AfxProcessor& p) : processor (p), thread ([this] { run(); }) {}
    ~Automation()
    {
        stop = true;
        thread.join();
    }

private:
    void run()
    {
        juce::Random random (7);
        const auto& all = processor.getParameters();
        while (! stop)
        {
            for (auto* parameter : all)
            {
                // The randomise trigger would make every pass randomise the knobs again.
                if (dynamic_cast<juce::RangedAudioParameter&> (*parameter).getParameterID() != ParameterIds::ramdomBtn)
                    parameter->setValueNotifyingHost (random.nextFloat());
            }
            // A host automates once per audio block. Without a pause the window's updates arrive
            // faster than a slow build's message thread can take them, and its queue never empties.
            std::this_thread::sleep_for (std::chrono::milliseconds (1));
        }
    }

    AfxProcessor& processor;
    std::atomic<bool> stop { false };
    std::thread thread;
};

GenericEditor* openOnDesktop (AfxProcessor& processor)
{
    auto* editor = dynamic_cast<GenericEditor*> (processor.createEditorIfNeeded());
    editor->addToDesktop (0); // embedded as a host embeds it: the host's window has the frame
    editor->setVisible (true);
    return editor;
}
} // namespace

TEST (EditorWindow, OpensAndClosesTwoHundredTimesWhileAudioRuns)
{
    AfxProcessor processor;
    AudioThread audio (processor);
    for (int i = 0; i < 200; ++i)
    {
        std::unique_ptr<GenericEditor> editor (openOnDesktop (processor));
        ASSERT_NE (editor, nullptr);
        pumpMessages (i % 20 == 0 ? 50 : 2);
        EXPECT_EQ (processor.getActiveEditor(), editor.get());
    }
    EXPECT_EQ (processor.getActiveEditor(), nullptr);
    EXPECT_GT (audio.blocks(), 0);
    EXPECT_TRUE (audio.playedFinite());
}

TEST (EditorWindow, TwoInstancesEachWithItsWindowOpen)
{
    AfxProcessor first, second;
    AudioThread firstAudio (first), secondAudio (second);
    std::unique_ptr<GenericEditor> firstEditor (openOnDesktop (first));
    // Sized before its window appears: a size set while the window system has yet to confirm the
    // opening one is undone by that late confirmation on a busy machine.
    std::unique_ptr<GenericEditor> secondEditor (dynamic_cast<GenericEditor*> (second.createEditorIfNeeded()));
    ASSERT_NE (secondEditor, nullptr);
    secondEditor->setBoundsConstrained (secondEditor->getBounds().withSize (469, 341));
    secondEditor->addToDesktop (0);
    secondEditor->setVisible (true);
    setPlain (first, ParameterIds::clockcombo, 2.0f);
    setPlain (second, ParameterIds::clockcombo, 0.0f);
    pumpMessages (300);

    EXPECT_EQ (firstEditor->getWidth(), 704);
    EXPECT_EQ (secondEditor->getWidth(), 469);
    EXPECT_EQ (first.editorWidth, 704);
    EXPECT_EQ (second.editorWidth, 469);
    EXPECT_TRUE (firstEditor->scaleCombo.isEnabled());
    EXPECT_FALSE (secondEditor->scaleCombo.isEnabled());
    EXPECT_TRUE (pumpMessagesUntil ([&] { return firstEditor->tempoLabel.getText() != "000"
                                                 && secondEditor->tempoLabel.getText() != "000"; }))
        << "each window's timer runs";
    EXPECT_TRUE (firstAudio.playedFinite());
    EXPECT_TRUE (secondAudio.playedFinite());
}

TEST (EditorWindow, ClosesWhileTheHostAutomatesEveryParameter)
{
    AfxProcessor processor;
    AudioThread audio (processor);
    Automation automation (processor);
    for (int i = 0; i < 20; ++i)
    {
        std::unique_ptr<GenericEditor> editor (openOnDesktop (processor));
        pumpMessages (25);
    }
    pumpMessages (20);
    EXPECT_TRUE (audio.playedFinite());
}

TEST (EditorWindow, AbsurdStoredSizesRestoredWithTheWindowOpen)
{
    struct Case
    {
        const char* what;
        juce::String width, height;
    };
    const auto highest = juce::String (std::numeric_limits<int32_t>::max());
    const Case cases[] = {
        { "negative and zero", "-5", "0" },
        { "the largest integers", highest, highest },
        { "beyond any screen", "40000", "40000" },
        { "beyond 32 bits", "99999999999", "99999999999" },
        { "the lowest integers", juce::String (std::numeric_limits<int32_t>::min()), "-1" },
    };
    AfxProcessor processor;
    AudioThread audio (processor);
    std::unique_ptr<GenericEditor> editor (openOnDesktop (processor));
    editor->setBoundsConstrained (editor->getBounds().withSize (550, 400));
    pumpMessages (50);
    for (const auto& c : cases)
    {
        StateTest::restore (processor, StateTest::stateWith ("<editor sizeX=\"" + c.width + "\" sizeY=\"" + c.height + "\"/>"));
        // The window system confirms each size with an event of its own, which a busy machine delays.
        EXPECT_TRUE (pumpMessagesUntil ([&] { return editor->getWidth() == 704 && editor->getHeight() == 512; }))
            << c.what << ": " << editor->getWidth() << " x " << editor->getHeight();
        EXPECT_EQ (processor.editorWidth, 704) << c.what;
        EXPECT_EQ (processor.editorHeight, 512) << c.what;

        const auto xml = StateTest::savedXml (processor);
        const auto* saved = xml->getChildByName ("editor");
        ASSERT_NE (saved, nullptr);
        EXPECT_EQ (saved->getIntAttribute ("sizeX"), 704) << c.what << ": the next save writes a sane size";
        EXPECT_EQ (saved->getIntAttribute ("sizeY"), 512) << c.what;

        // A sane size restored afterwards is taken as it is.
        StateTest::restore (processor, StateTest::stateWith ("<editor sizeX=\"600\" sizeY=\"436\"/>"));
        EXPECT_TRUE (pumpMessagesUntil ([&] { return editor->getWidth() == 600 && editor->getHeight() == 436; }))
            << c.what << ": " << editor->getWidth() << " x " << editor->getHeight();
    }
    EXPECT_TRUE (audio.playedFinite());
}

// A parameter state that lacks a parameter (a host's or a later version's) leaves that one control
// unattached, switch, knob or selector alike; the window opens and every other control is attached.
TEST (EditorWindow, AParameterTheStateLacksLeavesOnlyItsControlUnattached)
{
    struct Control
    {
        const juce::String& id;
        bool (*attached) (const GenericEditor&);
    };
    const Control controls[] = {
        { ParameterIds::bp, [] (const GenericEditor& e) { return e.bypassAttachment != nullptr; } },
        { ParameterIds::mixlock, [] (const GenericEditor& e) { return e.mixLockAttachment != nullptr; } },
        { ParameterIds::detuneon, [] (const GenericEditor& e) { return e.detuneAttachment != nullptr; } },
        { ParameterIds::freq, [] (const GenericEditor& e) { return e.freqAttachment != nullptr; } },
        { ParameterIds::clockcombo, [] (const GenericEditor& e) { return e.clockAttachment != nullptr; } },
    };
    for (const auto& missing : controls)
    {
        AfxProcessor processor;
        juce::AudioProcessorValueTreeState::ParameterLayout layout;
        for (auto* each : processor.getParameters())
        {
            const auto id = dynamic_cast<juce::RangedAudioParameter&> (*each).getParameterID();
            if (id != missing.id)
                layout.add (std::make_unique<juce::AudioParameterFloat> (juce::ParameterID { id, 1 }, id, 0.0f, 1.0f, 0.0f));
        }
        juce::AudioProcessorGraph host; // any processor can carry a parameter state
        juce::AudioProcessorValueTreeState lacking (host, nullptr, ParameterIds::stateType, std::move (layout));

        const GenericEditor editor (processor, lacking);

        for (const auto& control : controls)
            EXPECT_EQ (control.attached (editor), &control != &missing) << control.id << " with " << missing.id << " missing";
    }
}

// A knob given a value that is no number, twice, with the window open: the knob keeps its value and
// the window goes on answering, its sliders showing numbers.
TEST (EditorWindow, AValueThatIsNoNumberRestoredWithTheWindowOpen)
{
    AfxProcessor processor;
    AudioThread audio (processor);
    std::unique_ptr<GenericEditor> editor (openOnDesktop (processor));
    setPlain (processor, ParameterIds::vol, 1.5f);
    pumpMessages (50);

    StateTest::restore (processor, StateTest::stateWith ("<PARAM id=\"vol\" value=\"nan\" value=\"nan\"/>"));
    pumpMessages (100);

    EXPECT_EQ (processor.parameters.getRawParameterValue (ParameterIds::vol)->load(), 1.5f);
    int sliders = 0;
    std::function<void (juce::Component&)> visit = [&] (juce::Component& component)
    {
        if (auto* slider = dynamic_cast<juce::Slider*> (&component))
        {
            ++sliders;
            EXPECT_TRUE (std::isfinite (slider->getValue())) << slider->getName();
        }
        for (auto* child : component.getChildren())
            visit (*child);
    };
    visit (*editor);
    EXPECT_GT (sliders, 0);
    EXPECT_TRUE (audio.playedFinite());
}
