#include "processor/AfxProcessor.h"

#include "params/ChoiceLists.h"
#include "params/ParameterIds.h"
#include "params/ParameterLayout.h"
#include "processor/PluginEditorFactory.h"

#include "dsp/TailLength.h"

namespace
{
// The parameters the manager listens to, in the order it is registered; "bp" reaches the engine
// only through the smoothing.
const juce::String* const listenedIds[] = {
    &ParameterIds::algocombo, &ParameterIds::clockcombo, &ParameterIds::scalecombo, &ParameterIds::beatcombo,
    &ParameterIds::vol,       &ParameterIds::dk,         &ParameterIds::mix,        &ParameterIds::rvlpf,
    &ParameterIds::freq,      &ParameterIds::depth,      &ParameterIds::reso,       &ParameterIds::stereo,
    &ParameterIds::detune,    &ParameterIds::time,       &ParameterIds::detuneon,   &ParameterIds::mixlock,
    &ParameterIds::ramdomBtn, &ParameterIds::resetlfo,   &ParameterIds::tap
};

constexpr double defaultHostTempo = 120.0;
} // namespace

AfxProcessor::AfxProcessor()
    : juce::AudioProcessor (BusesProperties()
                                .withInput ("Input", juce::AudioChannelSet::stereo(), true)
                                .withOutput ("Output", juce::AudioChannelSet::stereo(), true)),
      manager (this),
      algorithmChoices (ChoiceLists::initialAlgorithmChoices()),
      beatChoices (ChoiceLists::beatChoices()),
      scaleChoices (ChoiceLists::scaleChoices()),
      clockChoices (ChoiceLists::clockChoices()),
      parameters (*this, nullptr, juce::Identifier (ParameterIds::stateType),
                  createParameterLayout ({ algorithmChoices, beatChoices, scaleChoices, clockChoices,
                                           [this] { return manager.getTimeRange(); } })),
      hostTempo (manager.engineInputs.hostTempo),
      presetName (ParameterIds::defaultPresetName),
      presetFolder (ParameterIds::factoryFolderName),
      detuneOn (manager.engineInputs.detuneOn),
      decayParameter (parameters.getParameter (ParameterIds::dk))
{
    manager.loadSetup();

    for (const auto* id : listenedIds)
        parameters.addParameterListener (*id, &manager);

    manager.smoothing.bind (*this, parameters);
    replayParameters();
    // The replay hands the manager the values the parameters start with, which are the Default
    // preset's: it changed nothing the mark should report.
    presetChanged = 0;

    // Without a message loop there is no timer; such a program serves requests by hand.
    if (juce::MessageManager::getInstanceWithoutCreating() != nullptr)
        messageThreadRequests.start();
}

AfxProcessor::~AfxProcessor() = default;

// Hands every parameter's value once to the manager, so the engine settings start from the
// parameters rather than from the manager's own initial values. The triggers' values are their
// resting ones, not presses.
void AfxProcessor::replayParameters()
{
    const Manager::RestoringValues startingValues (manager);
    const auto& state = parameters.state;
    for (int i = 0; i < state.getNumChildren(); ++i)
    {
        const auto id = state.getChild (i).getProperty ("id").toString();
        if (auto* parameter = parameters.getParameter (id))
            manager.parameterChanged (id, parameter->getValue());
    }
}

int AfxProcessor::selectedAlgorithm() const noexcept
{
    return static_cast<int> (ChoiceLists::boundedIndex (static_cast<float> (algorithmIndex.load()),
                                                        AlgorithmTable::recordCount));
}

double AfxProcessor::hostSampleRate() const { return getSampleRate(); }

void AfxProcessor::selectAlgorithm (int32_t index) noexcept { algorithmIndex = index; }

void AfxProcessor::markPresetChanged() noexcept { presetChanged = 1; }

void AfxProcessor::parametersMovedByFront() { updateHostDisplay(); }

const juce::String AfxProcessor::getName() const { return ParameterIds::processorName; }

void AfxProcessor::prepareToPlay (double, int)
{
    algorithmChoices.replace (manager.algorithmTable.getAlgorithmNames());
    manager.smoothing.refresh();
    manager.prepare();
    manager.fader.requestSwitch();
}

void AfxProcessor::releaseResources() {}

void AfxProcessor::takeHostTempo()
{
    auto* hostPlayHead = getPlayHead();
    if (hostPlayHead == nullptr)
        return;
    if (const auto position = hostPlayHead->getPosition())
        hostTempo = position->getBpm().orFallback (defaultHostTempo);
}

void AfxProcessor::processBlock (juce::AudioBuffer<float>& buffer, juce::MidiBuffer&)
{
    process (buffer, false);
}

// The framework's own bypass copies channels one to one, which leaves the right output of a mono
// input silent, and switches at once. The host's bypass takes the path of BYPASS instead: the
// effect fades out over the same thousand samples, the engine runs on, hearing silence, and the
// output is then exactly the input, a mono input on both sides.
void AfxProcessor::processBlockBypassed (juce::AudioBuffer<float>& buffer, juce::MidiBuffer&)
{
    process (buffer, true);
}

void AfxProcessor::process (juce::AudioBuffer<float>& buffer, bool bypassedByHost)
{
    // A reverb tail decaying into silence would otherwise reach denormal numbers and slow the
    // audio thread down just when nothing is heard.
    juce::ScopedNoDenormals noDenormals;

    // A host may hand over fewer channels than the buses declare; only those that are there count.
    const int inputChannels = juce::jmin (getMainBusNumInputChannels(), buffer.getNumChannels());
    const int outputChannels = juce::jmin (getMainBusNumOutputChannels(), buffer.getNumChannels());
    if (inputChannels == 0)
        return;

    if (manager.engineInputs.clockSource == clockSync)
        takeHostTempo();

    manager.smoothing.refresh();
    manager.hostBypass = bypassedByHost;

    // The standalone program's mono switch serves a single microphone or guitar on one input.
    const bool sumToMono = monoIn.load (std::memory_order_relaxed) && juce::JUCEApplicationBase::isStandaloneApp();
    // A mono input feeds both sides of the engine; the right output goes out wherever the buffer
    // has a second output channel.
    float* left = buffer.getWritePointer (0);
    const float* rightIn = inputChannels >= 2 ? buffer.getReadPointer (1) : left;
    float* rightOut = outputChannels >= 2 ? buffer.getWritePointer (1) : nullptr;
    manager.processBlock (left, rightIn, rightOut, buffer.getNumSamples(), sumToMono);
}

// Hosts ask on whatever thread they like; everything read here is published for that. The bound
// follows the selected algorithm and the RV-DECAY knob as they are when the host asks, which is
// when the framework's wrappers hand it on.
double AfxProcessor::getTailLengthSeconds() const
{
    AlgoValues record;
    manager.algorithmTable.copyRecordValues (selectedAlgorithm(), record);
    return TailLength::seconds (record, decayParameter->getValue());
}
bool AfxProcessor::acceptsMidi() const { return false; }
bool AfxProcessor::producesMidi() const { return false; }

juce::AudioProcessorEditor* AfxProcessor::createEditor()
{
    return createPluginEditor (*this);
}

bool AfxProcessor::hasEditor() const { return true; }

int AfxProcessor::getNumPrograms() { return 1; }
int AfxProcessor::getCurrentProgram() { return 0; }
void AfxProcessor::setCurrentProgram (int) {}
const juce::String AfxProcessor::getProgramName (int) { return "None"; }
void AfxProcessor::changeProgramName (int, const juce::String&) {}

// The output is always stereo. A host that asked for a mono output was seen to hand over two output
// channels all the same (Ardour on a mono track with strict I/O), and the framework's VST3 wrapper
// then silences the whole block; offered stereo alone, the wrapper keeps stereo to stereo, which
// is what such a host hands over.
bool AfxProcessor::isBusesLayoutSupported (const BusesLayout& layouts) const
{
    const auto input = layouts.getMainInputChannelSet();
    return (input == juce::AudioChannelSet::mono() || input == juce::AudioChannelSet::stereo())
           && layouts.getMainOutputChannelSet() == juce::AudioChannelSet::stereo();
}
