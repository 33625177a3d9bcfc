/*
 * Opens real editor windows and checks the dialogs that appear over them: the question before
 * replacing a preset, and the save dialog. Each test triggers a dialog through the editor, finds
 * it among the open top-level windows, inspects it and ends its modal state. Windows move, open
 * and close through messages, so the loop has to be pumped between a step and the check that
 * depends on it. A dialog must be gone before the next is opened, or the search could return the
 * old one.
 */
#include "EditorTestSupport.h"
#include "editor/lookandfeel/PanelAlerts.h"

#include <gtest/gtest.h>

#include <cstdlib>

using namespace EditorTest;

// The dialogs the window opens: where they appear and how they look.
namespace
{
// Returns the first match from the end of the list of top-level windows, or null. Asking for
// visible and modal leaves out the editor's own window and a dialog that is already on its way
// out.
template <typename Window>
Window* findOpenWindow()
{
    for (int i = juce::TopLevelWindow::getNumTopLevelWindows(); --i >= 0;)
        if (auto* window = dynamic_cast<Window*> (juce::TopLevelWindow::getTopLevelWindow (i)))
            if (window->isVisible() && window->isCurrentlyModal())
                return window;
    return nullptr;
}

// Saving under a name typed without the extension, whose preset exists, asks before replacing it.
void askToReplaceAnExistingPreset (GenericEditor& editor)
{
    auto& library = editor.afxProcessor.manager.presetLibrary;
    library.prepareUserDataFolder();
    // The typed name has no extension but the file on disk does, so the question appears only if
    // the save adds the extension before it looks for an existing file. A failed ASSERT leaves
    // just this helper; the tests notice by finding no alert.
    const auto typed = juce::File (library.userFolder).getChildFile ("Pad");
    ASSERT_TRUE (typed.withFileExtension (ParameterIds::presetExtension).replaceWithText ("<VetraIdentifier/>"));
    editor.presetMenu.savePresetToFile (typed);
}

// Places of the window on a 1280 x 1024 screen where a dialog centred over it fits whole.
const juce::Point<int> windowPlaces[] = { { 60, 80 }, { 480, 400 } };

void moveWindowTo (GenericEditor& editor, juce::Point<int> place)
{
    editor.setTopLeftPosition (place);
    // Gives the window manager time to carry out the move, since the dialog is placed by where the
    // window is when it opens.
    pumpMessages (100);
}

// One pixel of difference is allowed because centres are whole numbers, and a window and a dialog
// of odd and even sizes cannot line up exactly. This form is for polling; expectCentredOver makes
// the same comparison but reports the bounds when it fails.
bool isCentredOver (const juce::Component& dialog, const juce::Component& window)
{
    const auto offset = dialog.getScreenBounds().getCentre() - window.getScreenBounds().getCentre();
    return std::abs (offset.x) <= 1 && std::abs (offset.y) <= 1;
}

void expectCentredOver (const juce::Component& dialog, const juce::Component& window)
{
    const auto dialogCentre = dialog.getScreenBounds().getCentre();
    const auto windowCentre = window.getScreenBounds().getCentre();
    EXPECT_NEAR (dialogCentre.x, windowCentre.x, 1) << dialog.getScreenBounds().toString();
    EXPECT_NEAR (dialogCentre.y, windowCentre.y, 1) << dialog.getScreenBounds().toString();
}
} // namespace

TEST (EditorDialogs, TheReplaceQuestionOpensOverTheWindowEveryTimeInThePanelsLook)
{
    OpenEditor open (true);
    auto& editor = *open.editor;
    // The second place shows that the position is worked out anew for each dialog and not kept
    // from the first.
    for (const auto place : windowPlaces)
    {
        SCOPED_TRACE (place.toString());
        moveWindowTo (editor, place);
        askToReplaceAnExistingPreset (editor);
        auto* alert = findOpenWindow<juce::AlertWindow>();
        ASSERT_NE (alert, nullptr);
        expectCentredOver (*alert, editor);
        // Compares addresses: the alert has to use the editor's own look and feel object, not
        // merely one of the same type.
        EXPECT_EQ (&alert->getLookAndFeel(), &editor.getLookAndFeel());

        // Drawn from the component itself, so other windows on the screen cannot affect the pixels
        // read below.
        const auto picture = alert->createComponentSnapshot (alert->getLocalBounds());
        EXPECT_EQ (picture.getPixelAt (0, 0), juce::Colour (PanelAlerts::edge));
        EXPECT_EQ (picture.getPixelAt (3, picture.getHeight() / 2), juce::Colour (PanelAlerts::background));
        // The icon lies whole inside the alert, at its place: none of its colour on the way to the edges.
        const auto icon = PanelAlerts::iconArea;
        EXPECT_EQ (picture.getPixelAt (icon.getX() + 3, icon.getCentreY()), juce::Colour (PanelAlerts::icon));
        // Walks from the left edge, and below from the top edge, towards the icon. Both loops end
        // one pixel short of it, so a blended border pixel is not tested.
        for (int x = 0; x < icon.getX() - 1; ++x)
            ASSERT_NE (picture.getPixelAt (x, icon.getCentreY()), juce::Colour (PanelAlerts::icon)) << x;
        for (int y = 0; y < icon.getY() - 1; ++y)
            ASSERT_NE (picture.getPixelAt (icon.getCentreX(), y), juce::Colour (PanelAlerts::icon)) << y;

        // The count matters as well as the colours: without it, an alert with no text buttons
        // would pass the loop untested.
        int buttons = 0;
        for (auto* child : alert->getChildren())
            if (auto* button = dynamic_cast<juce::TextButton*> (child))
            {
                ++buttons;
                EXPECT_EQ (button->findColour (juce::TextButton::buttonColourId), juce::Colour (PanelAlerts::buttonFill));
                EXPECT_EQ (button->findColour (juce::TextButton::textColourOffId), juce::Colour (PanelAlerts::text));
            }
        EXPECT_EQ (buttons, 2);

        alert->exitModalState (0);
        // Waits until the alert is really gone, so that the next round cannot find this one again.
        ASSERT_TRUE (pumpMessagesUntil ([] { return findOpenWindow<juce::AlertWindow>() == nullptr; }));
    }
}

TEST (EditorDialogs, TheReplaceQuestionClosesWithTheWindow)
{
    OpenEditor open (true);
    askToReplaceAnExistingPreset (*open.editor);
    ASSERT_NE (findOpenWindow<juce::AlertWindow>(), nullptr);

    // Destroys the editor while its question is still open and unanswered; the alert has to go
    // without anyone ending its modal state.
    open.editor.reset();
    pumpMessages (100);

    EXPECT_EQ (findOpenWindow<juce::AlertWindow>(), nullptr);
}

TEST (EditorDialogs, TheSaveDialogOpensOverTheWindowEveryTime)
{
    OpenEditor open (true);
    auto& editor = *open.editor;
    for (const auto place : windowPlaces)
    {
        SCOPED_TRACE (place.toString());
        moveWindowTo (editor, place);
        editor.launchSavePresetChooser();
        juce::FileChooserDialogBox* dialog = nullptr;
        // The dialog need not exist as soon as the launch returns, so the search is repeated while
        // messages run. The condition also stores the pointer that the rest of the round uses.
        ASSERT_TRUE (pumpMessagesUntil ([&] { return (dialog = findOpenWindow<juce::FileChooserDialogBox>()) != nullptr; }));
        // The window manager may move a window it has just mapped; a slow build sees that late.
        pumpMessagesUntil ([&] { return isCentredOver (*dialog, editor); });
        // Lets any further move arrive, so the check covers where the dialog comes to rest and not
        // a place it only passed through.
        pumpMessages (100);
        expectCentredOver (*dialog, editor);

        // Zero is the result of a cancelled dialog, so no file is chosen and nothing is saved.
        dialog->exitModalState (0);
        ASSERT_TRUE (pumpMessagesUntil ([] { return findOpenWindow<juce::FileChooserDialogBox>() == nullptr; }));
    }
}
