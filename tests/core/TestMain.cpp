#include <gtest/gtest.h>
#include <juce_events/juce_events.h>

#include <cstdlib>
#include <string>

// Every test process gets a home folder of its own, so no test reads or writes the user's files.
static void useTemporaryHome()
{
    const auto pattern = juce::File::getSpecialLocation (juce::File::tempDirectory)
                             .getChildFile ("vetra-test-home-XXXXXX").getFullPathName().toStdString();
    std::string path = pattern;
    if (mkdtemp (path.data()) == nullptr)
        std::abort();
    setenv ("HOME", path.c_str(), 1);
    setenv ("XDG_CONFIG_HOME", (path + "/.config").c_str(), 1);
}

int main (int argc, char** argv)
{
    useTemporaryHome();
    juce::ScopedJuceInitialiser_GUI framework;
    ::testing::InitGoogleTest (&argc, argv);
    const int result = RUN_ALL_TESTS();
    juce::File (juce::String (std::getenv ("HOME"))).deleteRecursively();
    return result;
}
