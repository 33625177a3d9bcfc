#pragma once

#include <juce_core/juce_core.h>

#include <cstdlib>

// Points HOME (and XDG_CONFIG_HOME) at a new empty folder for one test and removes it afterwards,
// so every test starts without a data folder and none touches the real home folder.
class TemporaryHome
{
    const juce::String previousHome { std::getenv ("HOME") };
    const juce::String previousConfigHome { std::getenv ("XDG_CONFIG_HOME") };

public:
    const juce::File folder { juce::File::getSpecialLocation (juce::File::tempDirectory)
                                  .getNonexistentChildFile ("vetra-library-home", {}, false) };

    TemporaryHome()
    {
        folder.createDirectory();
        setenv ("HOME", folder.getFullPathName().toRawUTF8(), 1);
        setenv ("XDG_CONFIG_HOME", folder.getChildFile (".config").getFullPathName().toRawUTF8(), 1);
    }

    ~TemporaryHome()
    {
        restore ("HOME", previousHome);
        restore ("XDG_CONFIG_HOME", previousConfigHome);
        folder.deleteRecursively();
    }

private:
    static void restore (const char* name, const juce::String& value)
    {
        if (value.isEmpty())
            unsetenv (name);
        else
            setenv (name, value.toRawUTF8(), 1);
    }

    JUCE_DECLARE_NON_COPYABLE (TemporaryHome)
};
