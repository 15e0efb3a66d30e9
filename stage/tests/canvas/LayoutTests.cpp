/*
 * Checks the numbers that the grid, vertical and horizontal layouts and the content size fitter
 * write into their child rects. Each test builds a small tree, sets the layout's options, runs a
 * pass and compares positions and sizes. A pass comes from a frame step, from
 * CanvasLayout::UpdateAll or from an immediate rebuild, and until then rects keep their old
 * values. Expected child positions are measured from the group's upper left corner to the child's
 * centre, so y is negative going down.
 */
#include "CanvasTestSupport.h"

#include "stage/canvas/CanvasLayout.h"
#include "stage/canvas/ContentSizeFitter.h"
#include "stage/canvas/GridLayout.h"
#include "stage/canvas/HorizontalLayout.h"
#include "stage/canvas/RichText.h"
#include "stage/canvas/VerticalLayout.h"

#include <gtest/gtest.h>

namespace Stage
{
namespace
{
using Testing::CanvasFixture;

void ExpectNear(Vector2 actual, Vector2 expected, const std::string& what)
{
    EXPECT_NEAR(actual.x, expected.x, 1e-3f) << what;
    EXPECT_NEAR(actual.y, expected.y, 1e-3f) << what;
}

class LayoutTest : public CanvasFixture
{
};

TEST_F(LayoutTest, GridPlacesFiveCellsWithPaddingAndSpacing)
{
    struct Case
    {
        const char* Name;
        GridLayout::ConstraintKind Constraint;
        GridLayout::Axis StartAxis;
        GridLayout::Corner Corner;
        TextAnchor Alignment;
        // Anchored positions in the order the cells are created, which need not be the order from
        // left to right.
        std::vector<Vector2> Expected;
    };
    // Cells step by 100 + 5 across and 50 + 8 down, and the first centre is (10 + 50, -(20 + 25))
    // = (60, -45). The inner width of 380 holds three columns, which need 310, but not four, which
    // need 415. The two-column block is 205 wide, so centring adds (380 - 205) / 2 = 87.5 and the
    // first x is 147.5. With two rows, five cells need three columns, and filling starts down the
    // right one at x 270.
    const std::vector<Case> cases = {
        {"flexible: three columns fit",
         GridLayout::ConstraintKind::Flexible,
         GridLayout::Axis::Horizontal,
         GridLayout::Corner::UpperLeft,
         TextAnchor::UpperLeft,
         {{60, -45}, {165, -45}, {270, -45}, {60, -103}, {165, -103}}},
        {"two fixed columns, centred block",
         GridLayout::ConstraintKind::FixedColumnCount,
         GridLayout::Axis::Horizontal,
         GridLayout::Corner::UpperLeft,
         TextAnchor::UpperCenter,
         {{147.5f, -45}, {252.5f, -45}, {147.5f, -103}, {252.5f, -103}, {147.5f, -161}}},
        {"two fixed rows, vertical from the upper right",
         GridLayout::ConstraintKind::FixedRowCount,
         GridLayout::Axis::Vertical,
         GridLayout::Corner::UpperRight,
         TextAnchor::UpperLeft,
         {{270, -45}, {270, -103}, {165, -45}, {165, -103}, {60, -45}}},
    };
    for (const Case& c : cases)
    {
        SceneObject& canvas = MakeCanvas();
        SceneObject& gridObject = MakeRect(canvas, "Grid", {0, 0}, {400, 300});
        GridLayout& grid = gridObject.AddComponent<GridLayout>();
        grid.SetPadding(RectOffset(10, 10, 20, 0));
        grid.SetCellSize({100, 50});
        grid.SetSpacing({5, 8});
        grid.SetConstraint(c.Constraint);
        grid.SetStartAxis(c.StartAxis);
        grid.SetStartCorner(c.Corner);
        grid.SetChildAlignment(c.Alignment);
        std::vector<RectTransform*> cells;
        for (int i = 0; i < 5; ++i)
        {
            // Cells start at 10 x 10, so the size check below proves that the grid sets the size
            // itself.
            cells.push_back(&RectOf(MakeRect(gridObject, "Cell" + std::to_string(i), {0, 0}, {10, 10})));
        }
        Step();
        for (std::size_t i = 0; i < cells.size(); ++i)
        {
            ExpectNear(cells[i]->AnchoredPosition(), c.Expected[i], std::string(c.Name) + " cell " + std::to_string(i));
            ExpectNear(cells[i]->Size(), {100, 50}, std::string(c.Name) + " size");
        }
        // Removes the whole tree so that the next case starts with a single canvas again.
        DestroyImmediate(canvas);
    }
}

TEST_F(LayoutTest, VerticalGroupControlAndExpandTable)
{
    struct Case
    {
        const char* Name;
        bool ControlWidth, ControlHeight, ExpandWidth, ExpandHeight, Reverse;
        TextAnchor Alignment;
        // A and C (B is inactive): anchored positions and sizes.
        Vector2 PositionA, SizeA, PositionC, SizeC;
    };
    // The inner area is 180 x 380. With own sizes, A's centre is at (10 + 25, -(10 + 15)) and C's
    // at (10 + 40, -(10 + 30 + 5 + 20)). Reversed, C comes first at y -30 and A follows at -(10 +
    // 40 + 5 + 15) = -70. Centred, the block of 30 + 5 + 40 = 75 starts at 10 + (380 - 75) / 2 =
    // 162.5, which puts A at -177.5.
    const Case cases[] = {
        {"own sizes",
         false,
         false,
         false,
         false,
         false,
         TextAnchor::UpperLeft,
         {35, -25},
         {50, 30},
         {50, -65},
         {80, 40}},
        {"width controlled and expanded",
         true,
         false,
         true,
         false,
         false,
         TextAnchor::UpperLeft,
         {100, -25},
         {180, 30},
         {100, -65},
         {180, 40}},
        {"height controlled and expanded",
         false,
         true,
         false,
         true,
         false,
         TextAnchor::UpperLeft,
         {35, -103.75f},
         {50, 187.5f},
         {50, -296.25f},
         {80, 187.5f}},
        {"expanded slots, own heights",
         false,
         false,
         false,
         true,
         false,
         TextAnchor::UpperLeft,
         {35, -25},
         {50, 30},
         {50, -217.5f},
         {80, 40}},
        {"middle centre block",
         false,
         false,
         false,
         false,
         false,
         TextAnchor::MiddleCenter,
         {100, -177.5f},
         {50, 30},
         {100, -217.5f},
         {80, 40}},
        {"reversed", false, false, false, false, true, TextAnchor::UpperLeft, {35, -70}, {50, 30}, {50, -30}, {80, 40}},
    };
    for (const Case& c : cases)
    {
        SceneObject& canvas = MakeCanvas();
        SceneObject& groupObject = MakeRect(canvas, "Group", {0, 0}, {200, 400});
        VerticalLayout& group = groupObject.AddComponent<VerticalLayout>();
        group.SetPadding(RectOffset(10, 10, 10, 10));
        group.SetSpacing(5);
        group.SetChildControlWidth(c.ControlWidth);
        // Control decides whether the group writes the child's height, and expand decides whether
        // spare height is shared out. With both on, each child gets (380 - 5) / 2 = 187.5. With
        // expand alone, the spare 380 - 75 = 305 is halved, so A's slot is 30 + 152.5 = 182.5. A
        // keeps its 30 at the top of that slot, and C's centre falls at -(10 + 182.5 + 5 + 20) =
        // -217.5.
        group.SetChildControlHeight(c.ControlHeight);
        group.SetChildForceExpandWidth(c.ExpandWidth);
        group.SetChildForceExpandHeight(c.ExpandHeight);
        group.SetReverseArrangement(c.Reverse);
        group.SetChildAlignment(c.Alignment);
        RectTransform& a = RectOf(MakeRect(groupObject, "A", {0, 0}, {50, 30}));
        SceneObject& b = MakeRect(groupObject, "B", {0, 0}, {70, 70});
        RectTransform& rectC = RectOf(MakeRect(groupObject, "C", {0, 0}, {80, 40}));
        Step();
        // B takes part in the first pass and is switched off after it, so the second pass has to
        // close the gap. If B still counted, C would sit at y -140 in the first case instead of
        // -65.
        b.SetActive(false);
        Step();
        ExpectNear(a.AnchoredPosition(), c.PositionA, std::string(c.Name) + " A position");
        ExpectNear(a.Size(), c.SizeA, std::string(c.Name) + " A size");
        ExpectNear(rectC.AnchoredPosition(), c.PositionC, std::string(c.Name) + " C position");
        ExpectNear(rectC.Size(), c.SizeC, std::string(c.Name) + " C size");
        DestroyImmediate(canvas);
    }
}

TEST_F(LayoutTest, HorizontalGroupOfTextsWithAFitter)
{
    SceneObject& canvas = MakeCanvas();
    SceneObject& groupObject = MakeRect(canvas, "Row", {0, 0}, {400, 100});
    HorizontalLayout& group = groupObject.AddComponent<HorizontalLayout>();
    group.SetPadding(RectOffset(10, 10, 10, 10));
    group.SetSpacing(5);
    group.SetChildControlWidth(true);
    group.SetChildForceExpandWidth(false);
    group.SetChildControlHeight(false);
    group.SetChildForceExpandHeight(false);
    // Text here measures 10 units per character at font size 20, so "abcd" prefers a width of 40.
    // The starting width of 10 must be replaced by the group.
    auto makeText = [&](const char* name, const char* text)
    {
        SceneObject& object = MakeRect(groupObject, name, {0, 0}, {10, 30});
        RichText& label = object.AddComponent<RichText>();
        label.SetFontSize(20);
        label.SetText(text);
        return &RectOf(object);
    };
    RectTransform* first = makeText("First", "abcd");
    SceneObject& hidden = MakeRect(groupObject, "Hidden", {0, 0}, {500, 30});
    // An inactive child adds neither its 500 nor a spacing to the row.
    hidden.SetActive(false);
    RectTransform* second = makeText("Second", "ab");
    // The group reports a preferred width of 10 + 40 + 5 + 20 + 10 = 85 and the fitter shrinks the
    // row from 400 to it. Height is not fitted and stays 100.
    groupObject.AddComponent<ContentSizeFitter>().SetHorizontalFit(FitMode::PreferredSize);
    Step();
    ExpectNear(first->AnchoredPosition(), {30, -25}, "first");
    ExpectNear(first->Size(), {40, 30}, "first size: its preferred width");
    ExpectNear(second->AnchoredPosition(), {65, -25}, "second, after the spacing");
    ExpectNear(second->Size(), {20, 30}, "second size");
    ExpectNear(RectOf(groupObject).Size(), {85, 100}, "the fitter takes the group's preferred width");

    // A new child takes space only from the next pass, or at once through the immediate rebuild.
    makeText("Third", "abc");
    EXPECT_NEAR(RectOf(groupObject).Size().x, 85.0f, 1e-3f) << "before the pass";
    // The third text adds one spacing and 30 units: 85 + 5 + 30 = 120.
    CanvasLayout::RebuildNow(RectOf(groupObject));
    EXPECT_NEAR(RectOf(groupObject).Size().x, 120.0f, 1e-3f) << "after the immediate rebuild";
}

TEST_F(LayoutTest, ContentSizeFitterOnARichText)
{
    SceneObject& canvas = MakeCanvas();
    SceneObject& object = MakeRect(canvas, "Bubble", {0, 0}, {100, 10});
    RichText& text = object.AddComponent<RichText>();
    text.SetFontSize(20);
    // A line of 100 units holds ten characters of 10 units. "aaaa bbbb" takes 90, so "cccc" wraps
    // to a second line, and the longer text below needs a third.
    text.SetText("aaaa bbbb cccc");
    object.AddComponent<ContentSizeFitter>().SetVerticalFit(FitMode::PreferredSize);
    EXPECT_NEAR(RectOf(object).Size().y, 10.0f, 1e-3f) << "no pass yet";
    Step();
    EXPECT_NEAR(RectOf(object).Size().y, 48.0f, 1e-3f) << "two lines of 24";

    text.SetText("aaaa bbbb cccc dddd eeee");
    EXPECT_NEAR(RectOf(object).Size().y, 48.0f, 1e-3f) << "reads before the pass give the old value";
    Step();
    EXPECT_NEAR(RectOf(object).Size().y, 72.0f, 1e-3f);

    // Fitting both ways: one line as wide as the text.
    object.GetComponent<ContentSizeFitter>()->SetHorizontalFit(FitMode::PreferredSize);
    // Runs the pass without stepping a frame. All 24 characters now fit on one line of 240, so the
    // height drops back to 24.
    CanvasLayout::UpdateAll();
    ExpectNear(RectOf(object).Size(), {240, 24}, "both axes");
}
} // namespace
} // namespace Stage
