/*
 * Sets up the switch pictures and colours, draws selectors as square boxes, and hands alerts to
 * PanelAlerts. An alert passes through that helper at three moments: its colours are set when this
 * look is constructed, its buttons are dressed once the base class has built the window, and its
 * box is drawn at each repaint.
 */
#include "AfxLookAndFeel.h"

#include "LookAndFeelDrawing.h"
#include "PanelAlerts.h"
#include "VetraResources.h"

AfxLookAndFeel::AfxLookAndFeel()
    : SwitchMenuLookAndFeel (juce::ImageCache::getFromMemory (VetraResources::Bypass_OFF, VetraResources::Bypass_OFFSize),
                             juce::ImageCache::getFromMemory (VetraResources::Bypass_ON, VetraResources::Bypass_ONSize),
                             separatorWidth)
{
    setColour (juce::Slider::thumbColourId, juce::Colour (0xff87cefa));
    // Zero alpha, so no outline shows around a slider's text box.
    setColour (juce::Slider::textBoxOutlineColourId, juce::Colour (0x00000000));
    PanelAlerts::setColours (*this);
}

AfxLookAndFeel::~AfxLookAndFeel() = default;

void AfxLookAndFeel::drawComboBox (juce::Graphics& g, int width, int height, bool, int, int, int, int,
                                   juce::ComboBox& box)
{
    // The half-pixel inset centres the one-pixel line on the edge pixels: at width 100 it runs
    // from 0.5 to 99.5 and is not clipped. jmax keeps a box of zero size from giving a negative
    // outline.
    const juce::Rectangle<float> outline (0.5f, 0.5f, (float) juce::jmax (0, width - 1),
                                          (float) juce::jmax (0, height - 1));

    g.setColour (box.findColour (juce::ComboBox::backgroundColourId));
    g.fillRect (0, 0, width, height);
    g.setColour (box.findColour (juce::ComboBox::outlineColourId));
    g.drawRoundedRectangle (outline, 0.0f, 1.0f);

    // Counted back from the right edge: 70 for a box 100 wide.
    LookAndFeelDrawing::drawSelectorArrow (g, box, width - 30, height, 2.0f);
}

juce::AlertWindow* AfxLookAndFeel::createAlertWindow (const juce::String& title, const juce::String& message,
                                                      const juce::String& button1, const juce::String& button2,
                                                      const juce::String& button3, juce::MessageBoxIconType iconType,
                                                      int numButtons, juce::Component* associatedComponent)
{
    auto* alert = SwitchMenuLookAndFeel::createAlertWindow (title, message, button1, button2, button3, iconType,
                                                            numButtons, associatedComponent);
    // Must follow the base call, which adds the buttons.
    PanelAlerts::dressButtons (*alert);
    return alert;
}

void AfxLookAndFeel::drawAlertBox (juce::Graphics& g, juce::AlertWindow& alert, const juce::Rectangle<int>&,
                                   juce::TextLayout& textLayout)
{
    // The text area goes unused; the button height comes from the look itself.
    PanelAlerts::draw (g, alert, textLayout, getAlertWindowButtonHeight());
}
