/*
 * Checks the size and inner layout of the export window, and the calculation that places it on a
 * display. The fixture tests build a real window from the owner and read its view, while the
 * placement test passes plain numbers to the calculation and needs no window. Limits and design
 * sizes are those of the view inside the frame, so the frame's border is added wherever an outer
 * window size is set or compared. Direct sizing with setSize goes past the limits on purpose;
 * setBoundsConstrained is used where the limits themselves are tested.
 */
#include "ExportViewTestSupport.h"

#include "editor/export/EditorExport.h"
#include "editor/export/ExportWindowPlacement.h"
#include "editor/lookandfeel/ExportButtonLookAndFeel.h"

namespace
{
using View = ComponentForExportAlgorythms;

// The texts the window shows at their longest: every message the view can give at once.
void fillEveryMessage (View& view)
{
    view.exportToPedal();
    view.saveExportSettings();
    // Set after the two calls above so that it replaces whatever they left in this label. The text
    // has three lines with long paths, which is the hard case for the layout.
    view.exportMessage.setText ("Export failed.\nNot written: /media/someone/VETRA III/SETUP/V3.SET: the pedal is read-only.\n"
                                "Written: /media/someone/VETRA III/KNOBS.SET (the earlier one kept as KNOBS.BAK)",
                                juce::dontSendNotification);
    view.userBankMessage.setText ("UD 11 cleared: Guitar_Country_Doubler uses Doubler, which no VT or FX slot uses now.",
                                  juce::dontSendNotification);
}

// Where a text is drawn inside its label.
juce::Rectangle<int> textArea (const juce::Label& label)
{
    // The border is taken off because a font that fits the whole label can still be too tall for
    // the part the text is drawn in.
    return label.getBorderSize().subtractedFrom (label.getLocalBounds());
}
} // namespace

// The window at sizes across its limits (the sizes of the area inside its frame) and beyond them,
// as its maximise button makes it on a large screen.
TEST_F (ExportView, EveryPartLiesInsideTheWindowWithLegibleTextsAtEverySize)
{
    const auto window = createExportWindow (owner);
    auto& view = window->getView();
    fillEveryMessage (view);
    // The cases below give sizes of the view, so this border has to be added to get the outer size
    // of the window.
    const auto frame = window->getContentComponentBorder();

    struct Case
    {
        const char* what;
        // Width and height of the view without the frame.
        int width;
        int height;
    };
    const Case cases[] = {
        { "the minimum", View::minimumWidth, View::minimumHeight },
        { "the design size, also the largest", View::designWidth, View::designHeight },
        { "just above the minimum", 587, 641 },
        { "narrow and tall", View::minimumWidth, View::designHeight },
        { "wide and short", View::designWidth, View::minimumHeight },
        { "between", 733, 801 },
        { "narrow, nearly tall", 611, 947 },
        { "wide, nearly short", 859, 653 },
        { "maximised on a large screen", 1918, 1052 },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.what);
        // setSize does not go through the window's size limits, unlike setBoundsConstrained. That
        // is what lets the maximised case of 1918 x 1052 go beyond the design size.
        window->setSize (c.width + frame.getLeftAndRight(), c.height + frame.getTopAndBottom());
        // These three assertions stop the test when the view did not take the size asked for,
        // since the checks below would then be measuring another case than the one named in the
        // trace.
        ASSERT_EQ (view.getBounds(), frame.subtractedFrom (window->getLocalBounds()));
        ASSERT_EQ (view.getWidth(), c.width);
        ASSERT_EQ (view.getHeight(), c.height);

        const auto area = view.getLocalBounds();
        for (auto* child : view.getChildren())
            EXPECT_TRUE (area.contains (child->getBounds())) << child->getBounds().toString() << " " << child->getTitle();
        // The picture is an area of the view and not a child component, so the loop over the
        // children does not cover it.
        EXPECT_TRUE (area.toFloat().contains (view.pictureArea)) << view.pictureArea.toString();

        for (auto* child : view.getChildren())
        {
            // The type of each child decides its checks. A child that is no label, combo box or
            // text button is only tested for lying inside the window. The label inside a combo box
            // is a child of that box, so it does not turn up here.
            if (const auto* label = dynamic_cast<juce::Label*> (child))
            {
                EXPECT_GE (label->getFont().getHeight(), View::minimumTextHeight) << label->getText();
                EXPECT_LE (label->getFont().getHeight(), static_cast<float> (textArea (*label).getHeight())) << label->getText();
            }
            else if (auto* combo = dynamic_cast<juce::ComboBox*> (child))
            {
                // A combo box has no font of its own; the look and feel works it out for the box,
                // so it is asked again at each size.
                const auto height = combo->getLookAndFeel().getComboBoxFont (*combo).getHeight();
                EXPECT_GE (height, View::minimumTextHeight);
                EXPECT_LE (height, static_cast<float> (combo->getHeight()));
            }
            else if (auto* button = dynamic_cast<juce::TextButton*> (child))
            {
                // The label stands on one line, unsqueezed, with room on either side.
                auto* lookAndFeel = dynamic_cast<ExportButtonLookAndFeel*> (&button->getLookAndFeel());
                // Asserted because the next lines call through this pointer. A text button that
                // was not given the export look and feel stops the test here.
                ASSERT_NE (lookAndFeel, nullptr) << button->getButtonText();
                const auto font = lookAndFeel->getTextButtonFont (*button, button->getHeight());
                EXPECT_GE (font.getHeight(), View::minimumTextHeight);
                EXPECT_LE (font.getHeight(), static_cast<float> (button->getHeight()) / 2.0f);
                // The indent counts twice, once for each side. The text is trimmed first, so
                // blanks around a caption do not count towards its width.
                EXPECT_LE (font.getStringWidthFloat (button->getButtonText().trim()) + 2.0f * static_cast<float> (lookAndFeel->getTextIndent()),
                           static_cast<float> (button->getWidth()))
                    << button->getButtonText() << " in " << button->getWidth();
            }
        }

        // The banks' rows and headings keep their order and do not run into one another.
        for (int32_t slot = 1; slot < ExportSlots::slotCount; ++slot)
            EXPECT_GE (view.slotCombos[static_cast<size_t> (slot)].getY(), view.slotCombos[static_cast<size_t> (slot - 1)].getBottom() - 1) << slot;
        // Slot 32 is the last row, UD 11, and the message stands below it. As in the loop above,
        // one pixel of overlap is let through, so neighbours may share an edge after rounding.
        EXPECT_LE (view.slotCombos[32].getBottom(), view.userBankMessage.getY() + 1);
    }
}

// The owner's default display of 1920 x 1200 has room for the full window, so it opens unscaled.
// The same window is then pushed to both limits in turn.
TEST_F (ExportView, TheWindowOpensAtTheDesignSizeInsideItsFrameAndKeepsToItsLimits)
{
    const auto window = createExportWindow (owner);
    const auto frame = window->getContentComponentBorder();
    EXPECT_EQ (window->getView().getWidth(), View::designWidth);
    EXPECT_EQ (window->getView().getHeight(), View::designHeight);

    // setBoundsConstrained sends the request through the window's limits, so 100 x 100 ends at the
    // minimum instead of being taken as it is.
    window->setBoundsConstrained (window->getBounds().withSize (100, 100));
    EXPECT_EQ (window->getView().getWidth(), View::minimumWidth);
    EXPECT_EQ (window->getView().getHeight(), View::minimumHeight);

    window->setBoundsConstrained (window->getBounds().withSize (5000, 5000).withPosition (0, 0));
    EXPECT_EQ (window->getView().getWidth(), View::designWidth);
    EXPECT_EQ (window->getView().getHeight(), View::designHeight);
    // The limits hold for the outer window, so its largest width is the design width plus the
    // frame on both sides.
    EXPECT_EQ (window->getWidth(), View::designWidth + frame.getLeftAndRight());
}

// Where the window opens for a display: at its design size, centred, where that fits (the frame
// here is 27 pixels above and 1 around); scaled down in the design's proportions where it
// does not, so that the whole window is on the screen, its smallest size lowered to what fits.
TEST (ExportWindowPlacement, TheWholeWindowOpensInsideTheDisplaysUserArea)
{
    struct Case
    {
        const char* what;
        juce::Rectangle<int> userArea;
        juce::Rectangle<int> window;
        // Outer sizes with the frame included: 586 + 2 = 588 wide and 640 + 28 = 668 high, unless
        // the display has less room.
        int minimumWidth, minimumHeight;
    };
    const juce::BorderSize<int> frame (27, 1, 1, 1);
    // For 1366 x 768 the frame leaves 768 - 28 = 740 of the 960 design height, so the width
    // becomes 880 * 740 / 960 = 678, rounded down, and 680 with the frame. Centring gives x =
    // (1366 - 680) / 2 = 343. In the portrait case the width decides: 698 of 880 gives a height of
    // 761, or 789 with the frame, and of the 411 spare pixels 206 go above.
    const Case cases[] = {
        { "1920 x 1200: the design size, centred", { 0, 0, 1920, 1200 }, { 519, 106, 882, 988 }, 588, 668 },
        { "just room for the design size", { 0, 0, 882, 988 }, { 0, 0, 882, 988 }, 588, 668 },
        { "1366 x 768", { 0, 0, 1366, 768 }, { 343, 0, 680, 768 }, 588, 668 },
        { "1280 x 720 (1920 x 1080 at 150 %)", { 0, 0, 1280, 720 }, { 322, 0, 636, 720 }, 588, 668 },
        { "1440 x 900 with a task bar of 40 below", { 0, 0, 1440, 860 }, { 338, 0, 764, 860 }, 588, 668 },
        { "a second display to the right, a task bar of 30 above", { 1920, 30, 1366, 738 }, { 2277, 30, 652, 738 }, 588, 668 },
        { "1024 x 600: below the view's own minimum", { 0, 0, 1024, 600 }, { 249, 0, 526, 600 }, 526, 600 },
        { "portrait, narrower than the design", { 0, 0, 700, 1200 }, { 0, 206, 700, 789 }, 588, 668 },
        { "no display known: the design size", {}, { 0, 0, 882, 988 }, 588, 668 },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.what);
        // The four numbers are the design width and height and then the minimum width and height,
        // all without the frame.
        const auto placement = ExportWindowPlacement::place (c.userArea, frame, { 880, 960, 586, 640 });
        EXPECT_EQ (placement.window, c.window) << placement.window.toString();
        EXPECT_EQ (placement.minimumWidth, c.minimumWidth);
        EXPECT_EQ (placement.minimumHeight, c.minimumHeight);
        // With no display known the area is empty and no window can lie inside it, so only the
        // expected bounds are checked.
        if (! c.userArea.isEmpty())
        {
            EXPECT_TRUE (c.userArea.contains (placement.window));
        }
    }
}

// The window built for a small display keeps every row inside its view and lets itself be made
// no smaller than the display allows.
TEST_F (ExportView, OnASmallDisplayTheWindowOpensScaledDownWithEveryRowInside)
{
    // Has to be set before the window is created, because the opening size is worked out from this
    // area.
    owner.userArea = { 0, 0, 1024, 600 };
    const auto window = createExportWindow (owner);
    auto& view = window->getView();
    EXPECT_TRUE (owner.userArea.contains (window->getBounds())) << window->getBounds().toString();
    EXPECT_LT (view.getHeight(), View::minimumHeight);
    const auto area = view.getLocalBounds();
    // The last slot row and the factory defaults button stand for the parts that would be cut off
    // first if the view were not scaled.
    EXPECT_TRUE (area.contains (view.slotCombos[ExportSlots::slotCount - 1].getBounds()));
    EXPECT_TRUE (area.contains (view.factoryDefaultsButton.getBounds()));

    const auto opened = window->getBounds();
    // On this display the opening size is also the smallest size, so asking for 100 x 100 must
    // change nothing.
    window->setBoundsConstrained (opened.withSize (100, 100));
    EXPECT_EQ (window->getBounds().getWidth(), opened.getWidth());
    EXPECT_EQ (window->getBounds().getHeight(), opened.getHeight());
}
