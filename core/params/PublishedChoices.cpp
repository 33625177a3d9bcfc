#include "params/PublishedChoices.h"

#include <thread>

PublishedChoices::PublishedChoices (const juce::StringArray& initial)
{
    lists[0] = initial;
    lists[1] = initial;
}

// A reader announces itself on the published list and then checks that it is still the
// published one; a reader that finds the other list published meanwhile starts over. So the
// writer, which only ever fills the list that is not published, waits at most for a reader that
// announced itself late to notice and leave: the time of one text's copy.
void PublishedChoices::replace (const juce::StringArray& texts)
{
    const int target = 1 - published.load();
    while (readers[(size_t) target].load() != 0)
        std::this_thread::yield();
    lists[(size_t) target] = texts;
    published.store (target);
}

juce::String PublishedChoices::text (int index) const noexcept
{
    return readPublished ([index] (const juce::StringArray& list)
                          { return juce::isPositiveAndBelow (index, list.size()) ? list.getReference (index) : juce::String(); });
}

int PublishedChoices::size() const noexcept
{
    return readPublished ([] (const juce::StringArray& list) { return list.size(); });
}

juce::StringArray PublishedChoices::copy() const
{
    return readPublished ([] (const juce::StringArray& list) { return list; });
}
