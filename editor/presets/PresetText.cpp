#include "editor/presets/PresetText.h"

#include "params/ParameterIds.h"
#include "processor/AfxProcessor.h"
#include "state/StateNames.h"

#include <iomanip>
#include <locale>
#include <regex>
#include <sstream>
#include <vector>

namespace
{
const std::string lineEnd = "\r\n";

// The state's children that a preset file never carries: they describe the session, not the sound.
const char* const sessionTags[] = { "editor", "preset", "settings" };

std::string closingRootTag() { return std::string ("</") + ParameterIds::stateType + ">"; }

std::string parameterLineStart (const juce::String& id)
{
    return "<" + StateNames::parameterTag.toString().toStdString() + " id=\"" + id.toStdString() + "\"";
}

// A line of the text with its line feed, when it has one.
std::vector<std::string> linesOf (const std::string& text)
{
    std::vector<std::string> lines;
    size_t start = 0;
    while (start < text.size())
    {
        const auto end = text.find ('\n', start);
        const auto next = end == std::string::npos ? text.size() : end + 1;
        lines.push_back (text.substr (start, next - start));
        start = next;
    }
    return lines;
}

// Applies an expression that matches at most one whole line, ending at its line feed, to every line
// that holds the text every match contains. That gives what the expression gives over the whole
// text, each match lying within one line, while lines without that text cost no search and no line
// longer than the bound meets the expression. Nothing when such a line is too long.
std::optional<std::string> replaceInLines (const std::string& text, const std::regex& expression,
                                           const std::string& everyMatchHolds, const std::string& replacement,
                                           bool alsoRemoveContinuations)
{
    std::string result;
    result.reserve (text.size());
    bool removingContinuations = false;
    for (const auto& line : linesOf (text))
    {
        // An element whose attributes pass the writer's line width goes on in lines that start with
        // spaces and an attribute, never with a tag.
        if (removingContinuations)
        {
            const auto first = line.find_first_not_of (' ');
            if (first != std::string::npos && line[first] != '<' && line[first] != '\r' && line[first] != '\n')
                continue;
            removingContinuations = false;
        }

        if (line.find (everyMatchHolds) == std::string::npos)
        {
            result += line;
            continue;
        }
        if (line.size() > PresetText::maximumRewrittenLineLength)
            return std::nullopt;

        const auto rewritten = std::regex_replace (line, expression, replacement);
        removingContinuations = alsoRemoveContinuations && rewritten.empty();
        result += rewritten;
    }
    return result;
}

std::string fixedSixteenDecimals (double value)
{
    std::ostringstream out;
    out.imbue (std::locale::classic());
    out << std::fixed << std::setprecision (16) << value;
    return out.str();
}
} // namespace

std::optional<std::string> PresetText::applyMixLock (const std::string& text, bool mixLockOn, float mixValue)
{
    const auto closing = closingRootTag();
    const auto entry = "  " + parameterLineStart (ParameterIds::mixlock) + " value=\"" + (mixLockOn ? "1" : "0")
                       + ".0\"/>" + lineEnd;
    // The pattern is a plain tag, which the search passes in one step per character.
    const std::regex closingExpression (closing, std::regex::ECMAScript);
    auto result = std::regex_replace (text, closingExpression, entry + closing + lineEnd);

    if (! mixLockOn)
        return result;

    const auto mixEntry = parameterLineStart (ParameterIds::mix);
    const auto line = mixEntry + " value=\"" + fixedSixteenDecimals (static_cast<double> (mixValue)) + "\"/>\n";
    const std::regex mixExpression (".*" + mixEntry + ".*\\r\\n", std::regex::ECMAScript);
    return replaceInLines (result, mixExpression, mixEntry, line, false);
}

std::optional<std::string> PresetText::removeUnsavedLines (const std::string& text)
{
    std::vector<std::string> starts;
    for (const auto* tag : sessionTags)
        starts.push_back (std::string ("<") + tag);
    starts.push_back (parameterLineStart (ParameterIds::mixlock));

    std::optional<std::string> result = text;
    for (const auto& start : starts)
    {
        const std::regex expression (".*" + start + ".*\\r\\n", std::regex::ECMAScript);
        result = replaceInLines (*result, expression, start, {}, true);
        if (! result.has_value())
            return result;
    }
    return result;
}

std::optional<juce::String> PresetText::createPresetText (AfxProcessor& processor)
{
    processor.storeTapTempo();

    // A copy that first takes in every parameter's current value: the tree alone lags behind a knob
    // turned just before saving until the parameter state's timer comes round.
    const auto xml = processor.parameters.copyState().createXml();
    if (xml == nullptr)
        return juce::String();

    // A restored state may carry a preset name of any length, which would make its element's line
    // too long for the line expressions; the session's elements leave the copy before it is written.
    for (const auto* tag : sessionTags)
        while (auto* child = xml->getChildByName (tag))
            xml->removeChildElement (child, true);
    for (auto* child = xml->getFirstChildElement(); child != nullptr;)
    {
        auto* next = child->getNextElement();
        if (child->hasTagName (StateNames::parameterTag.toString())
            && child->getStringAttribute (StateNames::parameterId.toString()) == ParameterIds::mixlock)
            xml->removeChildElement (child, true);
        child = next;
    }

    const auto text = removeUnsavedLines (xml->toString().toStdString());
    if (! text.has_value())
        return std::nullopt;
    return juce::String::fromUTF8 (text->data(), static_cast<int> (text->size()));
}
