// How long the export window takes to open with many user presets: for each count of user presets
// (0, 10,000 and 20,000 unless given), a data folder of its own is filled with copies of the
// factory presets under new names in "User", the plug-in window opens on the display, and its
// configuration button opens the export window several times. Prints the best and the median
// time of an opening, the message thread's processor time, the plug-in window's own opening for
// comparison, and the time of each step of the set-up. Needs a display (export-window-opening.sh
// gives it a virtual one).
//
//   vetra_export_window_opening [user presets ...]
#include "editor/export/ComponentForExportAlgorythms.h"
#include "editor/export/EditorExport.h"
#include "editor/window/GenericEditor.h"
#include "params/ParameterIds.h"
#include "platform/TestUserFolders.h"
#include "processor/AfxProcessor.h"

#include <juce_audio_processors/juce_audio_processors.h>
#include <juce_gui_basics/juce_gui_basics.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <vector>

namespace
{
constexpr int openings = 5;

double cpuSeconds()
{
    timespec t {};
    clock_gettime (CLOCK_THREAD_CPUTIME_ID, &t);
    return (double) t.tv_sec + (double) t.tv_nsec * 1.0e-9;
}

// The time a step takes on the clock and the message thread's processor time it uses, which
// other work on a shared machine disturbs less.
struct Timing
{
    double wall = 0.0;
    double cpu = 0.0;
};

template <typename Step>
Timing timed (Step&& step)
{
    const auto wallStart = std::chrono::steady_clock::now();
    const auto cpuStart = cpuSeconds();
    step();
    return { std::chrono::duration<double> (std::chrono::steady_clock::now() - wallStart).count(), cpuSeconds() - cpuStart };
}

// Copies of the factory presets, in turn, so the user presets carry every algorithm.
void fillUserFolder (const PresetLibrary& library, int count)
{
    const auto factory = juce::File (library.dataFolder).getChildFile (ParameterIds::factoryFolderName);
    const auto sources = factory.findChildFiles (juce::File::findFiles, false, "*" + ParameterIds::presetExtension);
    const juce::File user (library.userFolder);
    user.createDirectory();
    for (int i = 0; i < count; ++i)
    {
        const auto& source = sources.getReference (i % sources.size());
        source.copyFileTo (user.getChildFile ("Mine " + juce::String (i).paddedLeft ('0', 5) + " "
                                              + source.getFileNameWithoutExtension() + ParameterIds::presetExtension));
    }
}

void measure (int userPresets)
{
    const auto home = TestPlatform::createUniqueTemporaryFolder ("vetra-export-opening-home");
    {
        const TestPlatform::ScopedUserFolders userFolders (home);

        AfxProcessor processor;
        fillUserFolder (processor.manager.presetLibrary, userPresets);

        std::unique_ptr<GenericEditor> editor;
        const auto editorOpening = timed ([&]
        {
            editor.reset (dynamic_cast<GenericEditor*> (processor.createEditorIfNeeded()));
            editor->addToDesktop (0);
            editor->setVisible (true);
        });

        std::vector<double> wall, cpu;
        for (int i = 0; i < openings; ++i)
        {
            const auto opening = timed ([&] { editor->openExportWindow(); });
            wall.push_back (opening.wall);
            cpu.push_back (opening.cpu);
        }
        std::sort (wall.begin(), wall.end());
        std::sort (cpu.begin(), cpu.end());
        std::printf ("%6d user presets: export window opens in %.3f s (best of %d), %.3f s (median); message thread %.3f s (best); "
                     "plug-in window %.3f s\n",
                     userPresets, wall.front(), openings, wall[wall.size() / 2], cpu.front(), editorOpening.wall);

        // Where an opening's time goes, in the message thread's time: the steps of the window's
        // set-up once more on the open view, and the window's closing, which the next opening pays.
        auto& view = dynamic_cast<EditorExport&> (*editor->exportWindow).getView();
        const auto fill = timed ([&] { view.fillPresetCombos(); });
        const auto settings = timed ([&] { view.loadExportSettings(); });
        const auto rule = timed ([&] { view.updateItemAvailability(); });
        const auto closing = timed ([&] { editor->exportWindow.reset(); });
        std::printf ("        menus and catalogue %.3f s, saved choices %.3f s, user bank rule %.3f s, closing %.3f s\n", fill.cpu,
                     settings.cpu, rule.cpu, closing.cpu);
        std::fflush (stdout);
        editor.reset();
    }
    home.deleteRecursively();
}
} // namespace

int main (int argc, char** argv)
{
    std::vector<int> counts;
    for (int i = 1; i < argc; ++i)
        counts.push_back (std::atoi (argv[i]));
    if (counts.empty())
        counts = { 0, 10000, 20000 };

    const juce::ScopedJuceInitialiser_GUI framework;
    for (const auto count : counts)
        measure (count);
    return 0;
}
