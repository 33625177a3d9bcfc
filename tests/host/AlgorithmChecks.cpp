#include "HostCheck.h"

#include <cmath>

namespace
{
constexpr int numAlgorithms = 22;
constexpr int blockSize = 480;
// The output limiter's threshold; with X-MIX at 100 and BOOST at 1 nothing else reaches the output.
constexpr float limiterBound = 0.99f;
// The switch fader moves the wet gain by 0.001 per sample and the output follows its square, so a
// fade adds at most 0.002 times the (limited) wet level to any step between two samples.
constexpr float fadeStepAllowance = 2.0f * 0.001f * limiterBound;
constexpr float firstMomentsHeadroom = 1.25f;

juce::AudioProcessorParameter* findParameter (juce::AudioPluginInstance& plugin, const juce::String& name)
{
    for (auto* parameter : plugin.getParameters())
        if (parameter->getName (100) == name)
            return parameter;
    return nullptr;
}

// A test signal with some spectrum: two tones and a slow swell, at most 0.5.
struct Signal
{
    explicit Signal (double rateToUse) : rate (rateToUse) {}

    float next()
    {
        const double t = (double) n++ / rate;
        const double swell = 0.5 + 0.5 * std::sin (juce::MathConstants<double>::twoPi * 0.7 * t);
        return (float) (0.3 * std::sin (juce::MathConstants<double>::twoPi * 220.0 * t)
                        + 0.2 * swell * std::sin (juce::MathConstants<double>::twoPi * 1375.0 * t));
    }

    double rate;
    long n = 0;
};

struct Measure
{
    bool finite = true;
    float peak = 0.0f;
    float largestStep = 0.0f;
    double differenceEnergy = 0.0;
    long samples = 0;
    bool equalsInput = true;

    float differenceRms() const { return samples > 0 ? (float) std::sqrt (differenceEnergy / (double) samples) : 0.0f; }
};

struct Runner
{
    Runner (juce::AudioPluginInstance& p, double r) : plugin (p), rate (r), signal (r) {}

    Measure run (double seconds)
    {
        Measure m;
        juce::AudioBuffer<float> buffer (2, blockSize);
        juce::AudioBuffer<float> input (2, blockSize);
        juce::MidiBuffer midi;
        const int blocks = juce::jmax (1, (int) (seconds * rate) / blockSize);
        for (int b = 0; b < blocks; ++b)
        {
            for (int i = 0; i < blockSize; ++i)
            {
                const float value = signal.next();
                input.setSample (0, i, value);
                input.setSample (1, i, -0.5f * value);
            }
            buffer.makeCopyOf (input);
            plugin.processBlock (buffer, midi);
            for (int channel = 0; channel < 2; ++channel)
            {
                for (int i = 0; i < blockSize; ++i)
                {
                    const float out = buffer.getSample (channel, i);
                    const float in = input.getSample (channel, i);
                    m.finite = m.finite && std::isfinite (out);
                    m.peak = juce::jmax (m.peak, std::abs (out));
                    m.largestStep = juce::jmax (m.largestStep, std::abs (out - previous[channel]));
                    m.differenceEnergy += (double) (out - in) * (double) (out - in);
                    m.equalsInput = m.equalsInput && out == in;
                    previous[channel] = out;
                }
            }
            m.samples += 2 * blockSize;
        }
        return m;
    }

    juce::AudioPluginInstance& plugin;
    double rate;
    Signal signal;
    float previous[2] {};
};

void setKnobsForListening (juce::AudioPluginInstance& plugin)
{
    for (auto* parameter : plugin.getParameters())
        parameter->setValueNotifyingHost (parameter->getDefaultValue());
    findParameter (plugin, "X-MIX")->setValueNotifyingHost (1.0f);
}

void select (juce::AudioPluginInstance& plugin, int algorithm)
{
    findParameter (plugin, "ALGORITHM NAME")->setValueNotifyingHost ((float) algorithm / (float) (numAlgorithms - 1));
}
} // namespace

void checkEveryAlgorithm (juce::AudioPluginInstance& plugin)
{
    auto* bypass = findParameter (plugin, "BYPASS");
    check (bypass != nullptr && findParameter (plugin, "X-MIX") != nullptr, "the parameters the checks use are there");
    if (bypass == nullptr)
        return;

    for (const double rate : { 44100.0, 48000.0, 96000.0 })
    {
        plugin.releaseResources();
        plugin.setRateAndBufferSizeDetails (rate, blockSize);
        plugin.prepareToPlay (rate, blockSize);
        setKnobsForListening (plugin);
        Runner runner (plugin, rate);

        for (int algorithm = 0; algorithm < numAlgorithms; ++algorithm)
        {
            const auto what = "algorithm " + juce::String (algorithm) + " at " + juce::String (rate) + " Hz";
            select (plugin, algorithm);
            runner.run (0.2); // the switch cycle and the knobs' smoothing

            const auto sound = runner.run (1.5);
            check (sound.finite && sound.peak <= limiterBound + 1.0e-3f,
                   what + ": finite and within the limiter (peak " + juce::String (sound.peak) + ")");
            check (sound.differenceRms() > 0.01f,
                   what + ": differs from the input (rms difference " + juce::String (sound.differenceRms()) + ")");

            bypass->setValueNotifyingHost (1.0f);
            runner.run (0.1); // 133 samples of smoothing, then the 1000-sample fade
            check (runner.run (0.2).equalsInput, what + ": with BYPASS on the output is the input");
            bypass->setValueNotifyingHost (0.0f);
            runner.run (0.1);
        }
    }

    // Switching while audio runs: the largest step across a switch stays within the larger of
    // the two algorithms' own largest steps, with some headroom, plus what the fade itself adds.
    // The headroom is for the new algorithm's first moments, which start from the filters and
    // oscillators its predecessor left and so may step a little further than its settled sound;
    // a switch without the fade steps by the whole level of the signal it cuts.
    plugin.releaseResources();
    plugin.setRateAndBufferSizeDetails (48000.0, blockSize);
    plugin.prepareToPlay (48000.0, blockSize);
    setKnobsForListening (plugin);
    Runner runner (plugin, 48000.0);
    select (plugin, 0);
    runner.run (0.3);
    float previousSteady = runner.run (2.0).largestStep;
    for (int step = 1; step <= numAlgorithms; ++step)
    {
        const int algorithm = step % numAlgorithms;
        select (plugin, algorithm);
        const auto across = runner.run (0.1);
        runner.run (0.3);
        // Long enough for the slow oscillators to show the algorithm's own largest steps.
        const auto steady = runner.run (2.0);
        const float bound = firstMomentsHeadroom * juce::jmax (previousSteady, steady.largestStep) + fadeStepAllowance;
        check (across.largestStep <= bound,
               "switch to algorithm " + juce::String (algorithm) + ": largest step " + juce::String (across.largestStep)
                   + " within " + juce::String (bound));
        previousSteady = steady.largestStep;
    }
}
