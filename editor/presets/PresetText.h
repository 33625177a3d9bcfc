#pragma once

#include <juce_core/juce_core.h>

#include <optional>
#include <string>

class AfxProcessor;

// The textual rewriting of preset files: what loading does to a file's text under mix lock, and
// what saving leaves out of the state.
namespace PresetText
{
// The expressions that take a whole line would, on a long line, search for a time that grows with
// the square of its length and recurse once per character; only lines up to this length are given
// to them. A state's lines are a few dozen characters long.
constexpr size_t maximumRewrittenLineLength = 256;

// The file's text with a "mixlock" entry for the live switch added before the closing root tag, and,
// while mix lock is on, its "mix" line replaced by the live value. Nothing when a line that holds
// the "mix" entry is too long to rewrite.
std::optional<std::string> applyMixLock (const std::string& text, bool mixLockOn, float mixValue);

// The text without the lines of "editor", "preset" and "settings" elements and of the "mixlock"
// entry, continuation lines of their attributes included. Nothing when such a line is too long to
// rewrite.
std::optional<std::string> removeUnsavedLines (const std::string& text);

// The preset file text of the processor's current state: every parameter but "mixlock", the tap
// rate and the mono switch, without what belongs to the session (editor size, current preset).
// Nothing when the state cannot be written as a preset.
std::optional<juce::String> createPresetText (AfxProcessor& processor);

} // namespace PresetText
