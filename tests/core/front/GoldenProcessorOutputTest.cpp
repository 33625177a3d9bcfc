#include "../dsp/GoldenSignal.h"
#include "../processor/ProcessorTestSupport.h"
#include "params/ParameterIds.h"

#include <gtest/gtest.h>

#include <cinttypes>
#include <cstdio>
#include <cstdlib>
#include <vector>

// The processor's output through the events that reach the engine from outside the sample loop,
// pinned bit for bit: the first algorithm-switch cycle and the bypass fade-in of a fresh
// processor, a later algorithm switch, tapped tempo, an oscillator restart, host automation and a
// new preparation.
// Work on the engine's speed must leave every checksum as it is.
//
// To regenerate deliberately, after convincing yourself that the new output is the right one:
//     VETRA_PRINT_GOLDEN=1 tests/vetra_tests --gtest_filter='GoldenProcessorOutput.*'
// prints the table rows' checksums instead of checking them.

namespace
{
namespace P = ParameterIds;

constexpr int blockSize = 512;

// What happens before the given block is processed.
using Events = void (*) (AfxProcessor&, int block);

struct Case
{
    const char* what;
    Events events;
    std::uint64_t expected;
};

void flip (AfxProcessor& processor, const juce::String& id)
{
    auto* parameter = processor.parameters.getParameter (id);
    parameter->setValueNotifyingHost (parameter->getValue() < 0.5f ? 1.0f : 0.0f);
}

const Case cases[] = {
    { "steady: first switch cycle and bypass fade-in", [] (AfxProcessor&, int) {}, 0x5670e5bada40a2bcull },
    { "algorithm switch to the 8th algorithm at block 20",
      [] (AfxProcessor& p, int block)
      {
          if (block == 20)
              setPlainValue (p, P::algocombo, 7.0f);
      },
      0x4d9c84d52f0f1c72ull },
    { "tap clock at x1, taps before blocks 10 and 30",
      [] (AfxProcessor& p, int block)
      {
          if (block == 0)
          {
              setPlainValue (p, P::clockcombo, 1.0f);
              setPlainValue (p, P::scalecombo, 5.0f);
          }
          if (block == 10 || block == 30)
              flip (p, P::tap);
      },
      0x62c2f9f79419a721ull },
    { "oscillator restart at block 25",
      [] (AfxProcessor& p, int block)
      {
          if (block == 25)
              flip (p, P::resetlfo);
      },
      0xc14eeb85d2342e8cull },
    // BOOST stays at rest: its power function comes from the platform's C library, whose last bit
    // differs between systems, and the checksum has to hold on every one.
    { "every continuous knob but BOOST moved by the host before every block",
      [] (AfxProcessor& p, int block)
      {
          const juce::String* const knobs[] = { &P::mix,  &P::dk,   &P::rvlpf,  &P::freq,  &P::depth,
                                                &P::reso, &P::time, &P::stereo, &P::detune };
          for (int i = 0; i < 9; ++i)
          {
              const int period = 7 + 3 * i;
              const int step = (block + i) % (2 * period);
              const int up = step < period ? step : 2 * period - step;
              const float value = static_cast<float> (up) / static_cast<float> (period);
              p.parameters.getParameter (*knobs[i])->setValueNotifyingHost (value);
          }
          if (block == 30)
              setPlainValue (p, P::detuneon, 1.0f);
          if (block == 60)
              setPlainValue (p, P::detuneon, 0.0f);
      },
      0x5c0e14c81bf63c4eull },
    { "host restarts the processor at 96 kHz at block 40",
      [] (AfxProcessor& p, int block)
      {
          if (block == 40)
          {
              p.setRateAndBufferSizeDetails (96000.0, blockSize);
              p.prepareToPlay (96000.0, blockSize);
          }
      },
      0x53f34f245f90eaa9ull },
};

bool printing() { return std::getenv ("VETRA_PRINT_GOLDEN") != nullptr; }

std::uint64_t runCase (const Case& c)
{
    AfxProcessor processor;
    setParametersToDefaults (processor);
    processor.setRateAndBufferSizeDetails (48000.0, blockSize);
    processor.prepareToPlay (48000.0, blockSize);

    std::vector<float> left, right;
    GoldenSignal::make (left, right);
    juce::AudioBuffer<float> buffer (2, blockSize);
    juce::MidiBuffer midi;
    GoldenSignal::Checksum sum;
    for (int block = 0; (block + 1) * blockSize <= GoldenSignal::length; ++block)
    {
        c.events (processor, block);
        buffer.copyFrom (0, 0, left.data() + block * blockSize, blockSize);
        buffer.copyFrom (1, 0, right.data() + block * blockSize, blockSize);
        processor.processBlock (buffer, midi);
        for (int i = 0; i < blockSize; ++i)
        {
            sum.add (buffer.getSample (0, i));
            sum.add (buffer.getSample (1, i));
        }
    }
    return sum.value();
}
} // namespace

TEST (GoldenProcessorOutput, SwitchTapRestartAndPreparationAreBitIdentical)
{
    for (const auto& c : cases)
    {
        const auto actual = runCase (c);
        if (printing())
            std::printf ("%s: 0x%016" PRIx64 "ull\n", c.what, actual);
        else
            EXPECT_EQ (actual, c.expected) << c.what;
    }
}
