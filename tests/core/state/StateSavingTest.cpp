#include "StateTestSupport.h"
#include "state/StateNames.h"

#include <gtest/gtest.h>

#include <thread>
#include <vector>

using namespace StateTest;

namespace
{
struct PlainSetting
{
    const char* id;
    float value;
};

// Every parameter away from its default, on its own grid, but "ramdomBtn": any report of it
// randomises the continuous parameters, in the saving processor now and in the restoring one
// when it changes there.
const PlainSetting everyParameter[] = {
    { "bp", 1.0f },       { "algocombo", 7.0f },   { "mix", 73.25f },    { "mixlock", 1.0f },
    { "vol", 2.5f },      { "dk", 12.34f },        { "rvlpf", 87.5f },   { "freq", 3.21f },
    { "depth", 64.0f },   { "reso", 0.5f },        { "time", 0.321f },   { "scalecombo", 9.0f },
    { "clockcombo", 1.0f }, { "stereo", 42.0f },   { "detune", 77.77f }, { "detuneon", 1.0f },
    { "beatcombo", 2.0f }, { "resetlfo", 1.0f },   { "tap", 1.0f },
};

// Moves a parameter on a thread of its own, as a host's automation arrives, the moment the
// parameter state writes another parameter's new value into its tree: inside the copy a save takes
// of the tree, after the moved parameter's own entry has been copied.
class HostMovesDuringTheCopy final : private juce::ValueTree::Listener
{
public:
    HostMovesDuringTheCopy (AfxProcessor& processorToMove, const juce::String& writtenId,
                            juce::RangedAudioParameter& parameterToMove, float normalisedValue)
        : processor (processorToMove), written (writtenId), parameter (parameterToMove), value (normalisedValue)
    {
        processor.parameters.state.addListener (this);
    }
    ~HostMovesDuringTheCopy() override { processor.parameters.state.removeListener (this); }

    bool moved = false;

private:
    void valueTreePropertyChanged (juce::ValueTree& entry, const juce::Identifier&) override
    {
        if (moved || entry[StateNames::parameterId].toString() != written)
            return;
        moved = true;
        std::thread ([this] { parameter.setValueNotifyingHost (value); }).join();
    }

    AfxProcessor& processor;
    const juce::String written;
    juce::RangedAudioParameter& parameter;
    const float value;
};

std::vector<float> valuesOf (AfxProcessor& processor)
{
    std::vector<float> values;
    for (auto* each : processor.getParameters())
        values.push_back (each->getValue());
    return values;
}

int countChildren (const juce::ValueTree& tree, const juce::Identifier& tag)
{
    int count = 0;
    for (const auto& child : tree)
        count += child.hasType (tag) ? 1 : 0;
    return count;
}
} // namespace

TEST (StateSaving, RestoreReturnsEverySetting)
{
    AfxProcessor saving;
    for (const auto& setting : everyParameter)
        setPlainValue (saving, setting.id, setting.value);
    saving.setPresetName ("Glass Bells");
    saving.setPresetFolder ("User");
    saving.presetChanged = 0;
    saving.editorWidth = 550;
    saving.editorHeight = 400;
    saving.monoIn = true;
    saving.manager.engineInputs.tapRate = 0.20300001f; // after "tap", whose change taps too

    AfxProcessor restoring;
    restore (restoring, save (saving));

    for (const auto& setting : everyParameter)
        EXPECT_FLOAT_EQ (plainValue (restoring, setting.id), setting.value) << setting.id;
    EXPECT_FLOAT_EQ (plainValue (restoring, ParameterIds::ramdomBtn), 0.0f);
    EXPECT_EQ (restoring.presetName, "Glass Bells");
    EXPECT_EQ (restoring.presetFolder, "User");
    EXPECT_EQ (restoring.presetChanged, 0) << "the saved mark overrides the one the parameter changes set";
    EXPECT_EQ (restoring.editorWidth, 550);
    EXPECT_EQ (restoring.editorHeight, 400);
    EXPECT_TRUE (restoring.monoIn);
    EXPECT_EQ (restoring.manager.engineInputs.tapRate.load(), 0.20300001f);
    EXPECT_EQ (restoring.algorithmIndex, 7);
}

TEST (StateSaving, AttributesAreWrittenAsTheFrameworkWritesValues)
{
    AfxProcessor processor;
    processor.presetChanged = 1;
    processor.manager.engineInputs.tapRate = 0.20300001f;
    const auto xml = savedXml (processor);
    ASSERT_NE (xml, nullptr);
    EXPECT_TRUE (xml->hasTagName (ParameterIds::stateType));
    EXPECT_EQ (xml->getNumAttributes(), 0);

    struct Case
    {
        const juce::Identifier& tag;
        const juce::Identifier& attribute;
        const char* text;
    };
    const Case cases[] = {
        { StateNames::presetTag, StateNames::presetName, "Default" },
        { StateNames::presetTag, StateNames::presetFolder, "Factory" },
        { StateNames::presetTag, StateNames::presetChanged, "1" },
        { StateNames::editorTag, StateNames::editorWidth, "704" },
        { StateNames::editorTag, StateNames::editorHeight, "512" },
        { StateNames::monoInTag, StateNames::monoInState, "0" },
        { StateNames::clockTag, StateNames::tapRate, "0.203000009059906" },
    };
    for (const auto& c : cases)
    {
        const auto* element = xml->getChildByName (c.tag);
        ASSERT_NE (element, nullptr) << c.tag.toString();
        EXPECT_EQ (element->getStringAttribute (c.attribute), c.text) << c.tag.toString() << " " << c.attribute.toString();
    }

    processor.manager.engineInputs.tapRate = 2.0f;
    processor.monoIn = true;
    const auto again = savedXml (processor);
    EXPECT_EQ (again->getChildByName (StateNames::clockTag)->getStringAttribute (StateNames::tapRate), "2.0");
    EXPECT_EQ (again->getChildByName (StateNames::monoInTag)->getStringAttribute (StateNames::monoInState), "1");
}

TEST (StateSaving, RepeatedSavesKeepOneChildOfEachKindInItsPlace)
{
    AfxProcessor processor;
    const auto& tree = processor.parameters.state;
    const juce::Identifier* tags[] = { &StateNames::presetTag, &StateNames::editorTag, &StateNames::monoInTag,
                                       &StateNames::clockTag };

    save (processor);
    const int children = tree.getNumChildren();
    std::vector<int> places;
    for (const auto* tag : tags)
        places.push_back (tree.indexOf (tree.getChildWithName (*tag)));

    for (int i = 0; i < 3; ++i)
    {
        processor.presetName = "Save " + juce::String (i);
        save (processor);
    }

    EXPECT_EQ (tree.getNumChildren(), children);
    for (size_t i = 0; i < std::size (tags); ++i)
    {
        EXPECT_EQ (countChildren (tree, *tags[i]), 1) << tags[i]->toString();
        EXPECT_EQ (tree.indexOf (tree.getChildWithName (*tags[i])), places[i]) << tags[i]->toString();
    }
    EXPECT_EQ (savedXml (processor)->getChildByName (StateNames::presetTag)->getStringAttribute (StateNames::presetName),
               "Save 2");
}

TEST (StateSaving, ChildrenFollowTheParametersInTheOrderOfTheirCreation)
{
    AfxProcessor processor;
    processor.storeTapTempo(); // as the editor does when it builds a preset before any save
    const auto xml = savedXml (processor);

    const juce::Identifier expectedTail[] = { StateNames::clockTag, StateNames::presetTag, StateNames::editorTag,
                                              StateNames::monoInTag };
    const int count = xml->getNumChildElements();
    const int parameters = processor.getParameters().size();
    ASSERT_EQ (count, parameters + 4);
    for (int i = 0; i < parameters; ++i)
        EXPECT_TRUE (xml->getChildElement (i)->hasTagName (StateNames::parameterTag.toString())) << i;
    for (int i = 0; i < 4; ++i)
        EXPECT_TRUE (xml->getChildElement (parameters + i)->hasTagName (expectedTail[i].toString())) << i;
}

// A save writes what is not a parameter back into the tree on the message thread. A parameter a
// host moved while the save copied the tree keeps the host's value: nothing is set back, and so
// no trigger acts a second time (RANDOMIZE set back on the message thread would randomise at once).
TEST (StateSaving, WritingTheSettingsBackSetsBackNoParameterTheHostMoved)
{
    for (const auto* moved : { &ParameterIds::freq, &ParameterIds::algocombo, &ParameterIds::ramdomBtn,
                               &ParameterIds::resetlfo, &ParameterIds::tap })
    {
        SCOPED_TRACE (*moved);
        AfxProcessor processor;
        // Written into the tree by the save's copy; entries are copied in the order of their
        // identifiers, so the moved parameter's is copied before it.
        setPlainValue (processor, ParameterIds::vol, 2.5f);
        auto& parameter = *processor.parameters.getParameter (*moved);
        const float hostValue = 1.0f;
        ASSERT_NE (parameter.getValue(), hostValue);
        auto expected = valuesOf (processor);
        expected[(size_t) parameter.getParameterIndex()] = hostValue;
        const HostMovesDuringTheCopy host (processor, ParameterIds::vol, parameter, hostValue);

        save (processor);

        ASSERT_TRUE (host.moved);
        EXPECT_EQ (valuesOf (processor), expected);
        EXPECT_EQ (processor.manager.randomizePending(), moved == &ParameterIds::ramdomBtn) << "the host's press waits";
    }
}

TEST (StateSaving, MixValueIsTheTreesCopyOfXMix)
{
    AfxProcessor processor;
    setPlainValue (processor, ParameterIds::mix, 73.0f);
    processor.parameters.copyState(); // brings the tree up to date, as the framework's timer would
    EXPECT_EQ (processor.getMixValue(), 73.0f);
}

// The framework's writer escapes what a name holds; the reader, which lets only such references
// through, takes them back.
TEST (StateSaving, NamesWithCharactersTheWriterEscapesComeBack)
{
    for (const juce::String name : { "Rock & Roll", "<Pad> \"Big\" 'n' wide", "Two\nlines\tand a tab", "Caf\xc3\xa9 \xe2\x99\xaa" })
    {
        AfxProcessor saving;
        saving.setPresetName (juce::CharPointer_UTF8 (name.toRawUTF8()));
        saving.setPresetFolder ("A&B");
        AfxProcessor restoring;
        restore (restoring, save (saving));
        EXPECT_EQ (restoring.presetName, saving.presetName);
        EXPECT_EQ (restoring.presetFolder, "A&B");
    }
}
