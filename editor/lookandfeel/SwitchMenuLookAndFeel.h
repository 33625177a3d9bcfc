#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

// What the window's own look and the algorithm selector's look share: a switch drawn as a pair of
// pictures of 64 x 32, and dark menus whose items have one fixed width. Each names its pictures
// and its separator width, and draws its own selector.
class SwitchMenuLookAndFeel : public juce::LookAndFeel_V4
{
public:
    ~SwitchMenuLookAndFeel() override;

    void drawToggleButton (juce::Graphics&, juce::ToggleButton&, bool shouldDrawButtonAsHighlighted,
                           bool shouldDrawButtonAsDown) override;

    void drawPopupMenuBackground (juce::Graphics&, int width, int height) override;
    void getIdealPopupMenuItemSize (const juce::String& text, bool isSeparator, int standardMenuItemHeight,
                                    int& idealWidth, int& idealHeight) override;

    juce::Image imageOff;
    juce::Image imageOn;

    static constexpr int itemWidth = 121;

protected:
    SwitchMenuLookAndFeel (juce::Image switchOff, juce::Image switchOn, int menuSeparatorWidth);

private:
    const int menuSeparatorWidth;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (SwitchMenuLookAndFeel)
};
