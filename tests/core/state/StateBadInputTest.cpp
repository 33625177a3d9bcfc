/*
 * Feeds damaged, oversized and absurd states to AfxProcessor and checks what is left of them. Data
 * that cannot be read must leave the next save byte for byte as it was. Data that can be read must
 * end as parameters in range, as finite fields and as a saved tree without foreign content. Most
 * cases build bytes with the helpers below or with stateWith and wrapText, restore them into a new
 * processor, and end in expectUsable, which checks the parameter ranges, plays and saves.
 */
#include "StateTestSupport.h"
#include "state/StateNames.h"

#include <gtest/gtest.h>

#include <limits>

using namespace StateTest;

namespace
{
// The fixed seed gives the same bytes on each run, so a failing case can be repeated.
juce::MemoryBlock randomBytes (int size, juce::int64 seed)
{
    juce::Random random (seed);
    juce::MemoryBlock block ((size_t) size);
    for (size_t i = 0; i < block.getSize(); ++i)
        block[i] = (char) random.nextInt (256);
    return block;
}

// Copies the first size bytes, so size must not exceed the block's own size.
juce::MemoryBlock cut (const juce::MemoryBlock& block, size_t size)
{
    return juce::MemoryBlock (block.getData(), size);
}

// Builds depth elements, each inside the one before: a depth of 2 gives "<a><a></a></a>". Two flat
// loops build it, so the test itself needs no deep recursion.
juce::MemoryBlock nested (int depth)
{
    std::string text;
    for (int i = 0; i < depth; ++i)
        text += "<a>";
    for (int i = 0; i < depth; ++i)
        text += "</a>";
    return stateWith (text);
}

// The elements are siblings with the identifiers x0, x1 and so on, so their number is tested apart
// from nesting.
juce::MemoryBlock manyElements (int count)
{
    juce::String text;
    for (int i = 0; i < count; ++i)
        text << "<PARAM id=\"x" << i << "\" value=\"1\"/>";
    return stateWith (text);
}

// Each attribute starts with a space, so the result can follow directly on a tag's last attribute.
// The names a0, a1 and so on are all distinct.
juce::String manyAttributes (int count)
{
    juce::String text;
    for (int i = 0; i < count; ++i)
        text << " a" << i << "=\"" << i << "\"";
    return text;
}

// Every parameter in its range, and the processor still plays and saves.
void expectUsable (AfxProcessor& processor, const char* what)
{
    for (auto* parameter : processor.getParameters())
    {
        const float value = parameter->getValue();
        // NaN fails both comparisons, so this catches it as well as a value out of range.
        EXPECT_TRUE (value >= 0.0f && value <= 1.0f) << what << ": " << parameter->getName (100) << " " << value;
    }
    EXPECT_TRUE (playsFinite (processor)) << what;
    EXPECT_GT (save (processor).getSize(), 0u) << what;
}
} // namespace

TEST (StateBadInput, UnreadableDataChangesNothing)
{
    AfxProcessor source;
    const auto valid = save (source);

    struct Case
    {
        const char* what;
        juce::MemoryBlock bytes;
    };
    // Many cases start from a valid save and spoil one thing. Bytes 4 to 7 hold the text's length,
    // lowest byte first: ff ff ff 7f claims 2147483647 bytes in a block cut to 40, and 0x80 in
    // byte 7 sets the sign bit. The byte 0xff occurs nowhere in valid UTF-8. The cut-off character
    // is the first two bytes of a three-byte one, and with the 18 characters of the element they
    // make the 20 bytes passed.
    const Case cases[] = {
        { "empty", {} },
        { "the header alone", cut (valid, 8) },
        { "cut in the header", cut (valid, 5) },
        { "cut after the declaration", cut (valid, 60) },
        { "cut in the middle", cut (valid, valid.getSize() / 2) },
        { "random bytes", randomBytes (2000, 1) },
        { "random bytes after the header", [&] { auto b = randomBytes (2000, 2); b.copyFrom (valid.getData(), 0, 8); return b; }() },
        { "text that is not XML", wrapText ("Vetra state, version 1") },
        { "XML without the header", juce::MemoryBlock (static_cast<const char*> (valid.getData()) + 8, valid.getSize() - 8) },
        { "a length beyond the data", [&] { auto b = valid; b[4] = (char) 0xff; b[5] = (char) 0xff; b[6] = (char) 0xff; b[7] = 0x7f; b.setSize (40); return b; }() },
        { "a negative length", [&] { auto b = valid; b[7] = (char) 0x80; return b; }() },
        { "nesting deep enough to exhaust the reader's stack", nested (200000) },
        { "far more elements than a state has", manyElements (2000) },
        { "far more attributes than a state has", stateWith ("<PARAM id=\"mix\" value=\"1\"" + manyAttributes (5000) + "/>") },
        { "invalid UTF-8 near the end of the text", [&] { auto b = valid; b[b.getSize() - 8] = (char) 0xff; return b; }() },
        { "a character cut off at the end of the text", wrapBytes ("<VetraIdentifier/>\xe2\x82", 20) },
        { "an instruction followed by text inside an element", stateWith ("<?x?>text<PARAM id=\"mix\" value=\"1\"/>") },
        { "an unknown entity whose name the reader would read as elements, cut off at its end",
          stateWith ("<PARAM id=\"mix\" value=\"1\"/>&<PARAM id=\"freq&#x;x") },
        { "an unknown entity", stateWith ("<PARAM id=\"mix\" value=\"1&nbsp;\"/>") },
        { "a character reference without digits", stateWith ("<PARAM id=\"mix\" value=\"&#x;\"/>") },
        { "a self-referring entity", wrapText ("<!DOCTYPE VetraIdentifier [<!ENTITY a \"&Xa;\">]><VetraIdentifier x=\"&a;\"/>") },
    };

    for (const auto& c : cases)
    {
        AfxProcessor processor;
        // The fields get values of their own before the first save, so a restore that reset them
        // to defaults would show in the comparison.
        processor.presetName = "Kept";
        processor.editorWidth = 600;
        processor.editorHeight = 436;
        const auto before = save (processor);

        // The empty case passes a null pointer with size 0; the others pass their own bytes.
        processor.setStateInformation (c.bytes.getSize() > 0 ? c.bytes.getData() : nullptr, (int) c.bytes.getSize());

        // Comparing whole saves covers every parameter and field that a save writes, not just the
        // ones checked by name below.
        EXPECT_EQ (save (processor), before) << c.what;
        EXPECT_EQ (processor.presetName, "Kept") << c.what;
        EXPECT_EQ (processor.editorWidth, 600) << c.what;
        expectUsable (processor, c.what);
    }
}

TEST (StateBadInput, AbsurdParameterValuesLandInRange)
{
    struct Case
    {
        const char* what;
        const char* id;
        const char* value;
        float expected;
    };
    // A huge value lands on the upper end of the parameter's range and one far below on the lower
    // end. Text without a number reads as 0, and trailing text is ignored, so "12.5dB" gives 12.5.
    const Case cases[] = {
        { "beyond double range", "freq", "1e999", 100.0f },
        { "beyond float range", "beatcombo", "1e300", 2.0f },
        { "far below", "scalecombo", "-1e30", 0.0f },
        { "an exponent of many digits", "mix", "0.31e999011920929", 100.0f },
        { "a negative exponent of many digits", "rvlpf", "5e-00000999999999999", 0.0f },
        { "leading zeros in an exponent", "depth", "7e000000000001", 70.0f },
        { "not a number at all", "dk", "loud", 0.0f },
        { "number with trailing text", "reso", "12.5dB", 12.5f },
    };
    for (const auto& c : cases)
    {
        AfxProcessor processor;
        restore (processor, stateWith (juce::String ("<PARAM id=\"") + c.id + "\" value=\"" + c.value + "\"/>"));
        EXPECT_FLOAT_EQ (plainValue (processor, c.id), c.expected) << c.what;
        expectUsable (processor, c.what);
    }

    // The parameter state also reads an element of another tag that carries a parameter's "id";
    // without a "PARAM" element of its own the parameter keeps its value.
    AfxProcessor processor;
    // Taken before the restore, since the expected result is the value this instance already had.
    const float volume = plainValue (processor, ParameterIds::vol);
    restore (processor, stateWith ("<other id=\"vol\" value=\"4e99999999999\"/>"));
    EXPECT_EQ (plainValue (processor, ParameterIds::vol), volume);
    expectUsable (processor, "an element of another tag");
}

TEST (StateBadInput, AbsurdFieldValuesAreReadSafely)
{
    constexpr auto highest = std::numeric_limits<int32_t>::max();
    constexpr auto lowest = std::numeric_limits<int32_t>::min();
    struct Case
    {
        const char* what;
        const char* children;
        int32_t width, changed;
        float tapRate;
    };
    // 4294967297 is 2^32 + 1 and would become 1 if its upper bits were dropped; it must give the
    // highest int32_t instead. The two extreme widths are no size the editor can take, so the
    // width falls back to 704. A tap that is no finite float gives 1.99, the same as a clock
    // element without a tap, while -3 is kept because only finiteness is asked for. A row without
    // an editor or preset element keeps 600 and 5.
    const Case cases[] = {
        { "integers beyond 32 bits saturate", "<editor sizeX=\"99999999999\"/><preset changed=\"4294967297\"/>", 704, highest, 3.5f },
        { "the lowest integer reads exactly", "<editor sizeX=\"-2147483648\"/><preset changed=\"-2147483649\"/>", 704, lowest, 3.5f },
        { "a rate that is not a number", "<clock tap=\"nan\"/>", 600, 5, 1.99f },
        { "an infinite rate", "<clock tap=\"-inf\"/>", 600, 5, 1.99f },
        { "a rate beyond single precision", "<clock tap=\"1e300\"/>", 600, 5, 1.99f },
        { "a rate with an exponent of many digits", "<clock tap=\"2e99999999999\"/>", 600, 5, 1.99f },
        { "a negative rate is a number", "<clock tap=\"-3\"/>", 600, 5, -3.0f },
    };
    for (const auto& c : cases)
    {
        AfxProcessor processor;
        // These three differ from the fallbacks 704 and 1.99 and from the int32_t limits, so a
        // kept field can be told from a replaced one.
        processor.editorWidth = 600;
        processor.presetChanged = 5;
        processor.manager.engineInputs.tapRate = 3.5f;
        restore (processor, stateWith (c.children));
        EXPECT_EQ (processor.editorWidth, c.width) << c.what;
        EXPECT_EQ (processor.presetChanged, c.changed) << c.what;
        EXPECT_EQ (processor.manager.engineInputs.tapRate.load(), c.tapRate) << c.what;
        setPlainValue (processor, ParameterIds::clockcombo, 1.0f); // plays at the tapped rate
        expectUsable (processor, c.what);
    }
}

// A value that is no finite number, however often given, keeps the knob where it was; the sound
// stays finite, and a valid state afterwards restores every parameter exactly.
TEST (StateBadInput, AValueThatIsNoFiniteNumberKeepsTheKnobAndTheNextStateRestoresAll)
{
    AfxProcessor source;
    // Every parameter away from its default but the triggers, whose every report acts.
    for (auto* parameter : source.getParameters())
        if (dynamic_cast<juce::AudioParameterBool*> (parameter) == nullptr)
            parameter->setValueNotifyingHost (0.3f);
    // The loop above passes over each AudioParameterBool, so these two are set by name to end at 1
    // in any case.
    setPlainValue (source, ParameterIds::bp, 1.0f);
    setPlainValue (source, ParameterIds::mixlock, 1.0f);
    const auto valid = save (source);

    struct Case
    {
        const char* what;
        const char* id;
        const char* entry;
        float before, expected;
    };
    // Of an attribute given twice the first counts: mix has "nan" before "20", so the 20 is not
    // used and the knob stays at 73. Of two elements for one parameter, a later one without a
    // finite number leaves the earlier one's effect: depth goes from 45 to 20 and stays there.
    const Case cases[] = {
        { "given twice as no number", "vol", "<PARAM id=\"vol\" value=\"nan\" value=\"nan\"/>", 1.5f, 1.5f },
        { "no number first, a number second", "mix", "<PARAM id=\"mix\" value=\"nan\" value=\"20\"/>", 73.0f, 73.0f },
        { "not a number on a selector", "algocombo", "<PARAM id=\"algocombo\" value=\"NaN\"/>", 5.0f, 5.0f },
        { "not a number on a switch", "bp", "<PARAM id=\"bp\" value=\"-nan\"/>", 1.0f, 1.0f },
        { "infinity", "freq", "<PARAM id=\"freq\" value=\"inf\"/>", 30.0f, 30.0f },
        { "minus infinity", "time", "<PARAM id=\"time\" value=\"-Infinity\"/>", 0.7f, 0.7f },
        { "a later entry that is no number", "depth", "<PARAM id=\"depth\" value=\"20\"/><PARAM id=\"depth\" value=\"nan\"/>", 45.0f, 20.0f },
    };
    for (const auto& c : cases)
    {
        AfxProcessor processor;
        setPlainValue (processor, c.id, c.before);
        restore (processor, stateWith (c.entry));
        EXPECT_FLOAT_EQ (plainValue (processor, c.id), c.expected) << c.what;
        expectUsable (processor, c.what);

        // Uses the same processor on purpose: anything the bad value left behind would make a
        // parameter differ from the source here. Parameters are matched by index, which both
        // instances share.
        restore (processor, valid);
        for (auto* parameter : source.getParameters())
            EXPECT_EQ (processor.getParameters()[parameter->getParameterIndex()]->getValue(), parameter->getValue())
                << c.what << ": " << parameter->getName (100);
        EXPECT_TRUE (playsFinite (processor)) << c.what;
    }
}

// The engine front takes no value that is no finite number from a parameter, whoever set it:
// the knob's glide would hold it for good.
TEST (StateBadInput, AParameterSetToNoNumberNeverReachesTheSound)
{
    AfxProcessor processor;
    // setValue is called on the parameter directly, without a state or a host notification, so the
    // checks made while restoring play no part here.
    for (const auto* id : { &ParameterIds::vol, &ParameterIds::freq, &ParameterIds::mix, &ParameterIds::dk })
        processor.parameters.getParameter (*id)->setValue (std::numeric_limits<float>::quiet_NaN());
    EXPECT_TRUE (playsFinite (processor));
}

// A restored state keeps only what the system reads, so a later save is as small as a normal one
// and holds nothing from outside that would be read again as a number.
TEST (StateBadInput, ARestoredStateKeepsOnlyTheElementsAndAttributesTheSystemReads)
{
    const juce::String kept = "<PARAM id=\"mix\" value=\"60\"/><PARAM id=\"bp\"/><preset name=\"Pad\" subdir=\"User\" changed=\"1\"/>"
                              "<editor sizeX=\"600\" sizeY=\"436\"/><monoIn monoInState=\"yes\"/><clock tap=\"2.5\"/>"
                              "<PARAM id=\"algocombo\" value=\"3\"/>";
    // Holds the content of kept in the same order, mixed with things that must be dropped: second
    // attributes, second preset and clock elements, nested elements, unknown identifiers and tags,
    // and "param" in lower case. The first of each pair wins, so mix is 60 and not 70, and the tap
    // is 2.5 and not 3.
    const juce::String hostile =
        "<PARAM id=\"mix\" value=\"60\" value=\"70\"" + manyAttributes (4000) + "/>"
        "<PARAM id=\"bp\" extra=\"1\"><PARAM id=\"freq\" value=\"9\"/>nested text</PARAM>"
        "<PARAM id=\"nothing\" value=\"5\"/><PARAM value=\"5\"/><param id=\"freq\" value=\"9\"/><other id=\"freq\" value=\"9\"/>"
        "<settings a=\"1\"/><unknown><clock tap=\"9\"/></unknown>"
        "<preset name=\"Pad\" subdir=\"User\" changed=\"1\" more=\"x\"/><preset name=\"Other\"/>"
        "<editor sizeX=\"600\" sizeY=\"436\" sizeZ=\"1\"/><monoIn monoInState=\"yes\" monoInState=\"0\"/>"
        "<clock tap=\"2.5\" tap=\"2e99999999999\" rate=\"2e99999999999\"/><clock tap=\"3\"/>"
        "<PARAM id=\"algocombo\" value=\"3\"/>";

    AfxProcessor hostileProcessor, keptProcessor;
    // The root is written out here because it carries an attribute and loose text of its own,
    // which must vanish too.
    restore (hostileProcessor, wrapText ("<VetraIdentifier version=\"2\">" + hostile + "text</VetraIdentifier>"));
    restore (keptProcessor, stateWith (kept));

    EXPECT_EQ (save (hostileProcessor), save (keptProcessor));
    // The 4000 extra attributes alone take at least 7 characters each, over 28000 bytes, so this
    // limit fails if they survive.
    EXPECT_LT (save (hostileProcessor).getSize(), 2000u);
    EXPECT_EQ (hostileProcessor.presetName, "Pad");
    EXPECT_EQ (hostileProcessor.editorWidth, 600);
    EXPECT_TRUE (hostileProcessor.monoIn);
    EXPECT_EQ (hostileProcessor.manager.engineInputs.tapRate.load(), 2.5f);

    // Every value the tree holds, but the identifiers and the preset's name and folder, is no text.
    const auto tree = hostileProcessor.parameters.copyState();
    for (const auto& element : tree)
        for (int i = 0; i < element.getNumProperties(); ++i)
        {
            // Text left in any other property could later be parsed as a number again, so those
            // must already hold converted values.
            const auto name = element.getPropertyName (i);
            if (name != StateNames::parameterId && name != StateNames::presetName && name != StateNames::presetFolder)
            {
                EXPECT_FALSE (element[name].isString())
                    << element.getType().toString() << " " << name.toString();
            }
        }
}

// A "tap" whose exponent has ten digits or more: the saves after the restore compare the tree with
// what they write and read no text from outside, where the framework's reader would overflow.
TEST (StateBadInput, ATapWithAnExponentOfManyDigitsIsReadOnceAndNeverAgain)
{
    struct Case
    {
        const char* tap;
        float rate;
    };
    // The first two are too large for a float and give 1.99; the third is so small that it reads
    // as zero, which is finite and therefore kept.
    const Case cases[] = { { "1e9999999999", 1.99f }, { "5e+99999999999999999999", 1.99f }, { "-7e-12345678901", 0.0f } };
    for (const auto& [tap, rate] : cases)
    {
        AfxProcessor processor;
        processor.manager.engineInputs.tapRate = 3.5f;
        // With all four elements there, the save compares the tree's elements with what it writes.
        restore (processor, stateWith (juce::String ("<preset name=\"a\" subdir=\"b\" changed=\"0\"/><editor sizeX=\"704\" sizeY=\"512\"/>")
                                       + "<monoIn monoInState=\"0\"/><clock tap=\"" + tap + "\"/>"));
        EXPECT_EQ (processor.manager.engineInputs.tapRate.load(), rate) << tap;
        // The second save must repeat the first, so saving may not alter what the next save
        // writes.
        const auto first = save (processor);
        EXPECT_EQ (save (processor), first) << tap;
        processor.storeTapTempo();
    }
}
