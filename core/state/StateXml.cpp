#include "state/StateXml.h"

#include <juce_audio_processors/juce_audio_processors.h>

#include <algorithm>
#include <cctype>
#include <cstring>
#include <limits>

// The framework's XML reader has faults that bytes from outside can reach: the checks below turn
// such text away before it is read, and the copy it reads ends in zeros to spare. A state of ours
// never holds anything they refuse.
namespace
{
// The framework's stored form: a 32-bit magic number, the text's length as a 32-bit little-endian
// integer, then the text.
constexpr int lengthOffset = 4;
constexpr int textOffset = 8;

// A state has a few dozen elements. The reader recurses once per level of nesting, so a text with
// tens of thousands of tags can exhaust the stack.
constexpr std::ptrdiff_t maximumTagCount = 1024;

// A state has fewer than a hundred attributes. The reader keeps every attribute name in the
// framework's pool of names, whose insertions take a time that grows with the square of their
// number; an attribute needs an "=", which is counted instead.
constexpr std::ptrdiff_t maximumAttributeCount = 4096;

// The reader expands the entities of a document type declaration recursively, with no limit on
// self-reference.
constexpr const char* documentTypeMarker = "<!doctype";

// Inside an element, the reader loops for ever on a processing instruction followed by text.
constexpr const char* instructionMarker = "<?";

// Past a cut-off entity at the end of the text the reader steps one character too far, beyond
// the text's closing zero; zeros after the text stop it there. An entity it does not know it takes
// by its name, and a name that begins with "<" it reads as elements, from a text of its own that
// no zeros follow: only the references the framework's writer makes are let through, "&" followed
// by one of five names, or by "#" and a decimal or hexadecimal character number, then ";".
constexpr int endPadding = 8;

struct Text
{
    const char* start;
    const char* end;
};

// The part of the bytes the framework reads as text, up to its first zero byte, where the reader
// takes the text to end.
Text textOf (const char* bytes, int size)
{
    const auto declared = static_cast<int> (juce::ByteOrder::littleEndianInt (bytes + lengthOffset));
    const auto* start = bytes + textOffset;
    const auto* end = start + juce::jlimit (0, size - textOffset, declared);
    return { start, std::find (start, end, '\0') };
}

bool sameLetter (char a, char b)
{
    return std::tolower (static_cast<unsigned char> (a)) == std::tolower (static_cast<unsigned char> (b));
}

bool contains (const char* start, const char* end, const char* marker)
{
    return std::search (start, end, marker, marker + std::strlen (marker), sameLetter) != end;
}

bool startsWith (const char* start, const char* end, const char* marker)
{
    const auto length = static_cast<std::ptrdiff_t> (std::strlen (marker));
    return end - start >= length && std::equal (marker, marker + length, start, sameLetter);
}

bool isReference (const char* start, const char* end)
{
    for (const auto* name : { "amp;", "quot;", "apos;", "lt;", "gt;" })
        if (startsWith (start, end, name))
            return true;
    if (end - start < 2 || *start != '#')
        return false;
    const bool hexadecimal = start[1] == 'x' || start[1] == 'X';
    const auto* digits = start + (hexadecimal ? 2 : 1);
    const auto* p = digits;
    const auto isDigit = [hexadecimal] (char c)
    { return hexadecimal ? std::isxdigit (static_cast<unsigned char> (c)) != 0 : (c >= '0' && c <= '9'); };
    while (p < end && isDigit (*p))
        ++p;
    const auto count = p - digits;
    return count > 0 && count <= (hexadecimal ? 8 : 12) && p < end && *p == ';';
}

bool hasOnlyWrittenReferences (Text text)
{
    for (const auto* p = std::find (text.start, text.end, '&'); p != text.end; p = std::find (p + 1, text.end, '&'))
        if (! isReference (p + 1, text.end))
            return false;
    return true;
}

bool hasInstructionInsideAnElement (Text text)
{
    const auto* firstElement = text.start;
    while (firstElement + 1 < text.end && ! (firstElement[0] == '<' && firstElement[1] != '?' && firstElement[1] != '!'))
        ++firstElement;
    return contains (firstElement, text.end, instructionMarker);
}

bool isSafeToRead (Text text)
{
    // The reader steps through the text by the lengths its lead bytes announce; an invalid or
    // cut-off sequence would step it past the end of the text.
    return juce::CharPointer_UTF8::isValidString (text.start, static_cast<int> (text.end - text.start))
           && std::count (text.start, text.end, '<') <= maximumTagCount
           && std::count (text.start, text.end, '=') <= maximumAttributeCount
           && ! contains (text.start, text.end, documentTypeMarker)
           && hasOnlyWrittenReferences (text)
           && ! hasInstructionInsideAnElement (text);
}
} // namespace

std::unique_ptr<juce::XmlElement> readStateXml (const void* data, int sizeInBytes)
{
    if (data == nullptr || sizeInBytes <= textOffset)
        return {};

    const auto* bytes = static_cast<const char*> (data);
    const auto text = textOf (bytes, sizeInBytes);
    if (text.start == text.end || ! isSafeToRead (text))
        return {};

    // The same text in the same form, the magic number as given, followed by the zeros.
    const auto length = static_cast<int> (text.end - text.start);
    juce::MemoryBlock padded;
    {
        juce::MemoryOutputStream out (padded, false);
        out.write (bytes, lengthOffset);
        out.writeInt (length + endPadding);
        out.write (text.start, static_cast<size_t> (length));
        out.writeRepeatedByte (0, endPadding + 1);
    }
    return juce::AudioProcessor::getXmlFromBinary (padded.getData(), static_cast<int> (padded.getSize()));
}

std::unique_ptr<juce::XmlElement> readXmlText (const juce::MemoryBlock& text)
{
    if (text.getSize() > static_cast<size_t> (std::numeric_limits<int>::max() - textOffset))
        return {};

    // The framework's stored form around the text, its mark taken from the framework's own writer.
    juce::MemoryBlock stored;
    juce::AudioProcessor::copyXmlToBinary (juce::XmlElement (juce::StringRef ("mark")), stored);
    stored.setSize (lengthOffset);
    {
        juce::MemoryOutputStream out (stored, true);
        out.writeInt (static_cast<int> (text.getSize()));
        out.write (text.getData(), text.getSize());
    }
    return readStateXml (stored.getData(), static_cast<int> (stored.getSize()));
}
