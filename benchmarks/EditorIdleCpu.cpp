// The message thread's cost of an open, idle plug-in window: the processor plays silence in real
// time on an audio thread of its own (so the oscillator lamps fade as they do in a host), the
// window sits on the display at the given size, and the framework's message loop runs for the
// given time. Prints the CPU time of the message thread, of the audio thread and of the whole
// process as a share of one core. Needs a display (editor-idle-cpu.sh gives it a virtual one).
//
//   vetra_editor_idle_cpu [width height [seconds]]
#include "editor/window/GenericEditor.h"
#include "platform/TestUserFolders.h"
#include "processor/AfxProcessor.h"

#include <juce_audio_processors/juce_audio_processors.h>
#include <juce_gui_basics/juce_gui_basics.h>

#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <thread>

namespace
{
double cpuSeconds (clockid_t clock)
{
    timespec t {};
    clock_gettime (clock, &t);
    return (double) t.tv_sec + (double) t.tv_nsec * 1.0e-9;
}

// Blocks of 256 samples at 48 kHz, each at its time, as an audio device would ask for them.
class RealTimeAudio
{
public:
    explicit RealTimeAudio (AfxProcessor& p) : processor (p)
    {
        processor.setRateAndBufferSizeDetails (48000.0, blockSize);
        processor.prepareToPlay (48000.0, blockSize);
        thread = std::thread ([this] { run(); });
    }
    ~RealTimeAudio()
    {
        stop = true;
        thread.join();
    }
    double cpuSecondsUsed() const { return used; }

private:
    static constexpr int blockSize = 256;

    void run()
    {
        juce::AudioBuffer<float> buffer (2, blockSize);
        juce::MidiBuffer midi;
        const auto period = std::chrono::microseconds (blockSize * 1000000 / 48000);
        auto next = std::chrono::steady_clock::now();
        while (! stop)
        {
            buffer.clear();
            processor.processBlock (buffer, midi);
            used = cpuSeconds (CLOCK_THREAD_CPUTIME_ID);
            next += period;
            std::this_thread::sleep_until (next);
        }
    }

    AfxProcessor& processor;
    std::atomic<bool> stop { false };
    std::atomic<double> used { 0.0 };
    std::thread thread;
};

// Lets the message loop run undisturbed: records the CPU times once the window has settled, and
// again at the end of the measurement, when it stops the loop.
class Measurement : private juce::Timer
{
public:
    Measurement (const RealTimeAudio& a, int settleMs, int measureMs) : audio (a), measureMilliseconds (measureMs)
    {
        startTimer (settleMs);
    }

    double messageThread = 0.0, process = 0.0, audioThread = 0.0;

private:
    void timerCallback() override
    {
        const double thread = cpuSeconds (CLOCK_THREAD_CPUTIME_ID);
        const double all = cpuSeconds (CLOCK_PROCESS_CPUTIME_ID);
        const double played = audio.cpuSecondsUsed();
        if (! started)
        {
            started = true;
            messageThread = -thread;
            process = -all;
            audioThread = -played;
            startTimer (measureMilliseconds);
            return;
        }
        stopTimer();
        messageThread += thread;
        process += all;
        audioThread += played;
        juce::MessageManager::getInstance()->stopDispatchLoop();
    }

    const RealTimeAudio& audio;
    const int measureMilliseconds;
    bool started = false;
};
} // namespace

int main (int argc, char** argv)
{
    const int width = argc > 2 ? std::atoi (argv[1]) : 704;
    const int height = argc > 2 ? std::atoi (argv[2]) : 512;
    const int seconds = argc > 3 ? std::atoi (argv[3]) : 20;

    // The processor fills its data folder: give it per-user folders of its own.
    const auto home = TestPlatform::createUniqueTemporaryFolder ("vetra-editor-cpu-home");
    {
        const TestPlatform::ScopedUserFolders userFolders (home);
        const juce::ScopedJuceInitialiser_GUI framework;

        AfxProcessor processor;
        std::unique_ptr<juce::AudioProcessorEditor> editor (processor.createEditorIfNeeded());
        editor->addToDesktop (0);
        editor->setVisible (true);
        editor->setBoundsConstrained (editor->getBounds().withSize (width, height));
        RealTimeAudio audio (processor);

        // The first two seconds settle: the window appears and the pictures are decoded.
        Measurement measurement (audio, 2000, seconds * 1000);
        juce::MessageManager::getInstance()->runDispatchLoop();

        std::printf ("window %d x %d, %d s: message thread %.2f %% of one core, whole process %.2f %% (audio thread %.2f %%)\n",
                     editor->getWidth(), editor->getHeight(), seconds, 100.0 * measurement.messageThread / seconds,
                     100.0 * measurement.process / seconds, 100.0 * measurement.audioThread / seconds);
        editor.reset();
    }
    home.deleteRecursively();
    return 0;
}
