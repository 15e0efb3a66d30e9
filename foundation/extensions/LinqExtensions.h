#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <iterator>
#include <limits>
#include <optional>
#include <random>
#include <ranges>
#include <span>
#include <stdexcept>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

namespace Brannock::Engine::Utilities::Extensions
{
// Selections, random picks and exchanges over sequences. Random, RandomRange and Shuffle draw from a
// generator of their own (not the shared one of RandomUtils), seeded from the clock on first use and
// reset with the client's state; main thread only.
class LinqExtensions
{
public:
    // Restarts the generator from a seed, for repeatable runs.
    static void Seed(std::uint32_t seed);
    // The generator itself.
    static std::mt19937& Generator();

    // The element with the smallest key; ties keep the earliest. T's default for an empty sequence.
    template <std::ranges::input_range R, class Selector, class Comparer = std::less<>>
    static auto MinBy(const R& source, Selector&& selector, Comparer comparer = {})
    {
        return Best(source, selector, [&](const auto& key, const auto& best) { return comparer(key, best); });
    }

    // The element with the largest key; ties keep the earliest. T's default for an empty sequence.
    template <std::ranges::input_range R, class Selector, class Comparer = std::less<>>
    static auto MaxBy(const R& source, Selector&& selector, Comparer comparer = {})
    {
        return Best(source, selector, [&](const auto& key, const auto& best) { return comparer(best, key); });
    }

    // One element at a uniform index; T's default for an empty sequence.
    template <std::ranges::forward_range R> static auto Random(const R& sequence)
    {
        using T = std::ranges::range_value_t<R>;
        const auto count = static_cast<std::size_t>(std::ranges::distance(sequence));
        if (count == 0)
        {
            return T{};
        }
        std::uniform_int_distribution<std::size_t> index(0, count - 1);
        return T(*std::ranges::next(std::ranges::begin(sequence), static_cast<std::ptrdiff_t>(index(Generator()))));
    }

    // A lazily drawn subset of `count` elements of a sequence, in the sequence's order, every subset of
    // that size equally likely (selection sampling). Each enumeration (each begin()) checks the
    // arguments and draws a new subset.
    template <class T> class RandomSubset
    {
    public:
        RandomSubset(std::span<const T> sequence, int count, int sequenceLength)
            : m_Sequence(sequence), m_Count(count), m_Length(sequenceLength)
        {
        }

        // NOLINTNEXTLINE(readability-identifier-naming): the standard iterator name, for range-for
        class iterator
        {
        public:
            using value_type = T;
            using difference_type = std::ptrdiff_t;
            iterator() = default;
            const T& operator*() const { return m_Sequence[m_Position]; }
            iterator& operator++()
            {
                ++m_Position;
                Advance();
                return *this;
            }
            void operator++(int) { ++*this; }
            friend bool operator==(const iterator& a, std::default_sentinel_t) { return a.m_Position >= a.m_Length; }

        private:
            friend class RandomSubset;
            iterator(std::span<const T> sequence, int count, int length)
                : m_Sequence(sequence),
                  m_Length(std::min<std::size_t>(static_cast<std::size_t>(length), sequence.size())),
                  m_Available(length), m_Remaining(count)
            {
                Advance();
            }
            // Walks on to the next chosen position; every position draws one number, chosen or not.
            void Advance()
            {
                std::uniform_real_distribution<double> unit(0.0, 1.0);
                for (; m_Position < m_Length; ++m_Position)
                {
                    const double u = unit(Generator());
                    const bool take = u < static_cast<double>(m_Remaining) / static_cast<double>(m_Available);
                    --m_Available;
                    if (take)
                    {
                        --m_Remaining;
                        return;
                    }
                }
            }

            std::span<const T> m_Sequence;
            std::size_t m_Length = 0;
            std::size_t m_Position = 0;
            int m_Available = 0;
            int m_Remaining = 0;
        };

        iterator begin() const
        {
            CheckCount(m_Count, m_Length);
            return iterator(m_Sequence, m_Count, m_Length);
        }
        std::default_sentinel_t end() const { return {}; }
        std::vector<T> ToList() const
        {
            std::vector<T> out;
            for (auto it = begin(); it != end(); ++it)
            {
                out.push_back(*it);
            }
            return out;
        }

    private:
        std::span<const T> m_Sequence;
        int m_Count;
        int m_Length;
    };

    // Checks `count` at once (std::out_of_range "count must be between 0 and sequenceLength" when
    // negative) and draws from the whole sequence; a count above its length fails only when the first
    // element is requested.
    template <class T> static RandomSubset<T> RandomRange(std::span<const T> sequence, int count)
    {
        CheckCount(count, std::numeric_limits<int>::max());
        return RandomSubset<T>(sequence, count, static_cast<int>(sequence.size()));
    }
    template <class T> static RandomSubset<T> RandomRange(const std::vector<T>& sequence, int count)
    {
        return RandomRange(std::span<const T>(sequence), count);
    }
    // Checks nothing until the first element is requested; then a negative count, or one above
    // `sequenceLength`, throws std::out_of_range. `sequenceLength` must not exceed the sequence.
    template <class T> static RandomSubset<T> RandomRange(std::span<const T> sequence, int count, int sequenceLength)
    {
        return RandomSubset<T>(sequence, count, sequenceLength);
    }
    template <class T> static RandomSubset<T> RandomRange(const std::vector<T>& sequence, int count, int sequenceLength)
    {
        return RandomSubset<T>(std::span<const T>(sequence), count, sequenceLength);
    }

    // A new list of the elements ordered by one random non-negative 31-bit key each; equal keys keep
    // their order.
    template <std::ranges::input_range R> static auto Shuffle(const R& sequence)
    {
        using T = std::ranges::range_value_t<R>;
        std::vector<std::pair<std::uint32_t, T>> keyed;
        std::uniform_int_distribution<std::uint32_t> key(0, 0x7FFFFFFFu);
        for (const auto& element : sequence)
        {
            keyed.emplace_back(key(Generator()), element);
        }
        std::stable_sort(keyed.begin(), keyed.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
        std::vector<T> out;
        out.reserve(keyed.size());
        for (auto& [unused, element] : keyed)
        {
            out.push_back(std::move(element));
        }
        return out;
    }

    // A list: exchanges two positions in place; the list's own bounds check (std::out_of_range) applies.
    template <class T> static std::vector<T>& Swap(std::vector<T>& list, int firstIndex, int secondIndex)
    {
        std::swap(list.at(static_cast<std::size_t>(firstIndex)), list.at(static_cast<std::size_t>(secondIndex)));
        return list;
    }

    // An array: checks "firstIndex", then "secondIndex" (std::out_of_range naming it, the array
    // untouched), then exchanges in place.
    template <class T> static std::span<T> Swap(std::span<T> array, int firstIndex, int secondIndex)
    {
        CheckIndex(firstIndex, array.size(), "firstIndex");
        CheckIndex(secondIndex, array.size(), "secondIndex");
        std::swap(array[static_cast<std::size_t>(firstIndex)], array[static_cast<std::size_t>(secondIndex)]);
        return array;
    }

    // Any other sequence: a copy with the array rules applied to it.
    template <std::ranges::input_range R> static auto Swap(const R& source, int firstIndex, int secondIndex)
    {
        std::vector<std::ranges::range_value_t<R>> copy(std::ranges::begin(source), std::ranges::end(source));
        Swap(std::span(copy), firstIndex, secondIndex);
        return copy;
    }

    // A list by items: exchanges the first occurrences of both; unchanged when either is missing.
    template <class T> static std::vector<T>& SwapItems(std::vector<T>& list, const T& firstItem, const T& secondItem)
    {
        const auto first = std::find(list.begin(), list.end(), firstItem);
        const auto second = std::find(list.begin(), list.end(), secondItem);
        if (first != list.end() && second != list.end())
        {
            std::iter_swap(first, second);
        }
        return list;
    }

    // Any sequence by items: a copy with the array rules applied at both items' first positions; an item
    // that is missing is position -1 and fails as out of range.
    template <std::ranges::input_range R, class T>
    static auto SwapItemsOf(const R& source, const T& firstItem, const T& secondItem)
    {
        std::vector<std::ranges::range_value_t<R>> copy(std::ranges::begin(source), std::ranges::end(source));
        const auto position = [&](const T& item)
        {
            const auto found = std::find(copy.begin(), copy.end(), item);
            return found == copy.end() ? -1 : static_cast<int>(found - copy.begin());
        };
        Swap(std::span(copy), position(firstItem), position(secondItem));
        return copy;
    }

private:
    template <class R, class Selector, class Better>
    static auto Best(const R& source, Selector& selector, Better better)
    {
        using T = std::ranges::range_value_t<R>;
        auto it = std::ranges::begin(source);
        const auto end = std::ranges::end(source);
        if (it == end)
        {
            return T{};
        }
        const T* best = &*it;
        auto bestKey = selector(*it);
        for (++it; it != end; ++it)
        {
            auto key = selector(*it);
            if (better(key, bestKey))
            {
                best = &*it;
                bestKey = std::move(key);
            }
        }
        return T(*best);
    }

    static void CheckCount(int count, int sequenceLength);
    static void CheckIndex(int index, std::size_t length, const char* name)
    {
        if (index < 0 || static_cast<std::size_t>(index) >= length)
        {
            ThrowIndexOutOfRange(index, name);
        }
    }
    [[noreturn]] static void ThrowIndexOutOfRange(int index, const char* name);
};
} // namespace Brannock::Engine::Utilities::Extensions
