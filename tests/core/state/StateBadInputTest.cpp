#include "StateTestSupport.h"

#include <gtest/gtest.h>

#include <limits>

using namespace StateTest;

namespace
{
juce::MemoryBlock randomBytes (int size, juce::int64 seed)
{
    juce::Random random (seed);
    juce::MemoryBlock block ((size_t) size);
    for (size_t i = 0; i < block.getSize(); ++i)
        block[i] = (char) random.nextInt (256);
    return block;
}

juce::MemoryBlock cut (const juce::MemoryBlock& block, size_t size)
{
    return juce::MemoryBlock (block.getData(), size);
}

juce::MemoryBlock nested (int depth)
{
    std::string text;
    for (int i = 0; i < depth; ++i)
        text += "<a>";
    for (int i = 0; i < depth; ++i)
        text += "</a>";
    return stateWith (text);
}

juce::MemoryBlock manyElements (int count)
{
    juce::String text;
    for (int i = 0; i < count; ++i)
        text << "<PARAM id=\"x" << i << "\" value=\"1\"/>";
    return stateWith (text);
}

// Every parameter in its range, and the processor still plays and saves.
void expectUsable (AfxProcessor& processor, const char* what)
{
    for (auto* parameter : processor.getParameters())
    {
        const float value = parameter->getValue();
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
        { "invalid UTF-8 near the end of the text", [&] { auto b = valid; b[b.getSize() - 8] = (char) 0xff; return b; }() },
        { "a character cut off at the end of the text", wrapBytes ("<VetraIdentifier/>\xe2\x82", 20) },
        { "an instruction followed by text inside an element", stateWith ("<?x?>text<PARAM id=\"mix\" value=\"1\"/>") },
        { "a self-referring entity", wrapText ("<!DOCTYPE VetraIdentifier [<!ENTITY a \"&Xa;\">]><VetraIdentifier x=\"&a;\"/>") },
    };

    for (const auto& c : cases)
    {
        AfxProcessor processor;
        processor.presetName = "Kept";
        processor.editorWidth = 600;
        processor.editorHeight = 436;
        const auto before = save (processor);

        processor.setStateInformation (c.bytes.getSize() > 0 ? c.bytes.getData() : nullptr, (int) c.bytes.getSize());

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
    const Case cases[] = {
        { "not a number takes the default", "mix", "nan", 50.0f },
        { "not a number on a selector", "algocombo", "NaN", 0.0f },
        { "not a number on a switch", "bp", "-nan", 0.0f },
        { "infinity", "vol", "inf", 3.98f },
        { "minus infinity", "time", "-inf", 0.0f },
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
