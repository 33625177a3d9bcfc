#pragma once

#include <juce_core/juce_core.h>

#include <array>
#include <atomic>

// A selector's choice texts, replaced on the message thread while hosts ask for texts on any
// thread, the audio thread included. A reader takes one text from one whole list, without a lock
// and without allocating (a text is shared, not copied); the writer fills the list that no reader
// is on and then publishes it.
class PublishedChoices
{
public:
    explicit PublishedChoices (const juce::StringArray& initial);

    // Message thread only: the next readers see these texts.
    void replace (const juce::StringArray& texts);

    // The text at index, or an empty text outside the list.
    juce::String text (int index) const noexcept;
    juce::String operator[] (int index) const noexcept { return text (index); }
    int size() const noexcept;

    // A copy of the whole list as last published (allocates: not for the audio thread).
    juce::StringArray copy() const;

private:
    // Runs read (list) on the published list, with the list held against the writer meanwhile.
    template <typename Read>
    auto readPublished (Read&& read) const
    {
        for (;;)
        {
            const int list = published.load();
            readers[(size_t) list].fetch_add (1);
            if (published.load() == list)
            {
                auto result = read (lists[(size_t) list]);
                readers[(size_t) list].fetch_sub (1);
                return result;
            }
            readers[(size_t) list].fetch_sub (1);
        }
    }

    std::array<juce::StringArray, 2> lists;
    std::atomic<int> published { 0 };
    mutable std::array<std::atomic<int>, 2> readers {};
};
