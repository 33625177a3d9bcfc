#include "EditorTestSupport.h"
#include "editor/export/EditorExport.h"

#include <gtest/gtest.h>

using namespace EditorTest;

// These run on every system and matter most under Wine, where the framework's Windows windows hand
// their repaints to the system only through the platform layer's timer: without it a window
// paints once when it appears and never again.
namespace
{
// Lies over a part of a window without taking its clicks and counts the paints of that part: the
// window paints whatever lies over a control together with the control.
class PaintCounter : public juce::Component
{
public:
    PaintCounter() { setInterceptsMouseClicks (false, false); }

    void paint (juce::Graphics&) override { ++paints; }

    int paints = 0;
};

// Waits for the paint of a window that has just appeared, which the system asks for on its own,
// and for the paints that follow from its opening to end.
void waitForFirstPaints (const PaintCounter& counter)
{
    ASSERT_TRUE (pumpMessagesUntil ([&] { return counter.paints > 0; })) << "the window never painted";
    pumpMessages (300);
}
} // namespace

TEST (EditorRepaint, ThePluginWindowShowsAKnobTurnedByTheHost)
{
    OpenEditor open;
    ASSERT_NE (open.editor, nullptr);
    auto& editor = *open.editor;
    PaintCounter overMix;
    editor.addAndMakeVisible (overMix);
    overMix.setBounds (editor.mixKnob.getBounds());
    // Opaque, as the window a host's wrapper puts on the desktop around the plug-in's window.
    editor.setOpaque (true);
    editor.addToDesktop (0);
    editor.setVisible (true);
    waitForFirstPaints (overMix);
    const int before = overMix.paints;

    setPlain (open.processor, ParameterIds::mix, 80.0f);

    EXPECT_TRUE (pumpMessagesUntil ([&] { return overMix.paints > before; }))
        << "the window did not paint the knob after its parameter changed";
}

TEST (EditorRepaint, TheExportWindowShowsItsChanges)
{
    OpenEditor open (true);
    ASSERT_NE (open.editor, nullptr);
    open.editor->openExportWindow();
    auto* window = open.editor->exportWindow.get();
    ASSERT_NE (window, nullptr);
    auto* content = window->getContentComponent();
    ASSERT_NE (content, nullptr);
    PaintCounter counter;
    content->addAndMakeVisible (counter);
    counter.setBounds (content->getLocalBounds().withSizeKeepingCentre (100, 40));
    waitForFirstPaints (counter);
    const int before = counter.paints;

    counter.repaint();

    EXPECT_TRUE (pumpMessagesUntil ([&] { return counter.paints > before; }))
        << "the export window did not paint a part asked to repaint";
}
