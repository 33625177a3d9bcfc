#include "TemporaryHome.h"

#include "library/PresetLibrary.h"
#include "params/ParameterIds.h"

#include <gtest/gtest.h>

#include <string>

namespace
{
const std::string entry = "<VetraIdentifier><PARAM id=\"algocombo\" value=\"7\"/>";

std::string repeated (const std::string& text, int count)
{
    std::string result;
    for (int i = 0; i < count; ++i)
        result += text;
    return result;
}
} // namespace

// Texts on which the framework's XML reader loops for ever, recurses without bound or reads past
// the end: a preset file holding one is unreadable, so its algorithm is 0 instead of a hang or a
// crash of the window that lists the presets.
TEST (PresetBadInput, TextsTheXmlReaderCannotTakeGiveAlgorithmZero)
{
    struct Case
    {
        const char* what;
        std::string bytes;
        int32_t expected;
    };
    const Case cases[] = {
        { "an ordinary file", entry + "</VetraIdentifier>", 7 },
        { "a processing instruction inside an element", entry + "<?x?>t</VetraIdentifier>", 0 },
        { "an entity that refers to itself",
          "<!DOCTYPE VetraIdentifier [<!ENTITY a \"&a;\">]>" + entry + "<a>&a;</a></VetraIdentifier>", 0 },
        { "nesting deep enough to exhaust the stack", entry + repeated ("<a>", 100000), 0 },
        { "bytes that are no UTF-8", entry + "\xff</VetraIdentifier>", 0 },
        { "an entity cut off at the end", entry + "&#x", 0 },
    };

    TemporaryHome home;
    PresetLibrary library;
    library.dataFolder = home.folder.getFullPathName();
    const auto file = home.folder.getChildFile ("Folder").getChildFile ("Preset" + ParameterIds::presetExtension);
    ASSERT_TRUE (file.getParentDirectory().createDirectory());

    for (const auto& c : cases)
    {
        ASSERT_TRUE (file.replaceWithData (c.bytes.data(), c.bytes.size()));
        EXPECT_EQ (library.readPresetAlgorithm ("Preset", "Folder"), c.expected) << c.what;
    }
}
