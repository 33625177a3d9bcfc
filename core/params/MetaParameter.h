#pragma once

#include <juce_audio_processors/juce_audio_processors.h>

// A parameter that hosts should treat as one that moves others (the continuous knobs are also the
// targets of the randomise trigger); otherwise exactly the framework's parameter class.
template <typename Base>
class MetaParameter : public Base
{
public:
    using Base::Base;

    bool isMetaParameter() const override { return true; }
};
