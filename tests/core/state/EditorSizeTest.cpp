/*
 * Checks which saved editor sizes are accepted and what replaces the others. One table of cases
 * drives both tests: the first calls the EditorSize functions directly, the second sends the same
 * sizes through a processor's restored and saved state.
 */
#include "StateTestSupport.h"
#include "state/EditorSize.h"

#include <gtest/gtest.h>

#include <limits>

using namespace StateTest;

namespace
{
// Multiplying either extreme by 512 or 704 overflows 32 bits, so these cases also try the
// arithmetic of the check.
constexpr auto highest = std::numeric_limits<int32_t>::max();
constexpr auto lowest = std::numeric_limits<int32_t>::min();

struct SizeCase
{
    const char* what;
    int32_t width, height;
    bool kept;
};

// The ratio is 704 / 512 = 1.375: a width of 600 gives 436.4, kept as 436, and 650 gives 472.7,
// kept as 473.
const SizeCase sizeCases[] = {
    { "the design size", 704, 512, true },
    { "the minimum", 469, 341, true },
    { "a width with its height rounded down", 600, 436, true },
    { "a width with its height rounded up", 650, 473, true },
    { "a height with its width rounded", 500, 364, true },
    { "a height rounded up, as a host's check may round it", 469, 342, true },
    { "two pixels too high for its width", 600, 438, false },
    { "the ratio of neither", 550, 512, false },
    { "wider than the design", 705, 513, false },
    { "below the minimum at the ratio", 468, 340, false },
    { "the minimum width with the design height", 469, 512, false },
    { "negative and zero", -5, 0, false },
    { "zero", 0, 0, false },
    { "the largest integers", highest, highest, false },
    { "the lowest integers", lowest, lowest, false },
    { "far beyond any screen", 40000, 40000, false },
    { "beyond any screen at the ratio", 44000, 32000, false },
};
} // namespace

TEST (EditorSize, OnlyAWindowSizeIsKept)
{
    for (const auto& c : sizeCases)
    {
        EXPECT_EQ (EditorSize::isWindowSize (c.width, c.height), c.kept) << c.what;
        const auto restored = EditorSize::restoredSize (c.width, c.height);
        // A refused pair is replaced as a whole: 469 x 512 becomes 704 x 512, although 469 is a
        // valid width with 341.
        EXPECT_EQ (restored.width, c.kept ? c.width : 704) << c.what;
        EXPECT_EQ (restored.height, c.kept ? c.height : 512) << c.what;
    }
}

TEST (EditorSize, ARestoredStateKeepsOnlyAWindowSizeAndSavesASaneOne)
{
    for (const auto& c : sizeCases)
    {
        AfxProcessor processor;
        // Starts from a valid size other than the default, so a refused state must reset it and
        // not merely leave it alone.
        processor.editorWidth = 650;
        processor.editorHeight = 473;
        restore (processor, stateWith ("<editor sizeX=\"" + juce::String (c.width) + "\" sizeY=\"" + juce::String (c.height) + "\"/>"));

        EXPECT_EQ (processor.editorWidth, c.kept ? c.width : 704) << c.what;
        EXPECT_EQ (processor.editorHeight, c.kept ? c.height : 512) << c.what;
        const auto xml = savedXml (processor);
        // The element belongs to xml, which must stay alive while it is read.
        const auto* saved = xml->getChildByName ("editor");
        ASSERT_NE (saved, nullptr) << c.what;
        EXPECT_EQ (saved->getIntAttribute ("sizeX"), c.kept ? c.width : 704) << c.what;
        EXPECT_EQ (saved->getIntAttribute ("sizeY"), c.kept ? c.height : 512) << c.what;
    }
}
