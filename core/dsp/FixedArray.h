#pragma once

#include <cassert>
#include <cstddef>
#include <type_traits>

// A fixed-size array whose every index is checked where checks run and costs nothing where they
// do not: a debug build asserts, and the sanitizer build's bounds check sees the plain array
// underneath (an index past a member array would otherwise land silently in the next member). In
// a release build operator[] is the plain array access, so the per-sample path compiles as before.
// An aggregate, so it is initialised with braces like the array it wraps.
template <typename T, std::size_t N>
struct FixedArray
{
    static_assert(N > 0, "an empty fixed array holds nothing to index");

    // Any integer or enumerator indexes: a negative one turns into a huge one, which the check
    // refuses just as it refuses one past the end.
    template <typename Index>
    constexpr T& operator[](Index i) noexcept
    {
        return items[checked(i)];
    }
    template <typename Index>
    constexpr const T& operator[](Index i) const noexcept
    {
        return items[checked(i)];
    }

    static constexpr std::size_t size() noexcept { return N; }
    constexpr T* begin() noexcept { return items; }
    constexpr T* end() noexcept { return items + N; }
    constexpr const T* begin() const noexcept { return items; }
    constexpr const T* end() const noexcept { return items + N; }

    T items[N];

private:
    template <typename Index>
    static constexpr std::size_t checked(Index i) noexcept
    {
        static_assert(std::is_integral<Index>::value || std::is_enum<Index>::value, "an index is a whole number");
        const auto index = static_cast<std::size_t>(i);
        assert(index < N);
        return index;
    }
};
