#include "EditorTestSupport.h"

#include "editor/export/ComponentForExportAlgorythms.h"
#include "editor/export/EditorExport.h"

#include <gtest/gtest.h>

#include <cstdlib>

// The export window opened from the plug-in window, as the user opens it, on the display the test
// runs on. ctest runs this also on virtual displays of 1366 x 768, 1280 x 720 and 1920 x 1200 (their
// size in VETRA_SCREEN): the whole window, frame and title bar included, lies on the screen, and so
// do its last row and its last button.
TEST (ExportWindowOnScreen, TheWholeWindowAndItsLastRowAndButtonAreOnTheScreen)
{
    using View = ComponentForExportAlgorythms;
    EditorTest::OpenEditor open (true);
    ASSERT_NE (open.editor, nullptr);
    const auto* display = juce::Desktop::getInstance().getDisplays().getDisplayForRect (open.editor->getScreenBounds());
    ASSERT_NE (display, nullptr);
    if (const char* screen = std::getenv ("VETRA_SCREEN"))
    {
        ASSERT_EQ (juce::String (display->totalArea.getWidth()) + "x" + juce::String (display->totalArea.getHeight()), juce::String (screen))
            << "the display is not the one this run asked for";
    }
    const auto userArea = display->userArea;

    open.editor->configButton.onClick();
    auto* window = dynamic_cast<EditorExport*> (open.editor->exportWindow.get());
    ASSERT_NE (window, nullptr);
    auto* peer = window->getPeer();
    ASSERT_NE (peer, nullptr);
    // The window manager places a newly mapped window, and may move it, in its own time.
    EditorTest::pumpMessages (300);
    ASSERT_TRUE (EditorTest::pumpMessagesUntil ([&] { return peer->getBounds() == window->getScreenBounds(); }));

    // Any frame the window manager draws around the window counts too; it tells its size soon
    // after the window is mapped.
    EditorTest::pumpMessagesUntil ([&] { return static_cast<bool> (peer->getFrameSizeIfPresent()); });
    const auto frameIfPresent = peer->getFrameSizeIfPresent();
    const auto managersFrame = frameIfPresent ? *frameIfPresent : juce::BorderSize<int>();
    const auto onScreen = managersFrame.addedTo (window->getScreenBounds());
    EXPECT_TRUE (userArea.contains (onScreen)) << onScreen.toString() << " on " << userArea.toString();
    const auto visibleView = window->getView().getScreenBounds().getIntersection (userArea);

    auto& view = window->getView();
    for (const auto* last : std::initializer_list<const juce::Component*> { &view.slotCombos[View::slotCount - 1], &view.factoryDefaultsButton })
        EXPECT_TRUE (visibleView.contains (last->getScreenBounds())) << last->getScreenBounds().toString() << " in " << visibleView.toString();

    // Where the design size fits, the window opens at it.
    const auto frame = window->getContentComponentBorder();
    if (userArea.getHeight() >= View::designHeight + frame.getTopAndBottom() + managersFrame.getTopAndBottom())
    {
        EXPECT_EQ (view.getWidth(), View::designWidth);
        EXPECT_EQ (view.getHeight(), View::designHeight);
    }
}
