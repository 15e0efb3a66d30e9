#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <span>
#include <type_traits>
#include <vector>

namespace Brannock::Engine::Utilities::Extensions
{
// A two-dimensional grid of a plain fixed-size value, stored row by row (the last index fastest:
// [x, y] with every y of x = 0 first).
template <class T> struct Grid2D
{
    static_assert(std::is_trivially_copyable_v<T>);
    int Width = 0;  // dimension 0
    int Height = 0; // dimension 1
    std::vector<T> Cells;

    Grid2D() = default;
    Grid2D(int width, int height) : Width(width), Height(height), Cells(static_cast<std::size_t>(width * height)) {}
    T& At(int x, int y) { return Cells[static_cast<std::size_t>(x * Height + y)]; }
    const T& At(int x, int y) const { return Cells[static_cast<std::size_t>(x * Height + y)]; }
};

// Grids to and from raw bytes.
class ByteArrayExtensions
{
public:
    // The grid's storage as it lies.
    template <class T> static std::vector<std::uint8_t> ToBytes(const Grid2D<T>& array)
    {
        std::vector<std::uint8_t> out(array.Cells.size() * sizeof(T));
        if (!out.empty())
        {
            std::memcpy(out.data(), array.Cells.data(), out.size());
        }
        return out;
    }

    // Copies the buffer into the start of the grid's storage. Bytes past the grid are ignored; a buffer
    // shorter than the grid fills only its leading part, keeps the rest and logs a warning.
    template <class T> static Grid2D<T>& FromBytes(Grid2D<T>& array, std::span<const std::uint8_t> buffer)
    {
        const std::size_t size = array.Cells.size() * sizeof(T);
        const std::size_t count = std::min(size, buffer.size());
        if (count > 0)
        {
            std::memcpy(reinterpret_cast<std::uint8_t*>(array.Cells.data()), buffer.data(), count);
        }
        if (buffer.size() < size)
        {
            WarnShortBuffer(buffer.size(), size);
        }
        return array;
    }

private:
    static void WarnShortBuffer(std::size_t have, std::size_t need);
};
} // namespace Brannock::Engine::Utilities::Extensions
