#pragma once

#include "foundation/math/Vector2.h"
#include "foundation/math/Vector4.h"
#include "gui/UIRectTransform.h"

#include <string>

namespace Stage
{
class AxisLayout;
class GridLayout;
class LayoutGroup;
} // namespace Stage

namespace Brannock::LuaSystem::GUI
{
// The settings the three layout containers share: padding as (top, right, bottom, left), cut toward zero,
// and the child alignment by name.
struct LayoutGroupSettings
{
    [[nodiscard]] static Math::Vector4 Padding(const Stage::LayoutGroup* group);
    static void SetPadding(Stage::LayoutGroup* group, const Math::Vector4& padding);
    [[nodiscard]] static std::string Alignment(const Stage::LayoutGroup* group);
    // A text that names no alignment changes nothing.
    static void SetAlignment(Stage::LayoutGroup* group, const std::string& name);
    // A layout "top, right, bottom, left" of four numbers, each cut toward zero; fewer pieces fail.
    [[nodiscard]] static Math::Vector4 ReadPadding(std::string_view text);
};

// Children in a grid of equal cells; the widget's own size may follow the grid's preferred size.
class UIGridLayout : public UIRectTransform
{
public:
    UIGridLayout();
    explicit UIGridLayout(const std::string& uiName);

    [[nodiscard]] Stage::GridLayout* NativeLayoutGroup() const;

    [[nodiscard]] Math::Vector4 Padding() const;
    void SetPadding(const Math::Vector4& value);
    [[nodiscard]] Math::Vector2 CellSize() const;
    void SetCellSize(const Math::Vector2& value);
    [[nodiscard]] Math::Vector2 Space() const;
    void SetSpace(const Math::Vector2& value);
    [[nodiscard]] std::string Alignment() const;
    void SetAlignment(const std::string& name);
    [[nodiscard]] std::string StartCorner() const;
    void SetStartCorner(const std::string& name);
    [[nodiscard]] std::string StartAxis() const;
    void SetStartAxis(const std::string& name);
    [[nodiscard]] std::string Constraint() const;
    void SetConstraint(const std::string& name);
    [[nodiscard]] int FixedConstraint() const;
    void SetFixedConstraint(int count);
    [[nodiscard]] bool AutoWidth() const;
    void SetAutoWidth(bool value);
    [[nodiscard]] bool AutoHeight() const;
    void SetAutoHeight(bool value);

    static void DeclareKind();

private:
    void Init();
};

// Children in one row (axis 0) or one column (axis 1). The cross axis stretches the children unless
// `ContentFreeSize`; `AutoSize` makes the widget's main-axis size follow its preferred size and
// `AutoSizeBoth` both, on the one size fitter of the node (the last write wins).
class UIAxisLayout : public UIRectTransform
{
public:
    [[nodiscard]] Stage::AxisLayout* NativeLayoutGroup() const;

    [[nodiscard]] Math::Vector4 Padding() const;
    void SetPadding(const Math::Vector4& value);
    [[nodiscard]] int Space() const;
    void SetSpace(int value);
    [[nodiscard]] std::string Alignment() const;
    void SetAlignment(const std::string& name);
    [[nodiscard]] bool Reverse() const;
    void SetReverse(bool value);
    [[nodiscard]] bool AutoSize() const;
    void SetAutoSize(bool value);
    [[nodiscard]] bool AutoSizeBoth() const;
    void SetAutoSizeBoth(bool value);
    [[nodiscard]] bool ContentFreeSize() const;
    void SetContentFreeSize(bool value);

protected:
    UIAxisLayout() = default;
    explicit UIAxisLayout(const std::string& uiName) : UIRectTransform(uiName) {}
    // Adds the group: the main axis neither controlled nor expanded, the cross axis both.
    void Init(int axis);
    // The copy's fitter state: none, the main axis or both, as the source's.
    void CopyFitter(const UIAxisLayout& src);

    template <class T> static void DeclareAxisKind(const char* className, const char* typeString);

private:
    int m_Axis = 0;
};

class UIHorizontalLayout : public UIAxisLayout
{
public:
    UIHorizontalLayout();
    explicit UIHorizontalLayout(const std::string& uiName);
    static void DeclareKind();
};

class UIVerticalLayout : public UIAxisLayout
{
public:
    UIVerticalLayout();
    explicit UIVerticalLayout(const std::string& uiName);
    static void DeclareKind();
};
} // namespace Brannock::LuaSystem::GUI
