/*
 * Opens small screens from markup and checks how grid, horizontal and vertical layout widgets
 * behave, both as Lua reads them and on the native components behind them. Values go from a markup
 * property or a Lua assignment into a widget and come back through Text as one string to compare.
 * The tests cover defaults, refused values, the order of sizing writes, cloning, and the sizes a
 * rebuild gives to children.
 */
#include "gui/tests/widgets/WidgetFixture.h"
#include "gui/widgets/UILayouts.h"
#include "stage/canvas/CanvasLayout.h"
#include "stage/canvas/ContentSizeFitter.h"
#include "stage/canvas/GridLayout.h"

#include <vector>

namespace Brannock::LuaSystem::Testing
{
namespace
{
class LayoutContainerTests : public WidgetFixture
{
protected:
    // Joins both parts inside Lua, so one string such as "100,100" checks the whole vector and
    // also how Lua prints it: 80.5 keeps its fraction, 40 shows none.
    std::string V2(const std::string& e) { return Text(e + ".X .. ',' .. " + e + ".Y"); }
    std::string V4(const std::string& e)
    {
        return Text(e + ".X .. ',' .. " + e + ".Y .. ',' .. " + e + ".Z .. ',' .. " + e + ".W");
    }
};

TEST_F(LayoutContainerTests, ANewGridReadsTheCanvasDefaultsAndLayoutsGiveWholeNumbers)
{
    // P writes Alignment twice: the lower-case 'middlecenter' is not taken and the earlier
    // LowerRight stays, without stopping the screen from opening. Its padding text has five pieces
    // to show that the 99 is dropped.
    const std::string self =
        Open("S", "",
             "<UI><GridLayout Name='G'/><GridLayout Name='P'><Property Name='Padding' Value='10.9,0,0,-3.7,99'/>"
             "<Property Name='Space' Value='2,4'/><Property Name='Alignment' Value='LowerRight'/>"
             "<Property Name='Alignment' Value='middlecenter'/><Property Name='StartCorner' Value='LowerLeft'/>"
             "<Property Name='StartAxis' Value='Vertical'/><Property Name='Constraint' Value='FixedRowCount'/>"
             "<Property Name='FixedConstraint' Value='3'/><Property Name='AutoHeight' Value='true'/></GridLayout>"
             "<HorizontalLayout Name='H'/><VerticalLayout Name='C'/></UI>");
    const std::string g = self + ".G.";
    EXPECT_EQ(V4(g + "Padding"), "0,0,0,0");
    EXPECT_EQ(V2(g + "CellSize"), "100,100");
    EXPECT_EQ(V2(g + "Space"), "0,0");
    EXPECT_EQ(Text(g + "Alignment .. ' ' .. " + g + "StartCorner .. ' ' .. " + g + "StartAxis .. ' ' .. " + g +
                   "Constraint .. ' ' .. " + g + "FixedConstraint .. ' ' .. tostring(" + g +
                   "AutoWidth) .. ' ' .. tostring(" + g + "AutoHeight) .. ' ' .. " + g + "TypeString"),
              "UpperLeft UpperLeft Horizontal Flexible 2 false false GridLayout");
    for (const char* row : {".H.", ".C."})
    {
        const std::string r = self + row;
        EXPECT_EQ(V4(r + "Padding"), "0,0,0,0");
        EXPECT_EQ(Text(r + "Space .. ' ' .. " + r + "Alignment .. ' ' .. tostring(" + r +
                       "Reverse) .. ' ' .. tostring(" + r + "AutoSize) .. ' ' .. tostring(" + r +
                       "AutoSizeBoth) .. ' ' .. tostring(" + r + "ContentFreeSize)"),
                  "0 UpperLeft false false false false");
    }

    // Padding is (top, right, bottom, left), cut toward zero; extra pieces are ignored; names are exact.
    const std::string p = self + ".P.";
    EXPECT_EQ(V4(p + "Padding"), "10,0,0,-3");
    // The native offsets are in another order: the left -3 comes first and the top 10 third.
    EXPECT_EQ(As<GUI::UIGridLayout>(self + ".P")->NativeLayoutGroup()->Padding(), Stage::RectOffset(-3, 0, 10, 0));
    EXPECT_EQ(Text(p + "Alignment .. ' ' .. " + p + "StartCorner .. ' ' .. " + p + "StartAxis .. ' ' .. " + p +
                   "Constraint .. ' ' .. " + p + "FixedConstraint .. ' ' .. tostring(" + p +
                   "AutoWidth) .. ' ' .. tostring(" + p + "AutoHeight)"),
              "LowerRight LowerLeft Vertical FixedRowCount 3 false true");

    // Scripts may give fractions where layouts may not.
    Run(p + "CellSize = Math.Vector2(80.5, 40); " + p + "Space = Math.Vector2(2.5, 4); " + p +
        "Padding = Math.Vector4(1.9, -2.5, 3, 4)");
    // Cell size and spacing keep 80.5 and 2.5, while padding is cut toward zero even from a
    // script: 1.9 gives 1 and -2.5 gives -2.
    EXPECT_EQ(V2(p + "CellSize"), "80.5,40");
    EXPECT_EQ(V2(p + "Space"), "2.5,4");
    EXPECT_EQ(V4(p + "Padding"), "1,-2,3,4");
    // A column's spacing is one whole number, unlike the grid's pair, so 3.9 is cut to 3.
    Run(self + ".C.Space = 3.9");
    EXPECT_EQ(Text(self + ".C.Space"), "3");

    struct Bad
    {
        std::string Layout;
        std::string Name;
    };
    // Each entry breaks one rule: a fraction in a cell size, one number where two are needed,
    // three where padding needs four, and a fraction in a column's spacing.
    const std::vector<Bad> bad = {
        {"<GridLayout><Property Name='CellSize' Value='80.5,40'/></GridLayout>", "CellSize"},
        {"<GridLayout><Property Name='Space' Value='3'/></GridLayout>", "Space"},
        {"<GridLayout><Property Name='Padding' Value='1,2,3'/></GridLayout>", "Padding"},
        {"<VerticalLayout><Property Name='Space' Value='1.5'/></VerticalLayout>", "Space"},
    };
    for (const Bad& each : bad)
    {
        Load({{"Bad", "", "<UI>" + each.Layout + "</UI>"}});
        // One refused value makes the whole script fail with -1, and the console text names the
        // property at fault.
        EXPECT_EQ(m_Executor->AddScript("Bad", nullptr, false), -1) << each.Layout;
        EXPECT_NE(ConsoleText().find("Property \"" + each.Name + "\""), std::string::npos) << ConsoleText();
    }
}

TEST_F(LayoutContainerTests, TheLastSizingWriteWinsAndClonesKeepTheFitter)
{
    // Properties are applied in markup order, so in A and B the second one is the last write. A
    // ends with AutoSize alone; in B, AutoSizeBoth set to false also takes back the AutoSize
    // before it.
    const std::string self = Open("S", "",
                                  "<UI><HorizontalLayout Name='A'><Property Name='AutoSizeBoth' Value='true'/>"
                                  "<Property Name='AutoSize' Value='true'/></HorizontalLayout>"
                                  "<HorizontalLayout Name='B'><Property Name='AutoSize' Value='true'/>"
                                  "<Property Name='AutoSizeBoth' Value='false'/></HorizontalLayout>"
                                  "<VerticalLayout Name='C'><Property Name='AutoSizeBoth' Value='true'/>"
                                  "<Property Name='ContentFreeSize' Value='true'/></VerticalLayout></UI>");
    const auto sizing = [this](const std::string& w)
    { return Text("tostring(" + w + ".AutoSize) .. ' ' .. tostring(" + w + ".AutoSizeBoth)"); };
    EXPECT_EQ(sizing(self + ".A"), "true false");
    // The flags are backed by a fitter component on the widget's node: a row with AutoSize fits
    // its width and leaves its height alone, and B, with both flags off, has no fitter at all.
    const Stage::ContentSizeFitter* fitter =
        As<GUI::UIHorizontalLayout>(self + ".A")->NativeSceneNode()->GetComponent<Stage::ContentSizeFitter>();
    ASSERT_NE(fitter, nullptr);
    EXPECT_EQ(fitter->HorizontalFit(), Stage::FitMode::PreferredSize);
    EXPECT_EQ(fitter->VerticalFit(), Stage::FitMode::Unconstrained);
    EXPECT_EQ(sizing(self + ".B"), "false false");
    EXPECT_EQ(As<GUI::UIHorizontalLayout>(self + ".B")->NativeSceneNode()->GetComponent<Stage::ContentSizeFitter>(),
              nullptr);

    // The column's AutoSize fits its height.
    Run("v = " + self + ".C:Clone(); v.AutoSize = true");
    EXPECT_EQ(
        As<GUI::UIVerticalLayout>("v")->NativeSceneNode()->GetComponent<Stage::ContentSizeFitter>()->VerticalFit(),
        Stage::FitMode::PreferredSize);

    Run("a = " + self + ".A:Clone(); b = " + self + ".B:Clone(); c = " + self + ".C:Clone()");
    EXPECT_EQ(sizing("a"), "true false");
    EXPECT_EQ(sizing("b"), "false false");
    EXPECT_EQ(sizing("c"), "true true");
    EXPECT_EQ(Text("tostring(c.ContentFreeSize) .. ' ' .. c.TypeString .. ' ' .. a.TypeString"),
              "true VerticalLayout HorizontalLayout");
}

TEST_F(LayoutContainerTests, AColumnStretchesItsChildrenUntilContentFreeSize)
{
    const std::string self =
        Open("S", "",
             "<UI><VerticalLayout Name='C'><Property Name='Size' Value='300,400'/>"
             "<Property Name='Padding' Value='5,10,0,20'/><Property Name='Space' Value='4'/>"
             "<Panel Name='A'><Property Name='Size' Value='50,30'/></Panel>"
             "<Panel Name='B'><Property Name='Size' Value='60,40'/></Panel></VerticalLayout></UI>");
    auto* column = As<GUI::UIVerticalLayout>(self + ".C");
    ASSERT_NE(column, nullptr);
    // Lays the column out at once, so the sizes can be read without running a frame.
    Stage::CanvasLayout::RebuildNow(*column->NativeRectTransform());
    // Inner width 300 - 20 - 10; the children keep their heights, 4 apart, from the top padding.
    EXPECT_EQ(V2(self + ".A.AbsoluteSize"), "270,30");
    EXPECT_EQ(V2(self + ".B.AbsoluteSize"), "270,40");
    // The positions are taken as centres, so half of each height, 15 and 20, is added to get the
    // top edges. These lie A's height plus the spacing apart, 30 + 4 = 34.
    const float topA = As<GUI::UIRectTransform>(self + ".A")->AbsolutePosition().Y() + 15.0f;
    const float topB = As<GUI::UIRectTransform>(self + ".B")->AbsolutePosition().Y() + 20.0f;
    EXPECT_FLOAT_EQ(topA - topB, 34.0f);

    // The first rebuild stretched A to 270, so its size is written again once the column leaves
    // widths alone; the next rebuild then keeps 50.
    Run(self + ".C.ContentFreeSize = true; " + self + ".A.Size = Math.Vector2(50, 30)");
    Stage::CanvasLayout::RebuildNow(*column->NativeRectTransform());
    EXPECT_EQ(Text("tostring(" + self + ".C.ContentFreeSize)"), "true");
    EXPECT_EQ(V2(self + ".A.AbsoluteSize"), "50,30");
}
} // namespace
} // namespace Brannock::LuaSystem::Testing
