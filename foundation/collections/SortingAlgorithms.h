#pragma once

#include "foundation/extensions/LinqExtensions.h"

#include <functional>
#include <stdexcept>
#include <tuple>
#include <utility>
#include <vector>

namespace Brannock::Engine::Utilities::Algorithms
{
// In-place sorts of a list, least first, under a comparison cmp(x, y): above 0 puts x after y, below 0
// before it, 0 (or NaN) calls them equal. Each returns the list it was given. A failure thrown by the
// comparison ends the sort where it stands (the list may be partly reordered) and reaches the caller.
class SortingAlgorithms
{
public:
    template <class T> using Comparison = std::function<double(const T&, const T&)>;

    // Stable; every pass runs.
    template <class T> static std::vector<T>& BurbleSort(std::vector<T>& sequence, const Comparison<T>& comparable)
    {
        const int n = static_cast<int>(sequence.size());
        if (n < 2 || !comparable)
        {
            return sequence;
        }
        for (int i = 0; i < n - 1; ++i)
        {
            for (int j = 0; j < n - i - 1; ++j)
            {
                if (comparable(sequence[j], sequence[j + 1]) > 0)
                {
                    Swap(sequence, j, j + 1);
                }
            }
        }
        return sequence;
    }

    // Not stable: the least item is exchanged into place even past equal ones.
    template <class T> static std::vector<T>& SelectionSort(std::vector<T>& sequence, const Comparison<T>& comparable)
    {
        const int n = static_cast<int>(sequence.size());
        if (n < 2 || !comparable)
        {
            return sequence;
        }
        for (int i = 0; i < n - 1; ++i)
        {
            int least = i;
            for (int k = i + 1; k < n; ++k)
            {
                if (comparable(sequence[k], sequence[least]) < 0)
                {
                    least = k;
                }
            }
            Swap(sequence, least, i);
        }
        return sequence;
    }

    // Not stable.
    template <class T> static std::vector<T>& HeapSort(std::vector<T>& sequence, const Comparison<T>& comparable)
    {
        const int n = static_cast<int>(sequence.size());
        if (n < 2 || !comparable)
        {
            return sequence;
        }
        for (int i = n / 2 - 1; i >= 0; --i)
        {
            Heapify(sequence, n, i, comparable);
        }
        for (int end = n - 1; end >= 0; --end)
        {
            Swap(sequence, 0, end);
            Heapify(sequence, end, 0, comparable);
        }
        return sequence;
    }

    // Sinks the element at `index` in the max-heap over the first `size` positions.
    template <class T>
    static void Heapify(std::vector<T>& sequence, int size, int index, const Comparison<T>& comparable)
    {
        while (true)
        {
            int largest = index;
            const int left = 2 * index + 1;
            const int right = 2 * index + 2;
            if (left < size && comparable(sequence[left], sequence[index]) > 0)
            {
                largest = left;
            }
            if (right < size && comparable(sequence[right], sequence[largest]) > 0)
            {
                largest = right;
            }
            if (largest == index)
            {
                return;
            }
            Swap(sequence, index, largest);
            index = largest;
        }
    }

    // Stable, top-down. Needs a comparison once the list has two or more items.
    template <class T> static std::vector<T>& MergeSort(std::vector<T>& sequence, const Comparison<T>& comparable)
    {
        if (sequence.size() >= 2 && !comparable)
        {
            throw std::invalid_argument("MergeSort needs a comparison");
        }
        MergeSortPart(sequence, 0, static_cast<int>(sequence.size()) - 1, comparable);
        return sequence;
    }

    template <class T>
    static void MergeSortPart(std::vector<T>& sequence, int left, int right, const Comparison<T>& comparable)
    {
        if (left < right)
        {
            const int middle = left + (right - left) / 2;
            MergeSortPart(sequence, left, middle, comparable);
            MergeSortPart(sequence, middle + 1, right, comparable);
            MergeList(sequence, left, middle, right, comparable);
        }
    }

    // Merges the sorted runs [left, middle] and [middle + 1, right]; ties (and NaN) go to the left run
    // only when cmp <= 0, so a NaN takes the right item.
    template <class T>
    static void MergeList(std::vector<T>& sequence, int left, int middle, int right, const Comparison<T>& comparable)
    {
        std::vector<T> leftRun(sequence.begin() + left, sequence.begin() + middle + 1);
        std::vector<T> rightRun(sequence.begin() + middle + 1, sequence.begin() + right + 1);
        std::size_t l = 0;
        std::size_t r = 0;
        int k = left;
        while (l < leftRun.size() && r < rightRun.size())
        {
            if (comparable(leftRun[l], rightRun[r]) <= 0)
            {
                sequence[k++] = std::move(leftRun[l++]);
            }
            else
            {
                sequence[k++] = std::move(rightRun[r++]);
            }
        }
        while (l < leftRun.size())
        {
            sequence[k++] = std::move(leftRun[l++]);
        }
        while (r < rightRun.size())
        {
            sequence[k++] = std::move(rightRun[r++]);
        }
    }

    // Not stable. Hoare partitioning with the range's first item as pivot.
    template <class T> static std::vector<T>& QuickSort(std::vector<T>& sequence, const Comparison<T>& comparable)
    {
        return QuickSort(sequence, 0, static_cast<int>(sequence.size()) - 1, comparable);
    }

    // [leftIndex, j] is sorted before [i, rightIndex], as a recursive quick sort does, so a comparison
    // sees the same order of calls; the ranges still to sort wait on a stack of their own rather than
    // on the call stack, which a descending list would otherwise fill one level per item. A comparison
    // that contradicts itself (an item before itself, or after everything) would carry the scans past
    // the range; that ends the sort with std::logic_error instead.
    template <class T>
    static std::vector<T>& QuickSort(std::vector<T>& sequence, int leftIndex, int rightIndex,
                                     const Comparison<T>& comparable)
    {
        if (sequence.size() < 2 || !comparable)
        {
            return sequence;
        }
        std::vector<std::pair<int, int>> pending;
        while (true)
        {
            const T pivot = sequence[leftIndex];
            int i = leftIndex;
            int j = rightIndex;
            while (i <= j)
            {
                while (comparable(sequence[i], pivot) < 0)
                {
                    if (++i > rightIndex)
                    {
                        throw std::logic_error(ContradictionMessage);
                    }
                }
                while (comparable(sequence[j], pivot) > 0)
                {
                    if (--j < leftIndex)
                    {
                        throw std::logic_error(ContradictionMessage);
                    }
                }
                if (i <= j)
                {
                    Swap(sequence, i, j);
                    ++i;
                    --j;
                }
            }
            if (i < rightIndex)
            {
                pending.emplace_back(i, rightIndex);
            }
            if (leftIndex < j)
            {
                rightIndex = j;
                continue;
            }
            if (pending.empty())
            {
                return sequence;
            }
            std::tie(leftIndex, rightIndex) = pending.back();
            pending.pop_back();
        }
    }

    static constexpr const char* ContradictionMessage = "the comparison contradicts itself";

private:
    template <class T> static void Swap(std::vector<T>& sequence, int firstIndex, int secondIndex)
    {
        Extensions::LinqExtensions::Swap(sequence, firstIndex, secondIndex);
    }
};
} // namespace Brannock::Engine::Utilities::Algorithms
