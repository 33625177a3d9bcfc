#pragma once

#include "dsp/AlgoKeys.h"

#include <gtest/gtest.h>

#include <cstring>

// Tests name fields by their setup-file key, as the files do.
inline const AlgoKey& keyNamed(const char* text)
{
    for (const AlgoKey& key : algoKeys())
        if (std::strcmp(key.key, text) == 0)
            return key;
    ADD_FAILURE() << "no key " << text;
    return algoKeys().front();
}

inline float valueOf(const AlgoValues& values, const char* text)
{
    const AlgoKey& key = keyNamed(text);
    return key.kind == AlgoKeyKind::integer ? static_cast<float>(values.*key.intField) : values.*key.floatField;
}
