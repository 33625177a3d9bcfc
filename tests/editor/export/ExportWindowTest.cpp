/*
 * Follows the export window through its life in a real editor: opened by the configuration button,
 * hidden by its close button, shown again by a second click, and destroyed with the editor. The
 * desktop's list of top-level components is searched each time, so a second window would be
 * noticed even if the editor no longer pointed to it.
 */
#include "../window/EditorTestSupport.h"

#include "editor/export/ComponentForExportAlgorythms.h"
#include "editor/export/EditorExport.h"

#include <gtest/gtest.h>

namespace
{
// Collects hidden windows as well, as long as they are still on the desktop.
std::vector<EditorExport*> exportWindowsOnTheDesktop()
{
    std::vector<EditorExport*> windows;
    auto& desktop = juce::Desktop::getInstance();
    for (int i = 0; i < desktop.getNumComponents(); ++i)
        if (auto* window = dynamic_cast<EditorExport*> (desktop.getComponent (i)))
            windows.push_back (window);
    return windows;
}
} // namespace

TEST (ExportWindow, TheConfigurationButtonTwiceLeavesOneWindow)
{
    EditorTest::OpenEditor open (true);
    ASSERT_NE (open.editor, nullptr);
    auto& editor = *open.editor;

    editor.configButton.onClick();
    auto* first = editor.exportWindow.get();
    ASSERT_NE (first, nullptr);
    EXPECT_EQ (exportWindowsOnTheDesktop(), std::vector<EditorExport*> { static_cast<EditorExport*> (first) });

    first->closeButtonPressed();
    EXPECT_FALSE (first->isVisible());
    EXPECT_EQ (editor.exportWindow.get(), first) << "closing only hides it";

    editor.configButton.onClick();
    const auto windows = exportWindowsOnTheDesktop();
    ASSERT_EQ (windows.size(), 1u);
    EXPECT_EQ (windows[0], editor.exportWindow.get());
    EXPECT_TRUE (windows[0]->isVisible());
    EXPECT_EQ (windows[0]->getName(), "Vetra III export");
    EXPECT_EQ (windows[0]->getContentComponent()->getWidth(), ComponentForExportAlgorythms::designWidth);
    EXPECT_EQ (windows[0]->getContentComponent()->getHeight(), ComponentForExportAlgorythms::designHeight);

    // It opens with the shipped choices of the data folder the processor prepared.
    juce::String folder, name;
    // Slot 11 holds algorithm 11 in the shipped choices, hence the preset 11_Chorus.
    windows[0]->getView().getSlotSelection (11, folder, name);
    EXPECT_EQ (folder + "/" + name, "Factory/11_Chorus");

    // Destroys the editor, after which the pointers collected above must not be used.
    open.editor.reset();
    EXPECT_TRUE (exportWindowsOnTheDesktop().empty()) << "the plug-in window takes its export window with it";
}
