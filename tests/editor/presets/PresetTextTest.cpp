/*
 * Checks the edits made to a preset's XML as text, before loading and when saving. One function
 * adds the mixlock entry in front of the closing tag and, while locked, puts the live mix in place
 * of the stored one; the other drops the lines that belong to the session. Both return an
 * optional, which is empty when the text is refused. Results are compared character by character,
 * so line ends and indentation count as much as the values.
 */
#include "editor/presets/PresetText.h"

#include <gtest/gtest.h>

#include <string>

namespace
{
const std::string header = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n\r\n<VetraIdentifier>\r\n";
const std::string footer = "</VetraIdentifier>\r\n";

// The added entry goes before the closing tag, which gets a line end of its own before the old one.
const std::string rewrittenFooter = "</VetraIdentifier>\r\n\r\n";

TEST (PresetTextMixLock, AddsTheLiveSwitchAndKeepsTheLiveMixOnlyWhileLocked)
{
    struct Case
    {
        const char* what;
        std::string text;
        bool locked;
        float mix;
        std::string expected;
    };
    const std::string body = "  <PARAM id=\"freq\" value=\"40.0\"/>\r\n  <PARAM id=\"mix\" value=\"60.0\"/>\r\n";
    // The unlocked row keeps mix at 60.0 and only gains a switch of 0.0, although the live mix is
    // 37. The locked rows write the live value with sixteen decimals, and the replaced line loses
    // its indentation and its carriage return. A mix line ending in a line feed alone is not
    // matched and keeps 60.0. An existing mixlock entry stays where it is, and the new one follows
    // it.
    const Case cases[] = {
        { "unlocked: the file's mix stays, the switch is off", header + body + footer, false, 37.0f,
          header + body + "  <PARAM id=\"mixlock\" value=\"0.0\"/>\r\n" + rewrittenFooter },
        { "locked: the mix line becomes the live value with a line feed alone", header + body + footer, true, 37.0f,
          header + "  <PARAM id=\"freq\" value=\"40.0\"/>\r\n<PARAM id=\"mix\" value=\"37.0000000000000000\"/>\n"
              + "  <PARAM id=\"mixlock\" value=\"1.0\"/>\r\n" + rewrittenFooter },
        { "locked: the value is the single-precision one, widened", header + "<PARAM id=\"mix\" value=\"1\"/>\r\n" + footer,
          true, 0.1f, header + "<PARAM id=\"mix\" value=\"0.1000000014901161\"/>\n" + "  <PARAM id=\"mixlock\" value=\"1.0\"/>\r\n" + rewrittenFooter },
        { "locked: a mix entry without CR LF is left to the parsed text",
          "<VetraIdentifier>\n<PARAM id=\"mix\" value=\"60.0\"/>\n</VetraIdentifier>\n", true, 37.0f,
          "<VetraIdentifier>\n<PARAM id=\"mix\" value=\"60.0\"/>\n  <PARAM id=\"mixlock\" value=\"1.0\"/>\r\n</VetraIdentifier>\r\n\n" },
        { "locked: the mixlock entry is not taken for the mix entry",
          header + "<PARAM id=\"mixlock\" value=\"0.0\"/>\r\n" + footer, true, 37.0f,
          header + "<PARAM id=\"mixlock\" value=\"0.0\"/>\r\n  <PARAM id=\"mixlock\" value=\"1.0\"/>\r\n" + rewrittenFooter },
        { "no closing tag: nothing to add before", "<VetraIdentifier/>", false, 0.0f, "<VetraIdentifier/>" },
    };

    for (const auto& c : cases)
    {
        const auto result = PresetText::applyMixLock (c.text, c.locked, c.mix);
        // Stops here on an empty optional, because the next line reads the value.
        ASSERT_TRUE (result.has_value()) << c.what;
        EXPECT_EQ (*result, c.expected) << c.what;
    }
}

TEST (PresetTextMixLock, LongLinesAreNeverGivenToTheLineExpression)
{
    // A megabyte on one line would take the expression minutes and overflow the stack.
    const std::string longText (1 << 20, 'a');
    // The long line holds no mix entry, so it must come through whole even while locked.
    const auto withoutEntry = header + "<!--" + longText + "-->\r\n" + footer;
    const auto passed = PresetText::applyMixLock (withoutEntry, true, 50.0f);
    ASSERT_TRUE (passed.has_value());
    EXPECT_NE (passed->find (longText), std::string::npos);

    // Here the long line is the mix entry itself. Locked, it would have to be rewritten, so the
    // text is refused with an empty result; unlocked, the same text is accepted.
    const auto longEntry = header + "<PARAM id=\"mix\" value=\"50\" note=\"" + longText + "\"/>\r\n" + footer;
    EXPECT_FALSE (PresetText::applyMixLock (longEntry, true, 50.0f).has_value());
    EXPECT_TRUE (PresetText::applyMixLock (longEntry, false, 50.0f).has_value()) << "unlocked, the mix line is not rewritten";
}

TEST (PresetTextSaving, RemovesTheSessionLinesWithTheirContinuations)
{
    // The mixlock, preset, editor and settings entries must go, while freq, monoIn and clock stay.
    // The preset entry is spread over two lines, and removing only the first would leave its
    // attributes behind as stray text and break the XML.
    const std::string text = header
                             + "  <PARAM id=\"freq\" value=\"40.0\"/>\r\n"
                             + "  <PARAM id=\"mixlock\" value=\"1.0\"/>\r\n"
                             + "  <preset name=\"A name long enough to pass the width of a line by far\"\r\n"
                             + "          subdir=\"User\" changed=\"0\"/>\r\n"
                             + "  <editor sizeX=\"704\" sizeY=\"512\"/>\r\n"
                             + "  <settings a=\"1\"/>\r\n"
                             + "  <monoIn monoInState=\"0\"/>\r\n"
                             + "  <clock tap=\"2.0\"/>\r\n"
                             + footer;
    const auto expected = header + "  <PARAM id=\"freq\" value=\"40.0\"/>\r\n" + "  <monoIn monoInState=\"0\"/>\r\n"
                          + "  <clock tap=\"2.0\"/>\r\n" + footer;

    const auto result = PresetText::removeUnsavedLines (text);
    ASSERT_TRUE (result.has_value());
    EXPECT_EQ (*result, expected);
}
} // namespace
