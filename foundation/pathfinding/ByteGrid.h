#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <stdexcept>
#include <vector>

namespace Brannock::Engine::Utilities::Algorithms
{

// A grid of one byte per cell, addressed [x, y]: x along the first dimension (width), y along the
// second (height). Cells are stored row after row (index y * width + x), the order the path finder
// numbers its cells in.
class ByteGrid
{
public:
    ByteGrid() = default;
    ByteGrid(int width, int height, std::uint8_t fill = 0)
        : m_Width(Checked(width)), m_Height(Checked(height)),
          m_Cells(static_cast<std::size_t>(m_Width) * static_cast<std::size_t>(m_Height), fill)
    {
    }

    int Width() const { return m_Width; }
    int Height() const { return m_Height; }
    bool Contains(int x, int y) const { return x >= 0 && y >= 0 && x < m_Width && y < m_Height; }

    std::uint8_t At(int x, int y) const { return m_Cells[Index(x, y)]; }
    void Set(int x, int y, std::uint8_t value) { m_Cells[Index(x, y)] = value; }

    std::span<const std::uint8_t> Cells() const { return m_Cells; }
    std::span<std::uint8_t> Cells() { return m_Cells; }

private:
    static int Checked(int size)
    {
        if (size < 0)
        {
            throw std::invalid_argument("Grid size must not be negative");
        }
        return size;
    }
    std::size_t Index(int x, int y) const
    {
        if (!Contains(x, y))
        {
            throw std::out_of_range("Grid cell outside the grid");
        }
        return static_cast<std::size_t>(y) * static_cast<std::size_t>(m_Width) + static_cast<std::size_t>(x);
    }

    int m_Width = 0;
    int m_Height = 0;
    std::vector<std::uint8_t> m_Cells;
};

} // namespace Brannock::Engine::Utilities::Algorithms
