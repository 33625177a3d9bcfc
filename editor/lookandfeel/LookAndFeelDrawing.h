#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

// Drawing steps that several look-and-feel classes share. Each class derives from the framework's
// look-and-feel on its own and calls these, so the steps are written once.
namespace LookAndFeelDrawing
{
    // Colours of the plug-in window's menus and knob value boxes.
    inline constexpr juce::uint32 menuBackground = 0xff002233;
    inline constexpr juce::uint32 menuHighlight = 0xff113344;
    inline constexpr juce::uint32 exportMenuBackground = 0xff272727;
    inline constexpr juce::uint32 exportMenuHighlight = 0xff404040;
    // A menu's edge stands out from the menu and from what lies behind it: the panel's dark fields
    // under the plug-in window's menus, the export window's grey table under its own.
    inline constexpr juce::uint32 menuEdge = 0xff4a8ea6;
    inline constexpr juce::uint32 exportMenuEdge = 0xff8c8c8c;
    inline constexpr juce::uint32 valueBoxFocusOutline = 0xff044859;

    // A switch drawn as the on or off picture, scaled to the button's width; designWidth and
    // designHeight are the pictures' size at the window's design size.
    void drawSwitchPicture (juce::Graphics&, const juce::ToggleButton&, const juce::Image& imageOff,
                            const juce::Image& imageOn, int designWidth, int designHeight);

    // A selector's down arrow, 20 pixels wide from arrowLeft, vertically centred in boxHeight.
    void drawSelectorArrow (juce::Graphics&, const juce::ComboBox&, int arrowLeft, int boxHeight, float thickness);

    // The plug-in window's selectors are 24 pixels high at its design size. In a smaller window the
    // arrow, the room kept for it and the selected text shrink with the box, as the whole panel does.
    // At the design size the arrow is drawSelectorArrow's, and the text's label has the framework's
    // own place, border and font (LookAndFeel_V4::positionComboBoxText): the 30 pixels it keeps at
    // the right hold the arrow of either arrow zone.
    inline constexpr int selectorDesignHeight = 24;
    inline constexpr int frameworksSelectorTextRoom = 30;
    void drawScaledSelectorArrow (juce::Graphics&, const juce::ComboBox&, int width, int height, int arrowZoneFromRight,
                                  float thickness);
    void positionScaledSelectorText (juce::ComboBox&, juce::Label&, const juce::Font& frameworksFont);

    // A selector's text is never squeezed sideways: where the widest of its choices (or the text it
    // shows) is wider than the label's text area, the label's font is made smaller until it fits,
    // the same for every choice, so the text keeps its size as the choice changes. A text that would
    // need less than selectorFontFloor of the font is cut short by the framework instead.
    inline constexpr float selectorFontFloor = 0.6f;
    juce::Font fittedSelectorFont (juce::Label&);

    // A menu's background with a one-pixel edge all round.
    void drawMenuBackground (juce::Graphics&, int width, int height, juce::Colour background, juce::Colour edge);

    // Menus whose items are all one width, whatever their text.
    void getFixedPopupMenuItemSize (bool isSeparator, int standardMenuItemHeight, int separatorWidth, int itemWidth,
                                    float popupFontHeight, int& idealWidth, int& idealHeight);

    // A knob drawn as one frame of a 101-frame strip, frameSize being the frame's design size.
    void drawKnobFrame (juce::Graphics&, const juce::Image& knobStrip, int width, int height, float position,
                        float frameSize);

    // A knob value box whose font follows the box's width.
    void drawValueBox (juce::Graphics&, juce::Label&, juce::BorderSize<int> border);

    juce::Label* withValueBoxColours (juce::Label* textBox);
}
