/*
 * Wraps the stage's grid, row and column layout groups as widgets whose settings scripts and
 * layout files can name. Enum settings pass through tables that translate between names and values
 * in both directions, while padding and child alignment share helpers that work on any layout
 * group. The grid always carries a size fitter of its own; the row and the column are one class,
 * told apart by an axis number that their constructors pass to Init. That number later decides
 * which component is looked up and which direction counts as the main one. Nothing is cached, so a
 * widget without its node reads defaults and ignores writes.
 */
#include "gui/widgets/UILayouts.h"

#include "gui/WidgetKind.h"
#include "gui/widgets/WidgetSettings.h"
#include "stage/canvas/ContentSizeFitter.h"
#include "stage/canvas/GridLayout.h"
#include "stage/canvas/HorizontalLayout.h"
#include "stage/canvas/VerticalLayout.h"
#include "stage/scene/SceneObject.h"

#include <array>
#include <cmath>
#include <utility>

namespace Brannock::LuaSystem::GUI
{
namespace
{
// Serves both directions: NameOf searches it by value and WithValueOf by name. A name changed here
// therefore changes what scripts read and what layouts may contain.
constexpr std::array<std::pair<std::string_view, Stage::TextAnchor>, 9> Alignments{{
    {"UpperLeft", Stage::TextAnchor::UpperLeft},
    {"UpperCenter", Stage::TextAnchor::UpperCenter},
    {"UpperRight", Stage::TextAnchor::UpperRight},
    {"MiddleLeft", Stage::TextAnchor::MiddleLeft},
    {"MiddleCenter", Stage::TextAnchor::MiddleCenter},
    {"MiddleRight", Stage::TextAnchor::MiddleRight},
    {"LowerLeft", Stage::TextAnchor::LowerLeft},
    {"LowerCenter", Stage::TextAnchor::LowerCenter},
    {"LowerRight", Stage::TextAnchor::LowerRight},
}};
// Only true corners are listed, so "MiddleCenter" is valid as an alignment but matches nothing
// here.
constexpr std::array<std::pair<std::string_view, Stage::GridLayout::Corner>, 4> Corners{{
    {"UpperLeft", Stage::GridLayout::Corner::UpperLeft},
    {"UpperRight", Stage::GridLayout::Corner::UpperRight},
    {"LowerLeft", Stage::GridLayout::Corner::LowerLeft},
    {"LowerRight", Stage::GridLayout::Corner::LowerRight},
}};
constexpr std::array<std::pair<std::string_view, Stage::GridLayout::Axis>, 2> Axes{{
    {"Horizontal", Stage::GridLayout::Axis::Horizontal},
    {"Vertical", Stage::GridLayout::Axis::Vertical},
}};
constexpr std::array<std::pair<std::string_view, Stage::GridLayout::ConstraintKind>, 3> Constraints{{
    {"Flexible", Stage::GridLayout::ConstraintKind::Flexible},
    {"FixedColumnCount", Stage::GridLayout::ConstraintKind::FixedColumnCount},
    {"FixedRowCount", Stage::GridLayout::ConstraintKind::FixedRowCount},
}};

// Returns the first name with this value, or an empty string when the table does not list it.
template <class E, std::size_t N>
std::string NameOf(const std::array<std::pair<std::string_view, E>, N>& names, E value)
{
    for (const auto& [name, each] : names)
    {
        if (each == value)
        {
            return std::string(name);
        }
    }
    return {};
}

// Calls `apply` with the value of the name, when the name is one of the list (compared exactly).
template <class E, std::size_t N, class F>
void WithValueOf(const std::array<std::pair<std::string_view, E>, N>& names, std::string_view name, F&& apply)
{
    // A name that is not found ends the loop without calling `apply`. Misspelt settings such as
    // "upperleft" therefore keep the old value and raise no error.
    for (const auto& [each, value] : names)
    {
        if (each == name)
        {
            apply(value);
            return;
        }
    }
}

// Drops the fraction toward zero instead of rounding: 2.9 gives 2 and -2.9 gives -2. The value
// must fit in an int.
int Cut(float value)
{
    return static_cast<int>(std::trunc(value));
}

// Accepts a null node, so callers can hand over NativeSceneNode() directly and test just the
// result.
Stage::ContentSizeFitter* FitterOf(const Stage::SceneObject* node)
{
    return node == nullptr ? nullptr : node->GetComponent<Stage::ContentSizeFitter>();
}
} // namespace

// The vector's order is top, right, bottom, left, as X, Y, Z, W. SetPadding and ReadPadding follow
// the same order. A missing group gives a default vector.
Math::Vector4 LayoutGroupSettings::Padding(const Stage::LayoutGroup* group)
{
    if (group == nullptr)
    {
        return {};
    }
    const Stage::RectOffset& padding = group->Padding();
    return Math::Vector4(static_cast<float>(padding.top), static_cast<float>(padding.right),
                         static_cast<float>(padding.bottom), static_cast<float>(padding.left));
}

void LayoutGroupSettings::SetPadding(Stage::LayoutGroup* group, const Math::Vector4& padding)
{
    if (group != nullptr)
    {
        // The offset takes its sides in another order than the vector, so the components are
        // rearranged: padding (1, 2, 3, 4) is passed as 4, 2, 1, 3, that is left, right, top,
        // bottom. Fractions are cut, so 7.8 is stored as 7 and reads back as 7.
        group->SetPadding(Stage::RectOffset(Cut(padding.W()), Cut(padding.Y()), Cut(padding.X()), Cut(padding.Z())));
    }
}

std::string LayoutGroupSettings::Alignment(const Stage::LayoutGroup* group)
{
    return group == nullptr ? std::string() : NameOf(Alignments, group->ChildAlignment());
}

// An unknown name leaves the alignment unchanged, as does a missing group.
void LayoutGroupSettings::SetAlignment(Stage::LayoutGroup* group, const std::string& name)
{
    if (group != nullptr)
    {
        WithValueOf(Alignments, name, [group](Stage::TextAnchor value) { group->SetChildAlignment(value); });
    }
}

// Turns layout text into a padding in the same top, right, bottom, left order. Fractions are
// dropped already here: the pieces "1.9", "2", "3", "4" give (1, 2, 3, 4).
Math::Vector4 LayoutGroupSettings::ReadPadding(std::string_view text)
{
    const std::vector<std::string> pieces = WidgetSettings::ReadList(text);
    // Fewer than four pieces is an error that carries the offending text, since the sides could
    // not be told apart. Pieces after the fourth are ignored.
    if (pieces.size() < 4)
    {
        throw LayoutParseError("\"" + std::string(text) + "\" has fewer than 4 parts");
    }
    return Math::Vector4(static_cast<float>(Cut(LayoutValues::ReadFloat(pieces[0]))),
                         static_cast<float>(Cut(LayoutValues::ReadFloat(pieces[1]))),
                         static_cast<float>(Cut(LayoutValues::ReadFloat(pieces[2]))),
                         static_cast<float>(Cut(LayoutValues::ReadFloat(pieces[3]))));
}

// The grid.
UIGridLayout::UIGridLayout()
{
    Init();
}

UIGridLayout::UIGridLayout(const std::string& uiName) : UIRectTransform(uiName)
{
    Init();
}

// The fitter is added together with the grid because AutoWidth and AutoHeight only look for one
// and never create it.
void UIGridLayout::Init()
{
    Stage::SceneObject& node = *NativeSceneNode();
    node.AddComponent<Stage::GridLayout>();
    node.AddComponent<Stage::ContentSizeFitter>();
}

// Fetched at each call, so the result is null once the node is gone and the accessors fall back to
// their defaults.
Stage::GridLayout* UIGridLayout::NativeLayoutGroup() const
{
    const Stage::SceneObject* node = NativeSceneNode();
    return node == nullptr ? nullptr : node->GetComponent<Stage::GridLayout>();
}

// Settings of the grid group; a widget whose node is gone reads defaults and ignores writes.
#define CLIENT_GRID_OR(fallback)                                                                                       \
    Stage::GridLayout* grid = NativeLayoutGroup();                                                                     \
    if (grid == nullptr)                                                                                               \
    {                                                                                                                  \
        return fallback;                                                                                               \
    }

Math::Vector4 UIGridLayout::Padding() const
{
    return LayoutGroupSettings::Padding(NativeLayoutGroup());
}
void UIGridLayout::SetPadding(const Math::Vector4& value)
{
    LayoutGroupSettings::SetPadding(NativeLayoutGroup(), value);
}
Math::Vector2 UIGridLayout::CellSize() const
{
    // The macro declares the local `grid` and returns its argument when there is none; `{}` stands
    // for a zero or empty value of the return type.
    CLIENT_GRID_OR({})
    return Math::Vector2::FromNative(grid->CellSize());
}
void UIGridLayout::SetCellSize(const Math::Vector2& value)
{
    CLIENT_GRID_OR()
    grid->SetCellSize(value.ToNative());
}
Math::Vector2 UIGridLayout::Space() const
{
    CLIENT_GRID_OR({})
    return Math::Vector2::FromNative(grid->Spacing());
}
void UIGridLayout::SetSpace(const Math::Vector2& value)
{
    CLIENT_GRID_OR()
    grid->SetSpacing(value.ToNative());
}
std::string UIGridLayout::Alignment() const
{
    return LayoutGroupSettings::Alignment(NativeLayoutGroup());
}
void UIGridLayout::SetAlignment(const std::string& name)
{
    LayoutGroupSettings::SetAlignment(NativeLayoutGroup(), name);
}
// Gives an empty string both when the grid is gone and when the corner is not in the table.
std::string UIGridLayout::StartCorner() const
{
    CLIENT_GRID_OR({})
    return NameOf(Corners, grid->StartCorner());
}
void UIGridLayout::SetStartCorner(const std::string& name)
{
    // `grid` is known to be non-null after this line, so the lambda below can use it without a
    // test. It is called at once, within WithValueOf, so the captured pointer does not outlive the
    // call.
    CLIENT_GRID_OR()
    WithValueOf(Corners, name, [grid](Stage::GridLayout::Corner value) { grid->SetStartCorner(value); });
}
std::string UIGridLayout::StartAxis() const
{
    CLIENT_GRID_OR({})
    return NameOf(Axes, grid->StartAxis());
}
void UIGridLayout::SetStartAxis(const std::string& name)
{
    CLIENT_GRID_OR()
    WithValueOf(Axes, name, [grid](Stage::GridLayout::Axis value) { grid->SetStartAxis(value); });
}
std::string UIGridLayout::Constraint() const
{
    CLIENT_GRID_OR({})
    return NameOf(Constraints, grid->Constraint());
}
// Sets only the kind of constraint; the number of columns or rows is a separate setting,
// FixedConstraint. A layout that wants three columns needs "FixedColumnCount" here and 3 there.
void UIGridLayout::SetConstraint(const std::string& name)
{
    CLIENT_GRID_OR()
    WithValueOf(Constraints, name, [grid](Stage::GridLayout::ConstraintKind value) { grid->SetConstraint(value); });
}
int UIGridLayout::FixedConstraint() const
{
    CLIENT_GRID_OR(0)
    return grid->ConstraintCount();
}
// The count is handed on unchanged, whatever constraint is selected at the time.
void UIGridLayout::SetFixedConstraint(int count)
{
    CLIENT_GRID_OR()
    grid->SetConstraintCount(count);
}
#undef CLIENT_GRID_OR

// True only for the preferred-size mode; any other fit mode reads as false.
bool UIGridLayout::AutoWidth() const
{
    const Stage::ContentSizeFitter* fitter = FitterOf(NativeSceneNode());
    return fitter != nullptr && fitter->HorizontalFit() == Stage::FitMode::PreferredSize;
}
void UIGridLayout::SetAutoWidth(bool value)
{
    if (Stage::ContentSizeFitter* fitter = FitterOf(NativeSceneNode()))
    {
        // Switching off writes Unconstrained, not the mode that was set before. The vertical fit
        // is untouched, so width and height can be fitted independently.
        fitter->SetHorizontalFit(value ? Stage::FitMode::PreferredSize : Stage::FitMode::Unconstrained);
    }
}
bool UIGridLayout::AutoHeight() const
{
    const Stage::ContentSizeFitter* fitter = FitterOf(NativeSceneNode());
    return fitter != nullptr && fitter->VerticalFit() == Stage::FitMode::PreferredSize;
}
void UIGridLayout::SetAutoHeight(bool value)
{
    if (Stage::ContentSizeFitter* fitter = FitterOf(NativeSceneNode()))
    {
        fitter->SetVerticalFit(value ? Stage::FitMode::PreferredSize : Stage::FitMode::Unconstrained);
    }
}

// Layout files give Space and CellSize through ReadIntPair, while scripts pass a vector directly
// and may use fractions. Padding is cut to whole numbers on both ways, by ReadPadding and by
// SetPadding.
void UIGridLayout::DeclareKind()
{
    using G = UIGridLayout;
    using V = LayoutValues;
    // In the order the clone writes them.
    WidgetKind<G>("UIGridLayout", "GridLayout", "GridLayout")
        .Property<&G::Padding, &G::SetPadding, &LayoutGroupSettings::ReadPadding>("Padding")
        .Property<&G::Space, &G::SetSpace, &WidgetSettings::ReadIntPair>("Space")
        .Property<&G::CellSize, &G::SetCellSize, &WidgetSettings::ReadIntPair>("CellSize")
        .Property<&G::Alignment, &G::SetAlignment, &V::ReadText>("Alignment")
        .Property<&G::StartCorner, &G::SetStartCorner, &V::ReadText>("StartCorner")
        .Property<&G::StartAxis, &G::SetStartAxis, &V::ReadText>("StartAxis")
        .Property<&G::Constraint, &G::SetConstraint, &V::ReadText>("Constraint")
        .Property<&G::FixedConstraint, &G::SetFixedConstraint, &V::ReadInt>("FixedConstraint")
        .Property<&G::AutoWidth, &G::SetAutoWidth, &V::ReadBool>("AutoWidth")
        .Property<&G::AutoHeight, &G::SetAutoHeight, &V::ReadBool>("AutoHeight")
        .Add();
}

// The row and the column.
void UIAxisLayout::Init(int axis)
{
    // Has to be stored before any other accessor runs, since NativeLayoutGroup() chooses the
    // component type by it. 0 is a row; the code treats every other value as a column.
    m_Axis = axis;
    Stage::AxisLayout* group = nullptr;
    if (axis == 0)
    {
        group = &NativeSceneNode()->AddComponent<Stage::HorizontalLayout>();
    }
    else
    {
        group = &NativeSceneNode()->AddComponent<Stage::VerticalLayout>();
    }
    // Children keep their own size along the main axis and are controlled and expanded across it.
    // For a row (axis 0), width control and expansion are off and height control and expansion are
    // on; a column is the reverse. ContentFreeSize therefore starts out false.
    const bool row = axis == 0;
    group->SetChildControlWidth(!row);
    group->SetChildForceExpandWidth(!row);
    group->SetChildControlHeight(row);
    group->SetChildForceExpandHeight(row);
    group->SetChildScaleWidth(false);
    group->SetChildScaleHeight(false);
}

// Asks for the exact component that Init added for this axis, so a wrong m_Axis would give null
// here and turn all the group settings into defaults.
Stage::AxisLayout* UIAxisLayout::NativeLayoutGroup() const
{
    const Stage::SceneObject* node = NativeSceneNode();
    if (node == nullptr)
    {
        return nullptr;
    }
    if (m_Axis == 0)
    {
        return node->GetComponent<Stage::HorizontalLayout>();
    }
    return node->GetComponent<Stage::VerticalLayout>();
}

Math::Vector4 UIAxisLayout::Padding() const
{
    return LayoutGroupSettings::Padding(NativeLayoutGroup());
}
void UIAxisLayout::SetPadding(const Math::Vector4& value)
{
    LayoutGroupSettings::SetPadding(NativeLayoutGroup(), value);
}
// Whole numbers only: a spacing of 4.7 set directly on the component reads as 4. SetSpace itself
// stores whole values.
int UIAxisLayout::Space() const
{
    const Stage::AxisLayout* group = NativeLayoutGroup();
    return group == nullptr ? 0 : Cut(group->Spacing());
}
void UIAxisLayout::SetSpace(int value)
{
    if (Stage::AxisLayout* group = NativeLayoutGroup())
    {
        group->SetSpacing(static_cast<float>(value));
    }
}
std::string UIAxisLayout::Alignment() const
{
    return LayoutGroupSettings::Alignment(NativeLayoutGroup());
}
void UIAxisLayout::SetAlignment(const std::string& name)
{
    LayoutGroupSettings::SetAlignment(NativeLayoutGroup(), name);
}
// False also when the group is gone, so it cannot be used to tell whether the widget is alive.
bool UIAxisLayout::Reverse() const
{
    const Stage::AxisLayout* group = NativeLayoutGroup();
    return group != nullptr && group->ReverseArrangement();
}
void UIAxisLayout::SetReverse(bool value)
{
    if (Stage::AxisLayout* group = NativeLayoutGroup())
    {
        group->SetReverseArrangement(value);
    }
}

bool UIAxisLayout::AutoSize() const
{
    return WidgetSettings::AutoSize(NativeSceneNode());
}
// True fits only the main axis, the width of a row or the height of a column. False makes the same
// call as SetAutoSizeBoth(false), so it is not limited to the main axis.
void UIAxisLayout::SetAutoSize(bool value)
{
    if (!value)
    {
        WidgetSettings::SetAutoSize(NativeSceneNode(), false);
    }
    else if (m_Axis == 0)
    {
        WidgetSettings::SetAutoWidth(NativeSceneNode(), true);
    }
    else
    {
        WidgetSettings::SetAutoHeight(NativeSceneNode(), true);
    }
}
// True only when both directions use the preferred size; fitting the main axis alone gives false.
// A missing fitter also gives false.
bool UIAxisLayout::AutoSizeBoth() const
{
    const Stage::ContentSizeFitter* fitter = FitterOf(NativeSceneNode());
    return fitter != nullptr && fitter->HorizontalFit() == Stage::FitMode::PreferredSize &&
           fitter->VerticalFit() == Stage::FitMode::PreferredSize;
}
void UIAxisLayout::SetAutoSizeBoth(bool value)
{
    WidgetSettings::SetAutoSize(NativeSceneNode(), value);
}

// Concerns the cross axis: height for a row, width for a column. It is true only when the group
// neither controls nor expands the children there, so one flag still on makes it false.
bool UIAxisLayout::ContentFreeSize() const
{
    const Stage::AxisLayout* group = NativeLayoutGroup();
    if (group == nullptr)
    {
        return false;
    }
    return m_Axis == 0 ? !group->ChildControlHeight() && !group->ChildForceExpandHeight()
                       : !group->ChildControlWidth() && !group->ChildForceExpandWidth();
}
void UIAxisLayout::SetContentFreeSize(bool value)
{
    Stage::AxisLayout* group = NativeLayoutGroup();
    if (group == nullptr)
    {
        return;
    }
    // Both flags of the cross axis change together, because the getter requires both. On a row,
    // true turns height control and height expansion off, and the children keep their own heights;
    // false restores the state Init set up. The main axis is not touched.
    if (m_Axis == 0)
    {
        group->SetChildControlHeight(!value);
        group->SetChildForceExpandHeight(!value);
    }
    else
    {
        group->SetChildControlWidth(!value);
        group->SetChildForceExpandWidth(!value);
    }
}

// Copies the fitting as one of three states. Both directions are tested first, because
// SetAutoSize(true) would fit only the main axis and the copy would lose the other one. Source and
// copy are expected to have the same axis, as they do when the clone calls this.
void UIAxisLayout::CopyFitter(const UIAxisLayout& src)
{
    if (src.AutoSizeBoth())
    {
        SetAutoSizeBoth(true);
    }
    else
    {
        SetAutoSize(src.AutoSize());
    }
}

namespace
{
// The script and layout accessors of a row or column kind, as members of the kind itself.
template <class T> struct AxisAccess
{
    // These wrappers are needed because a pointer to an inherited method, such as `&T::Padding`,
    // has the base class in its type, not T. Taking the widget as a `T&` argument gives each kind
    // accessors of its own type. A new setting of UIAxisLayout needs a pair here as well as an
    // entry in DeclareAxisKind.
    static Math::Vector4 Padding(const T& w) { return w.Padding(); }
    static void SetPadding(T& w, const Math::Vector4& v) { w.SetPadding(v); }
    static int Space(const T& w) { return w.Space(); }
    static void SetSpace(T& w, int v) { w.SetSpace(v); }
    static std::string Alignment(const T& w) { return w.Alignment(); }
    static void SetAlignment(T& w, const std::string& v) { w.SetAlignment(v); }
    static bool Reverse(const T& w) { return w.Reverse(); }
    static void SetReverse(T& w, bool v) { w.SetReverse(v); }
    static bool AutoSize(const T& w) { return w.AutoSize(); }
    static void SetAutoSize(T& w, bool v) { w.SetAutoSize(v); }
    static bool AutoSizeBoth(const T& w) { return w.AutoSizeBoth(); }
    static void SetAutoSizeBoth(T& w, bool v) { w.SetAutoSizeBoth(v); }
    static bool ContentFreeSize(const T& w) { return w.ContentFreeSize(); }
    static void SetContentFreeSize(T& w, bool v) { w.SetContentFreeSize(v); }
};
} // namespace

// Registers a row or a column with one shared list, so both kinds offer the same settings.
// `typeString` is used for two of the three names. The `.template` keyword is required because
// WidgetKind<T> depends on T, and without it the `<` would be parsed as less-than.
template <class T> void UIAxisLayout::DeclareAxisKind(const char* className, const char* typeString)
{
    using A = AxisAccess<T>;
    using V = LayoutValues;
    // In the order the clone writes them; the fitter state is copied as a whole (none, main axis or
    // both) before ContentFreeSize.
    WidgetKind<T>(className, typeString, typeString)
        .template Property<&A::Padding, &A::SetPadding, &LayoutGroupSettings::ReadPadding>("Padding")
        .template Property<&A::Space, &A::SetSpace, &V::ReadInt>("Space")
        .template Property<&A::Alignment, &A::SetAlignment, &V::ReadText>("Alignment")
        .template Property<&A::Reverse, &A::SetReverse, &V::ReadBool>("Reverse")
        .template ScriptProperty<&A::AutoSize, &A::SetAutoSize>("AutoSize")
        .template LayoutProperty<&A::SetAutoSize, &V::ReadBool>("AutoSize")
        .template ScriptProperty<&A::AutoSizeBoth, &A::SetAutoSizeBoth>("AutoSizeBoth")
        .template LayoutProperty<&A::SetAutoSizeBoth, &V::ReadBool>("AutoSizeBoth")
        .template ScriptProperty<&A::ContentFreeSize, &A::SetContentFreeSize>("ContentFreeSize")
        .template LayoutProperty<&A::SetContentFreeSize, &V::ReadBool>("ContentFreeSize")
        .AfterCopy(
            [](T& clone, const T& src)
            {
                // The fitting and ContentFreeSize are declared as separate script and layout
                // entries, which the clone does not copy, so both are carried over by hand. Going
                // through CopyFitter avoids writing AutoSize and AutoSizeBoth one after the other,
                // where a false for the second would cancel a true for the first.
                clone.CopyFitter(src);
                clone.SetContentFreeSize(src.ContentFreeSize());
            })
        .Add();
}

// The axis is fixed at construction, and both constructors must pass the same number; otherwise
// widgets of one kind would differ in direction.
UIHorizontalLayout::UIHorizontalLayout()
{
    Init(0);
}
UIHorizontalLayout::UIHorizontalLayout(const std::string& uiName) : UIAxisLayout(uiName)
{
    Init(0);
}
// Instantiates the shared declaration for the row. The second string serves as the type string.
void UIHorizontalLayout::DeclareKind()
{
    DeclareAxisKind<UIHorizontalLayout>("UIHorizontalLayout", "HorizontalLayout");
}

UIVerticalLayout::UIVerticalLayout()
{
    // 1 makes Init take its column branch and add a vertical group.
    Init(1);
}
UIVerticalLayout::UIVerticalLayout(const std::string& uiName) : UIAxisLayout(uiName)
{
    Init(1);
}
// Must name the same class in the template argument and in the first string, since the accessors
// are generated from the former.
void UIVerticalLayout::DeclareKind()
{
    DeclareAxisKind<UIVerticalLayout>("UIVerticalLayout", "VerticalLayout");
}
} // namespace Brannock::LuaSystem::GUI
