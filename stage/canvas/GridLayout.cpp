/*
 * Lays children out in a grid of equal cells. LayoutSize reports how much room the grid wants,
 * Arrange places the children one axis at a time, and both take their rows from CellCounts, which
 * may read the rect's current width. The width must therefore be settled before the vertical axis
 * is handled. The setters report each change through SettingChanged.
 */
#include "stage/canvas/GridLayout.h"

#include "stage/math/Mathf.h"
#include "stage/scene/FieldReader.h"

#include <algorithm>
#include <cmath>

namespace Stage
{
namespace
{
// Rounds up for positive values: 7 children in lines of 3 give (7 + 2) / 3 = 3 lines. A divisor of
// zero or less returns `a` instead of dividing.
int CeilDiv(int a, int b)
{
    return b <= 0 ? a : (a + b - 1) / b;
}

// How many cells of `cell` with `spacing` fit in `inner` (at least 1).
int Fitting(float inner, float cell, float spacing)
{
    const float pitch = cell + spacing;
    if (pitch <= 0.0f)
    {
        return 1;
    }
    // Since n cells need only n - 1 gaps, adding one spacing makes the total n times the pitch. An
    // inner size of 320 with cells of 100 and spacing 10 gives 330 / 110 = 3. The small addition
    // keeps rounding from losing a cell that fits exactly.
    return std::max(1, static_cast<int>(std::floor((inner + spacing + 0.001f) / pitch)));
}
} // namespace

void GridLayout::SetCellSize(Vector2 size)
{
    m_CellSize = size;
    SettingChanged();
}

void GridLayout::SetSpacing(Vector2 spacing)
{
    m_Spacing = spacing;
    SettingChanged();
}

void GridLayout::SetStartCorner(Corner corner)
{
    m_StartCorner = corner;
    SettingChanged();
}

void GridLayout::SetStartAxis(Axis axis)
{
    m_StartAxis = axis;
    SettingChanged();
}

void GridLayout::SetConstraint(ConstraintKind constraint)
{
    m_Constraint = constraint;
    SettingChanged();
}

void GridLayout::SetConstraintCount(int count)
{
    // At least 1, because the count is used as a divisor and as a number of lines.
    m_ConstraintCount = std::max(1, count);
    SettingChanged();
}

// A fixed count settles one direction and the children fill the other. Without one, the start axis
// takes as many cells as fit in the rect and the other direction follows.
void GridLayout::CellCounts(int count, int& columns, int& rows) const
{
    const Vector2 size = GetRectTransform().Size();
    const float innerWidth = size.x - static_cast<float>(Padding().Horizontal());
    const float innerHeight = size.y - static_cast<float>(Padding().Vertical());
    if (m_Constraint == ConstraintKind::FixedColumnCount)
    {
        columns = m_ConstraintCount;
        rows = CeilDiv(count, columns);
    }
    else if (m_Constraint == ConstraintKind::FixedRowCount)
    {
        rows = m_ConstraintCount;
        columns = CeilDiv(count, rows);
    }
    else if (m_StartAxis == Axis::Horizontal)
    {
        columns = Fitting(innerWidth, m_CellSize.x, m_Spacing.x);
        rows = CeilDiv(count, columns);
    }
    else
    {
        rows = Fitting(innerHeight, m_CellSize.y, m_Spacing.y);
        columns = CeilDiv(count, rows);
    }
    // With no children the rounded-up division gives 0, which is raised to 1 here.
    columns = std::max(1, columns);
    rows = std::max(1, rows);
}

// Returns the minimum and the preferred size. Child sizes play no part, as the cell size is
// imposed on every child.
std::pair<float, float> GridLayout::LayoutSize(int axis, const std::vector<RectTransform*>& children,
                                               const std::vector<std::pair<float, float>>& childSizes) const
{
    (void)childSizes;
    const int n = static_cast<int>(children.size());
    int lines = 1;
    if (axis == 0)
    {
        if (m_Constraint == ConstraintKind::FixedColumnCount)
        {
            lines = m_ConstraintCount;
        }
        else if (m_Constraint == ConstraintKind::FixedRowCount)
        {
            lines = CeilDiv(n, m_ConstraintCount);
        }
        else
        {
            // The width is still to be decided at this point, so a roughly square grid is assumed:
            // 10 children ask for 4 columns.
            lines = static_cast<int>(std::ceil(std::sqrt(static_cast<double>(n))));
        }
    }
    else
    {
        int columns = 1;
        int rows = 1;
        CellCounts(n, columns, rows);
        lines = rows;
    }
    lines = std::max(1, lines);
    const float padding = static_cast<float>(axis == 0 ? Padding().Horizontal() : Padding().Vertical());
    // With 3 lines, cells of 100, spacing 10 and padding 20 in total, this is 20 + 300 + 20 = 340.
    // The minimum is one cell plus padding, here 120.
    const float preferred =
        padding + static_cast<float>(lines) * m_CellSize[axis] + static_cast<float>(lines - 1) * m_Spacing[axis];
    return {padding + m_CellSize[axis], preferred};
}

void GridLayout::Arrange(int axis, const std::vector<RectTransform*>& children,
                         const std::vector<std::pair<float, float>>& childSizes)
{
    (void)childSizes;
    const int n = static_cast<int>(children.size());
    if (n == 0)
    {
        // Besides saving work, this keeps n at 1 or more, so the upper bounds given to std::clamp
        // below do not fall under its lower bound.
        return;
    }
    int columns = 1;
    int rows = 1;
    CellCounts(n, columns, rows);
    int usedColumns = 1;
    int usedRows = 1;
    if (m_StartAxis == Axis::Horizontal)
    {
        // Only occupied lines count, so the alignment works on the cells in use: 2 children in a
        // grid 5 columns wide use 2 columns and 1 row.
        usedColumns = std::clamp(columns, 1, n);
        usedRows = std::clamp(rows, 1, CeilDiv(n, columns));
    }
    else
    {
        usedRows = std::clamp(rows, 1, n);
        usedColumns = std::clamp(columns, 1, CeilDiv(n, rows));
    }
    // The corner's number holds two choices: odd values fill from the far side horizontally,
    // values 2 and 3 fill from the far side vertically.
    const int cornerX = static_cast<int>(m_StartCorner) % 2;
    const int cornerY = static_cast<int>(m_StartCorner) / 2;
    const Vector2 size = GetRectTransform().Size();
    const int used = axis == 0 ? usedColumns : usedRows;
    const float required = static_cast<float>(used) * m_CellSize[axis] + static_cast<float>(used - 1) * m_Spacing[axis];
    const float inner = size[axis] - static_cast<float>(axis == 0 ? Padding().Horizontal() : Padding().Vertical());
    // The alignment fraction puts its share of the leftover space before the grid. If the grid is
    // larger than the inner size, the leftover is negative and the grid can start ahead of the
    // padding edge.
    const float start =
        static_cast<float>(axis == 0 ? Padding().left : Padding().top) + (inner - required) * AlignmentFraction(axis);
    for (int i = 0; i < n; ++i)
    {
        int column = 0;
        int row = 0;
        if (m_StartAxis == Axis::Horizontal)
        {
            // With 3 used columns, child 3 lands in column 0 of row 1. Mirrored horizontally it
            // moves to column 3 - 1 - 0 = 2.
            column = i % usedColumns;
            row = i / usedColumns;
        }
        else
        {
            row = i % usedRows;
            column = i / usedRows;
        }
        if (cornerX == 1)
        {
            column = usedColumns - 1 - column;
        }
        if (cornerY == 1)
        {
            row = usedRows - 1 - row;
        }
        const int index = axis == 0 ? column : row;
        const float offset = start + static_cast<float>(index) * (m_CellSize[axis] + m_Spacing[axis]);
        PlaceChild(*children[static_cast<std::size_t>(i)], axis, offset, m_CellSize[axis], true, 1.0f);
    }
}

void GridLayout::Deserialize(const FieldReader& reader)
{
    ReadGroupFields(reader);
    reader.ReadInto(reader.Vector2Field("cellSize"), m_CellSize);
    reader.ReadInto(reader.Vector2Field("spacing"), m_Spacing);
    if (auto corner = reader.Int("startCorner"))
    {
        m_StartCorner = static_cast<Corner>(Mathf::Clamp(*corner, 0, 3));
    }
    if (auto axis = reader.Int("startAxis"))
    {
        // Any number other than 0 selects the vertical axis.
        m_StartAxis = *axis == 0 ? Axis::Horizontal : Axis::Vertical;
    }
    if (auto constraint = reader.Int("constraint"))
    {
        m_Constraint = static_cast<ConstraintKind>(Mathf::Clamp(*constraint, 0, 2));
    }
    if (auto count = reader.Int("constraintCount"))
    {
        // Applies the same lower limit as the setter, so loaded data cannot bring in a zero
        // divisor.
        m_ConstraintCount = std::max(1, *count);
    }
}

void GridLayout::CloneFrom(const GridLayout& original, CloneContext& context)
{
    (void)context;
    CopyGroupFields(original);
    m_CellSize = original.m_CellSize;
    m_Spacing = original.m_Spacing;
    m_StartCorner = original.m_StartCorner;
    m_StartAxis = original.m_StartAxis;
    m_Constraint = original.m_Constraint;
    m_ConstraintCount = original.m_ConstraintCount;
}
} // namespace Stage
