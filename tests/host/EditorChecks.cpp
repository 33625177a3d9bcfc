#include "HostCheck.h"

#include "core/MessageLoop.h"

#include <juce_audio_processors/juce_audio_processors.h>
#include <juce_gui_basics/juce_gui_basics.h>

namespace
{
using MessageLoop::pumpMessages;
using MessageLoop::pumpMessagesUntil;

// The window a host puts a plug-in's editor in.
class HostWindow : public juce::DocumentWindow
{
public:
    explicit HostWindow (juce::AudioProcessorEditor& editor)
        : juce::DocumentWindow ("Vetra", juce::Colours::black, juce::DocumentWindow::closeButton)
    {
        setUsingNativeTitleBar (true);
        setContentNonOwned (&editor, true);
        setTopLeftPosition (40, 40);
        setVisible (true);
    }
    ~HostWindow() override { clearContentComponent(); }
};

// Plays silence through the plug-in, as a host's audio callback would between window events.
void playSomeBlocks (juce::AudioPluginInstance& plugin)
{
    juce::AudioBuffer<float> buffer (2, 512);
    juce::MidiBuffer midi;
    for (int block = 0; block < 8; ++block)
    {
        buffer.clear();
        plugin.processBlock (buffer, midi);
    }
}
} // namespace

void checkEditor (juce::AudioPluginInstance& plugin, int holdMilliseconds)
{
    check (plugin.hasEditor(), "the plug-in has an editor");
    plugin.prepareToPlay (48000.0, 512);

    std::unique_ptr<juce::AudioProcessorEditor> editor (plugin.createEditorIfNeeded());
    check (editor != nullptr, "the editor opens");
    if (editor == nullptr)
        return;
    // The size the plug-in's view asks for; once in a window, the window manager has its say too.
    check (editor->getWidth() == 704 && editor->getHeight() == 512,
           "the editor asks for its design size 704 x 512 (host sees " + juce::String (editor->getWidth()) + " x "
               + juce::String (editor->getHeight()) + ")");
    {
        HostWindow window (*editor);
        pumpMessages (300);
        playSomeBlocks (plugin);

        struct Case
        {
            const char* what;
            int width, height, expectedWidth, expectedHeight;
        };
        const Case cases[] = {
            { "a size the window can take", 600, 436, 600, 436 },
            { "beyond the design size", 1400, 1400, 704, 512 },
            { "below the minimum", 200, 100, 469, 341 },
            { "the minimum", 469, 341, 469, 341 },
        };
        for (const auto& c : cases)
        {
            editor->setSize (c.width, c.height);
            // The framework's check of a host's size rounds a derived height up: one pixel more.
            const auto heightFits = [&] { return c.expectedHeight <= editor->getHeight() && editor->getHeight() <= c.expectedHeight + 1; };
            // The plug-in's window answers through the window system, which a busy machine delays.
            pumpMessagesUntil ([&] { return editor->getWidth() == c.expectedWidth && heightFits(); });
            playSomeBlocks (plugin);
            check (editor->getWidth() == c.expectedWidth && heightFits(),
                   juce::String ("the host resizes the editor to ") + c.what + ": " + juce::String (c.expectedWidth)
                       + " x " + juce::String (c.expectedHeight) + " (host sees " + juce::String (editor->getWidth())
                       + " x " + juce::String (editor->getHeight()) + ")");
        }
        // The size it is closed at is the one the window system has confirmed, not one still on its way.
        editor->setSize (600, 436);
        pumpMessagesUntil ([&] { return editor->getWidth() == 600 && editor->getHeight() == 436; });
        pumpMessages (juce::jmax (100, holdMilliseconds));
    }
    // The framework's embedding answers a window event with a message to itself that it does not
    // take back when it is deleted: the editor outlives its window until those messages have run.
    pumpMessages (100);
    const auto closedSize = editor->getBounds().getBottomRight();
    editor.reset();
    pumpMessages (50);
    check (plugin.getActiveEditor() == nullptr, "the editor closes");

    // A second opening finds the size the first one left.
    editor.reset (plugin.createEditorIfNeeded());
    check (editor != nullptr && editor->getBounds().getBottomRight() == closedSize,
           "the editor opens again at the size it was closed at, " + juce::String (closedSize.x) + " x "
               + juce::String (closedSize.y));
    if (editor != nullptr)
    {
        HostWindow window (*editor);
        pumpMessages (100);
    }
    pumpMessages (100);
    editor.reset();
    plugin.releaseResources();
}
