/*
 * Checks five sorts that take a list and a comparison, and a queue that is open at both ends. The
 * sorts run through one table of function pointers for their common rules, and apart for
 * stability, odd comparisons and missing ones. The quick sort is also measured against a plain
 * recursive version, call by call, so a change to the order of its comparisons fails here even if
 * the result is still sorted.
 */
#include "foundation/collections/DoubleEndedQueue.h"
#include "foundation/collections/SortingAlgorithms.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <functional>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

namespace
{
using Brannock::Engine::Utilities::DoubleEndedQueue;
using Brannock::Engine::Utilities::Algorithms::SortingAlgorithms;

// The one signature all the sorts share: the list is sorted in place and returned by reference,
// and the comparison gives a number whose sign decides.
template <class T> using Sort = std::vector<T>& (*)(std::vector<T>&, const SortingAlgorithms::Comparison<T>&);

// Pairs a sort with its name, which labels failures and also singles out MergeSort where it
// behaves differently.
template <class T> struct Named
{
    const char* Name;
    Sort<T> Run;
};

template <class T> std::vector<Named<T>> AllSorts()
{
    return {{"BurbleSort", &SortingAlgorithms::BurbleSort<T>},
            {"SelectionSort", &SortingAlgorithms::SelectionSort<T>},
            {"HeapSort", &SortingAlgorithms::HeapSort<T>},
            {"MergeSort", &SortingAlgorithms::MergeSort<T>},
            {"QuickSort", &SortingAlgorithms::QuickSort<T>}};
}

TEST(SortingAlgorithms, EverySortOrdersBothWaysAndKeepsShortLists)
{
    const SortingAlgorithms::Comparison<int> ascending = [](int x, int y) { return x - y; };
    const SortingAlgorithms::Comparison<int> descending = [](int x, int y) { return y - x; };
    for (const auto& sort : AllSorts<int>())
    {
        std::vector<int> values{3, 1, 2};
        // Compares addresses, so a sort that returned a sorted copy would fail.
        EXPECT_EQ(&sort.Run(values, ascending), &values) << sort.Name << " returns the list it sorts";
        EXPECT_EQ(values, (std::vector<int>{1, 2, 3})) << sort.Name;
        sort.Run(values, descending);
        EXPECT_EQ(values, (std::vector<int>{3, 2, 1})) << sort.Name;

        // Has negative numbers and the value 9 twice, so equal items are covered for every sort.
        std::vector<int> longer{5, -3, 9, 0, 9, 2, -8, 7, 1, 4, 6, 3};
        sort.Run(longer, ascending);
        EXPECT_TRUE(std::is_sorted(longer.begin(), longer.end())) << sort.Name;

        std::vector<int> empty;
        std::vector<int> one{7};
        sort.Run(empty, ascending);
        sort.Run(one, ascending);
        EXPECT_TRUE(empty.empty());
        EXPECT_EQ(one, std::vector<int>{7}) << sort.Name;
    }
}

TEST(SortingAlgorithms, StabilityAndEqualItems)
{
    using Pair = std::pair<int, char>;
    const SortingAlgorithms::Comparison<Pair> byNumber = [](const Pair& x, const Pair& y) { return x.first - y.first; };
    // Shows which sorts keep equal items in order. The selection sort does not: it swaps the
    // smallest item, c, with the first, a, which gives c, b, a, and the tie between b and a is
    // then left alone.
    const std::vector<Pair> input{{1, 'a'}, {1, 'b'}, {0, 'c'}};
    const struct
    {
        Sort<Pair> Run;
        std::vector<Pair> Expected;
    } cases[] = {
        {&SortingAlgorithms::BurbleSort<Pair>, {{0, 'c'}, {1, 'a'}, {1, 'b'}}},
        {&SortingAlgorithms::MergeSort<Pair>, {{0, 'c'}, {1, 'a'}, {1, 'b'}}},
        {&SortingAlgorithms::SelectionSort<Pair>, {{0, 'c'}, {1, 'b'}, {1, 'a'}}},
    };
    for (const auto& c : cases)
    {
        std::vector<Pair> values = input;
        c.Run(values, byNumber);
        EXPECT_EQ(values, c.Expected);
    }

    const SortingAlgorithms::Comparison<int> allEqual = [](int, int) { return 0.0; };
    const SortingAlgorithms::Comparison<int> notANumber = [](int, int) { return std::nan(""); };
    // A comparison that finds everything equal must leave the list as it is. The heap and quick
    // sorts are not held to that here.
    for (const Sort<int> run : {&SortingAlgorithms::BurbleSort<int>, &SortingAlgorithms::SelectionSort<int>,
                                &SortingAlgorithms::MergeSort<int>})
    {
        std::vector<int> values{4, 2, 9};
        run(values, allEqual);
        EXPECT_EQ(values, (std::vector<int>{4, 2, 9}));
    }
    // NaN is neither below nor above 0: the merge takes the right run's item.
    std::vector<int> values{4, 2};
    // The runs are 4 and 2. Their comparison does not favour the left one, so 2 goes first and 4
    // follows, whereas a result of 0 would have kept 4 in front.
    SortingAlgorithms::MergeSort(values, notANumber);
    EXPECT_EQ(values, (std::vector<int>{2, 4}));
}

TEST(SortingAlgorithms, MissingComparisonAndContradictingComparisons)
{
    for (const auto& sort : AllSorts<int>())
    {
        std::vector<int> values{2, 1};
        if (std::string(sort.Name) == "MergeSort")
        {
            // Only the merge sort rejects a missing comparison. The others return with the list
            // unchanged.
            EXPECT_THROW(sort.Run(values, nullptr), std::invalid_argument);
        }
        else
        {
            sort.Run(values, nullptr);
            EXPECT_EQ(values, (std::vector<int>{2, 1})) << sort.Name;
        }
    }
    // An item before itself, or everything after everything: the quick sort's scans would leave the list.
    for (const SortingAlgorithms::Comparison<int>& contradicting :
         {SortingAlgorithms::Comparison<int>([](int, int) { return -1.0; }),
          SortingAlgorithms::Comparison<int>([](int, int) { return 2147483647.0; })})
    {
        std::vector<int> values{3, 1, 2, 5, 4};
        // The sort has to notice that a scan would run past the end and throw, not read outside
        // the list.
        EXPECT_THROW(SortingAlgorithms::QuickSort(values, contradicting), std::logic_error);
        // The order after the throw is not fixed, so the items are sorted before comparing. This
        // shows that none was lost or doubled.
        std::sort(values.begin(), values.end());
        EXPECT_EQ(values, (std::vector<int>{1, 2, 3, 4, 5})) << "the items stay, only reordered";
    }
    // A descending list: each partition peels off one item, the worst case of a first-item pivot.
    std::vector<int> large(3000);
    for (std::size_t i = 0; i < large.size(); ++i)
    {
        large[i] = static_cast<int>(large.size() - i);
    }
    SortingAlgorithms::QuickSort<int>(large, [](int x, int y) { return x - y; });
    EXPECT_TRUE(std::is_sorted(large.begin(), large.end()));
}

// The quick sort as a plain recursion: [leftIndex, j] first, then [i, rightIndex].
void ReferenceQuickSort(std::vector<int>& items, int leftIndex, int rightIndex,
                        const std::function<double(int, int)>& cmp)
{
    // A copy, because the swaps below may move the pivot item. The range must not be empty.
    const int pivot = items[leftIndex];
    int i = leftIndex;
    int j = rightIndex;
    // For 3, 1, 2 the pivot is 3: the ends are swapped to 2, 1, 3, then i moves on to 2 while j
    // stays at 1, leaving the left part 0 to 1 and nothing on the right. Both scans stop at items
    // equal to the pivot, which keeps them inside the range for a consistent comparison.
    while (i <= j)
    {
        while (cmp(items[i], pivot) < 0)
        {
            ++i;
        }
        while (cmp(items[j], pivot) > 0)
        {
            --j;
        }
        if (i <= j)
        {
            std::swap(items[i], items[j]);
            ++i;
            --j;
        }
    }
    // The left part must be finished before the right one, as the test compares the sequence of
    // calls and not just the result.
    if (leftIndex < j)
    {
        ReferenceQuickSort(items, leftIndex, j, cmp);
    }
    if (i < rightIndex)
    {
        ReferenceQuickSort(items, i, rightIndex, cmp);
    }
}

TEST(SortingAlgorithms, QuickSortCallsTheComparisonInTheRecursiveOrder)
{
    std::vector<int> scattered;
    // Gives 40 values between 0 and 22, so some repeat: k = 0 and k = 23 both give 11.
    for (int k = 0; k < 40; ++k)
    {
        scattered.push_back((k * 37 + 11) % 23);
    }
    const std::vector<std::vector<int>> inputs{
        {5, 3, 8, 1, 9, 2, 7}, {9, 8, 7, 6, 5, 4, 3, 2, 1}, {4, 4, 1, 4, 2}, {1, 2, 3, 4, 5, 6}, scattered};
    // A type of its own, so the catch below takes only the planned failure and lets real
    // exceptions from a sort through.
    struct Stop
    {
    };
    for (const std::vector<int>& input : inputs)
    {
        // A comparison that records its calls, and one that fails at its n-th call: the list is left as
        // the recursion leaves it at that point.
        const auto run = [](auto&& sort, std::vector<int>& items, std::size_t failAt)
        {
            std::vector<std::pair<int, int>> calls;
            try
            {
                sort(items,
                     [&](int x, int y)
                     {
                         // Tested before the call is recorded, so failAt counts from zero: with 3,
                         // three calls succeed and the fourth throws. SIZE_MAX is not reached and
                         // stands for a run without failure.
                         if (calls.size() == failAt)
                         {
                             throw Stop{};
                         }
                         calls.emplace_back(x, y);
                         return static_cast<double>(x - y);
                     });
            }
            catch (const Stop&)
            {
            }
            return calls;
        };
        const auto reference = [](std::vector<int>& items, const std::function<double(int, int)>& cmp)
        { ReferenceQuickSort(items, 0, static_cast<int>(items.size()) - 1, cmp); };
        const auto client = [](std::vector<int>& items, const std::function<double(int, int)>& cmp)
        { SortingAlgorithms::QuickSort<int>(items, [&](const int& x, const int& y) { return cmp(x, y); }); };

        std::vector<int> expected = input;
        const auto expectedCalls = run(reference, expected, SIZE_MAX);
        std::vector<int> actual = input;
        EXPECT_EQ(run(client, actual, SIZE_MAX), expectedCalls) << testing::PrintToString(input);
        EXPECT_EQ(actual, expected);
        // Fails early, halfway and at the last call but one. The lists can match only if both
        // versions made the same swaps before that call.
        for (const std::size_t failAt : {std::size_t{3}, expectedCalls.size() / 2, expectedCalls.size() - 2})
        {
            std::vector<int> partlyExpected = input;
            std::vector<int> partly = input;
            run(reference, partlyExpected, failAt);
            run(client, partly, failAt);
            EXPECT_EQ(partly, partlyExpected) << testing::PrintToString(input) << " failing at call " << failAt;
        }
    }
}

// Uses the queue from both ends, with the empty queue checked before, between and after.
TEST(DoubleEndedQueue, BothEndsAndTheEmptyQueue)
{
    DoubleEndedQueue<int> queue;
    EXPECT_TRUE(queue.IsEmpty());
    // Taking or peeking from an empty queue gives the default value and does not throw, so a
    // stored 0 looks the same. Callers need IsEmpty or Count to tell them apart.
    EXPECT_EQ(queue.DequeueFront(), 0);
    EXPECT_EQ(queue.DequeueRear(), 0);
    EXPECT_EQ(queue.PeakFront(), 0);
    EXPECT_EQ(queue.Count(), 0);

    queue.EnqueueFront(1);
    queue.EnqueueRear(2);
    queue.EnqueueFront(0);
    // 1 goes in, 2 behind it and 0 in front, hence 0, 1, 2.
    EXPECT_EQ(queue.ToList(), (std::vector<int>{0, 1, 2}));
    EXPECT_EQ(queue.ToReverseList(), (std::vector<int>{2, 1, 0}));
    EXPECT_EQ(queue.DequeueRear(), 2);
    EXPECT_EQ(queue.DequeueFront(), 0);
    EXPECT_EQ(queue.Count(), 1);
    EXPECT_EQ(queue.PeakFront(), 1);
    EXPECT_EQ(queue.PeakRear(), 1);

    EXPECT_EQ(queue.DequeueFront(), 1);
    EXPECT_TRUE(queue.IsEmpty());
    // Filling a drained queue again shows that removing the last item reset both ends: front and
    // rear must be the same new item.
    queue.EnqueueRear(8);
    EXPECT_EQ(queue.PeakFront(), 8);
    EXPECT_EQ(queue.PeakRear(), 8);
    EXPECT_EQ(queue.DequeueRear(), 8);
    EXPECT_TRUE(queue.IsEmpty());

    DoubleEndedQueue<std::string> texts;
    // A long queue, to be emptied by a single Clear, after which peeking gives the default text.
    for (int i = 0; i < 100000; ++i)
    {
        texts.EnqueueRear("x");
    }
    texts.Clear();
    EXPECT_EQ(texts.Count(), 0);
    EXPECT_EQ(texts.PeakRear(), "");
}
} // namespace
