#include "../processor/ProcessorTestSupport.h"
#include "params/ParameterIds.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cstdlib>
#include <new>

// Counts every heap allocation of this test program while counting is switched on.
namespace
{
std::atomic<bool> counting { false };
std::atomic<long> allocations { 0 };

void* allocate (std::size_t size)
{
    if (counting.load (std::memory_order_relaxed))
        allocations.fetch_add (1, std::memory_order_relaxed);
    if (void* block = std::malloc (size == 0 ? 1 : size))
        return block;
    throw std::bad_alloc();
}
} // namespace

void* operator new (std::size_t size) { return allocate (size); }
void* operator new[] (std::size_t size) { return allocate (size); }
void operator delete (void* block) noexcept { std::free (block); }
void operator delete[] (void* block) noexcept { std::free (block); }
// <new> declares the sized forms only where the compiler has sized deallocation on (GCC does, clang
// not by default).
#if ! defined(__cpp_sized_deallocation)
void operator delete (void* block, std::size_t) noexcept;
void operator delete[] (void* block, std::size_t) noexcept;
#endif
void operator delete (void* block, std::size_t) noexcept { std::free (block); }
void operator delete[] (void* block, std::size_t) noexcept { std::free (block); }

namespace
{
void processSeconds (AfxProcessor& processor, juce::AudioBuffer<float>& buffer, double seconds)
{
    juce::MidiBuffer midi;
    const int blocks = (int) (seconds * 48000.0) / buffer.getNumSamples();
    for (int b = 0; b < blocks; ++b)
    {
        for (int i = 0; i < buffer.getNumSamples(); ++i)
        {
            const float value = 0.5f * std::sin (0.05f * (float) i);
            buffer.setSample (0, i, value);
            buffer.setSample (1, i, -value);
        }
        processor.processBlock (buffer, midi);
    }
}

TEST (AudioThread, ProcessingAndAlgorithmSwitchesAllocateNothing)
{
    AfxProcessor processor;
    processor.setRateAndBufferSizeDetails (48000.0, 512);
    processor.prepareToPlay (48000.0, 512);
    juce::AudioBuffer<float> buffer (2, 512);
    processSeconds (processor, buffer, 0.1);

    // The change arrives as from the editor; its fader cycle, with the engine's re-preparation
    // and the memory clearing, runs inside the counted blocks.
    setPlainValue (processor, ParameterIds::algocombo, 9.0f);
    allocations = 0;
    counting = true;
    processSeconds (processor, buffer, 0.5);
    counting = false;

    EXPECT_EQ (processor.manager.dspCore.algorithmInUse, 9);
    EXPECT_EQ (allocations.load(), 0);
}
} // namespace
