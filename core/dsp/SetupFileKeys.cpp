/*
 * Compares keys, rejecting unequal lengths first so that one index stays within both strings.
 */
#include "dsp/SetupFileKeys.h"

#include <cctype>
#include <cstring>

bool equalsIgnoreCase(const std::string& key, const char* knownKey)
{
    const std::size_t length = std::strlen(knownKey);
    if (key.size() != length)
        return false;

    for (std::size_t i = 0; i < length; ++i)
    {
        // Without the cast a negative char would make std::toupper undefined.
        const auto a = static_cast<unsigned char>(key[i]);
        const auto b = static_cast<unsigned char>(knownKey[i]);
        if (a != b && std::toupper(a) != std::toupper(b))
            return false;
    }
    return true;
}
