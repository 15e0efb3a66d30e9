#pragma once

#include "stage/canvas/LayoutGroup.h"

namespace Stage
{
// Cells of `CellSize` with `Spacing`, filled from `StartCorner` along `StartAxis`; the block of cells
// is placed by the child alignment. Children are sized to the cell.
class GridLayout : public LayoutGroup
{
public:
    enum class Corner
    {
        UpperLeft,
        UpperRight,
        LowerLeft,
        LowerRight,
    };
    enum class Axis
    {
        Horizontal,
        Vertical,
    };
    enum class ConstraintKind
    {
        Flexible,
        FixedColumnCount,
        FixedRowCount,
    };

    Vector2 CellSize() const { return m_CellSize; }
    void SetCellSize(Vector2 size);
    Vector2 Spacing() const { return m_Spacing; }
    void SetSpacing(Vector2 spacing);
    Corner StartCorner() const { return m_StartCorner; }
    void SetStartCorner(Corner corner);
    Axis StartAxis() const { return m_StartAxis; }
    void SetStartAxis(Axis axis);
    ConstraintKind Constraint() const { return m_Constraint; }
    void SetConstraint(ConstraintKind constraint);
    int ConstraintCount() const { return m_ConstraintCount; }
    void SetConstraintCount(int count);

    // Columns and rows for `count` children at the current size.
    void CellCounts(int count, int& columns, int& rows) const;

    std::pair<float, float> LayoutSize(int axis, const std::vector<RectTransform*>& children,
                                       const std::vector<std::pair<float, float>>& childSizes) const override;
    void Arrange(int axis, const std::vector<RectTransform*>& children,
                 const std::vector<std::pair<float, float>>& childSizes) override;

    void Deserialize(const FieldReader& reader);
    void CloneFrom(const GridLayout& original, CloneContext& context);

private:
    Vector2 m_CellSize{100.0f, 100.0f};
    Vector2 m_Spacing;
    Corner m_StartCorner = Corner::UpperLeft;
    Axis m_StartAxis = Axis::Horizontal;
    ConstraintKind m_Constraint = ConstraintKind::Flexible;
    int m_ConstraintCount = 2;
};
} // namespace Stage
