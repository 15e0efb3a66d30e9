#include "gui/widgets/WidgetSettings.h"

#include "foundation/runtime/TextSplitter.h"
#include "gui/layout/LayoutValues.h"
#include "script/lua/LuaProtectedCall.h"
#include "script/lua/LuaRef.h"
#include "stage/canvas/Graphic.h"
#include "stage/canvas/RectTransform.h"
#include "stage/math/ColorUtility.h"
#include "stage/scene/Scene.h"
#include "stage/scene/SceneObject.h"

#include <array>
#include <utility>

namespace Brannock::LuaSystem::GUI
{
namespace
{
constexpr std::array<std::pair<std::string_view, Stage::FillMethod>, 5> FillMethods{{
    {"Horizontal", Stage::FillMethod::Horizontal},
    {"Vertical", Stage::FillMethod::Vertical},
    {"Radial90", Stage::FillMethod::Radial90},
    {"Radial180", Stage::FillMethod::Radial180},
    {"Radial360", Stage::FillMethod::Radial360},
}};

// The origin names of each method, by origin number.
std::vector<std::string_view> OriginNames(Stage::FillMethod method)
{
    switch (method)
    {
    case Stage::FillMethod::Horizontal:
        return {"Left", "Right"};
    case Stage::FillMethod::Vertical:
        return {"Bottom", "Top"};
    case Stage::FillMethod::Radial90:
        return {"BottomLeft", "TopLeft", "TopRight", "BottomRight"};
    case Stage::FillMethod::Radial180:
        return {"Bottom", "Left", "Top", "Right"};
    case Stage::FillMethod::Radial360:
        return {"Bottom", "Right", "Top", "Left"};
    }
    return {};
}

constexpr std::array<std::pair<std::string_view, int>, 11> StyleNames{{
    {"Normal", 0},
    {"Bold", 1},
    {"Italic", 2},
    {"Underline", 4},
    {"LowerCase", 8},
    {"UpperCase", 16},
    {"SmallCaps", 32},
    {"Strikethrough", 64},
    {"Superscript", 128},
    {"Subscript", 256},
    {"Highlight", 512},
}};

// Alignment names are a vertical part and a horizontal part; the middle row and the centre column
// have no part of their own.
constexpr std::array<std::pair<std::string_view, int>, 6> VerticalParts{{
    {"Top", 256},
    {"", 512},
    {"Bottom", 1024},
    {"Baseline", 2048},
    {"Midline", 4096},
    {"Capline", 8192},
}};
constexpr std::array<std::pair<std::string_view, int>, 6> HorizontalParts{{
    {"Left", 1},
    {"", 2},
    {"Right", 4},
    {"Justified", 8},
    {"Flush", 16},
    {"GeoAligned", 32},
}};
constexpr int Converted = 65535;

std::string AlignmentNameOf(std::string_view vertical, std::string_view horizontal)
{
    if (vertical.empty() && horizontal.empty())
    {
        return "Center";
    }
    if (vertical.empty() && horizontal == "GeoAligned")
    {
        return "CenterGeoAligned";
    }
    return std::string(vertical) + std::string(horizontal);
}

Stage::ContentSizeFitter* FitterOf(const Stage::SceneObject* node)
{
    return node == nullptr ? nullptr : node->GetComponent<Stage::ContentSizeFitter>();
}

void Fit(Stage::SceneObject* node, Stage::FitMode horizontal, Stage::FitMode vertical)
{
    if (node == nullptr)
    {
        return;
    }
    Stage::ContentSizeFitter* fitter = FitterOf(node);
    if (fitter == nullptr)
    {
        fitter = &node->AddComponent<Stage::ContentSizeFitter>();
    }
    fitter->SetHorizontalFit(horizontal);
    fitter->SetVerticalFit(vertical);
}

void RemoveFitter(Stage::SceneObject* node)
{
    if (Stage::ContentSizeFitter* fitter = FitterOf(node))
    {
        Stage::DestroyImmediate(*fitter);
    }
}
} // namespace

Stage::Color WidgetSettings::ParseColor(std::string_view text)
{
    Stage::Color color;
    if (!Stage::ColorUtility::TryParseHtmlString(text, color))
    {
        return Stage::Color(0.0f, 0.0f, 0.0f, 0.0f);
    }
    return color;
}

std::string WidgetSettings::ColorText(Stage::Color color)
{
    return "#" + Stage::ColorUtility::ToHtmlStringRGB(color);
}

std::string WidgetSettings::ColorOf(const Stage::Graphic* graphic)
{
    return ColorText(graphic == nullptr ? Stage::Color(0.0f, 0.0f, 0.0f, 0.0f) : graphic->Color());
}

void WidgetSettings::SetColorOf(Stage::Graphic* graphic, std::string_view text)
{
    if (graphic != nullptr)
    {
        graphic->SetColor(ParseColor(text));
    }
}

float WidgetSettings::AlphaOf(const Stage::Graphic* graphic)
{
    return graphic == nullptr ? 0.0f : graphic->Color().a;
}

void WidgetSettings::SetAlphaOf(Stage::Graphic* graphic, float alpha)
{
    if (graphic != nullptr)
    {
        Stage::Color color = graphic->Color();
        color.a = alpha;
        graphic->SetColor(color);
    }
}

std::string WidgetSettings::FillMethodName(const Stage::Image& image)
{
    for (const auto& [name, method] : FillMethods)
    {
        if (method == image.FillMethod())
        {
            return std::string(name);
        }
    }
    return {};
}

void WidgetSettings::SetFillMethod(Stage::Image& image, std::string_view name)
{
    for (const auto& [each, method] : FillMethods)
    {
        if (each == name)
        {
            image.SetFillMethod(method);
            return;
        }
    }
}

std::string WidgetSettings::FillDirectionName(const Stage::Image& image)
{
    const std::vector<std::string_view> names = OriginNames(image.FillMethod());
    const auto origin = static_cast<std::size_t>(image.FillOrigin());
    return origin < names.size() ? std::string(names[origin]) : std::to_string(origin);
}

void WidgetSettings::SetFillDirection(Stage::Image& image, std::string_view name)
{
    const std::vector<std::string_view> names = OriginNames(image.FillMethod());
    for (std::size_t origin = 0; origin < names.size(); ++origin)
    {
        if (names[origin] == name)
        {
            image.SetFillOrigin(static_cast<int>(origin));
            return;
        }
    }
}

int WidgetSettings::FontStyle(const std::vector<std::string>& names)
{
    int style = 0;
    for (const std::string& name : names)
    {
        for (const auto& [each, bit] : StyleNames)
        {
            if (each == name)
            {
                style |= bit;
            }
        }
    }
    return style;
}

std::optional<int> WidgetSettings::Alignment(std::string_view name)
{
    if (name == "Converted")
    {
        return Converted;
    }
    for (const auto& [vertical, verticalBits] : VerticalParts)
    {
        for (const auto& [horizontal, horizontalBits] : HorizontalParts)
        {
            if (AlignmentNameOf(vertical, horizontal) == name)
            {
                return verticalBits + horizontalBits;
            }
        }
    }
    return std::nullopt;
}

std::string WidgetSettings::AlignmentName(int value)
{
    if (value == Converted)
    {
        return "Converted";
    }
    for (const auto& [vertical, verticalBits] : VerticalParts)
    {
        for (const auto& [horizontal, horizontalBits] : HorizontalParts)
        {
            if (verticalBits + horizontalBits == value)
            {
                return AlignmentNameOf(vertical, horizontal);
            }
        }
    }
    return {};
}

std::vector<std::string> WidgetSettings::ReadSemicolonList(std::string_view text)
{
    const std::vector<std::string_view> pieces = Engine::Utilities::TextSplitter::Split(text, ';');
    return {pieces.begin(), pieces.end()};
}

std::vector<std::string> WidgetSettings::ReadList(std::string_view text)
{
    std::vector<std::string> pieces;
    std::size_t start = 0;
    for (;;)
    {
        const std::size_t comma = text.find(',', start);
        pieces.emplace_back(
            text.substr(start, comma == std::string_view::npos ? std::string_view::npos : comma - start));
        if (comma == std::string_view::npos)
        {
            return pieces;
        }
        start = comma + 1;
    }
}

std::optional<std::vector<std::string>> WidgetSettings::TextsOf(const Binding::LuaRef& table)
{
    lua_State* L = table.State();
    if (L == nullptr || table.Type() != LUA_TTABLE)
    {
        return std::nullopt;
    }
    Binding::StackGuard guard(L);
    table.Push(L);
    std::vector<std::string> texts;
    const auto count = static_cast<lua_Integer>(lua_rawlen(L, -1));
    for (lua_Integer i = 1; i <= count; ++i)
    {
        lua_rawgeti(L, -1, i);
        std::size_t length = 0;
        const char* text =
            lua_type(L, -1) == LUA_TSTRING || lua_type(L, -1) == LUA_TNUMBER ? lua_tolstring(L, -1, &length) : nullptr;
        texts.emplace_back(text == nullptr ? std::string() : std::string(text, length));
        lua_pop(L, 1);
    }
    return texts;
}

std::vector<int> WidgetSettings::ReadInts(std::string_view text, std::size_t count)
{
    const std::vector<std::string> pieces = ReadList(text);
    if (pieces.size() < count)
    {
        throw LayoutParseError("\"" + std::string(text) + "\" has fewer than " + std::to_string(count) + " parts");
    }
    std::vector<int> values;
    for (std::size_t i = 0; i < count; ++i)
    {
        values.push_back(LayoutValues::ReadInt(pieces[i]));
    }
    return values;
}

Math::Vector2 WidgetSettings::ReadIntPair(std::string_view text)
{
    const std::vector<int> values = ReadInts(text, 2);
    return Math::Vector2(static_cast<float>(values[0]), static_cast<float>(values[1]));
}

Stage::RectTransform& WidgetSettings::AddPart(Stage::SceneObject& parent, const std::string& name,
                                              Stage::Vector2 offsetMin, Stage::Vector2 offsetMax)
{
    Stage::SceneObject& node = Stage::Scene::CreateObject(name);
    auto& rect = node.AddComponent<Stage::RectTransform>();
    rect.SetParent(&parent.GetTransform(), false);
    rect.SetAnchors(Stage::Vector2(0.0f, 0.0f), Stage::Vector2(1.0f, 1.0f));
    rect.SetOffsetMin(offsetMin);
    rect.SetOffsetMax(offsetMax);
    return rect;
}

Math::Vector4 WidgetSettings::Padding(const Stage::RectTransform* rect)
{
    if (rect == nullptr)
    {
        return {};
    }
    return Math::Vector4(-rect->OffsetMax().y, -rect->OffsetMax().x, rect->OffsetMin().y, rect->OffsetMin().x);
}

void WidgetSettings::SetPadding(Stage::RectTransform* rect, const Math::Vector4& insets)
{
    if (rect != nullptr)
    {
        rect->SetOffsetMin(Stage::Vector2(insets.W(), insets.Z()));
        rect->SetOffsetMax(Stage::Vector2(-insets.Y(), -insets.X()));
    }
}

Math::Vector4 WidgetSettings::ReadPadding(std::string_view text)
{
    const std::vector<int> values = ReadInts(text, 4);
    return Math::Vector4(static_cast<float>(values[0]), static_cast<float>(values[1]), static_cast<float>(values[2]),
                         static_cast<float>(values[3]));
}

bool WidgetSettings::AutoSize(const Stage::SceneObject* node)
{
    return FitterOf(node) != nullptr;
}

void WidgetSettings::SetAutoSize(Stage::SceneObject* node, bool value)
{
    if (value)
    {
        Fit(node, Stage::FitMode::PreferredSize, Stage::FitMode::PreferredSize);
    }
    else
    {
        RemoveFitter(node);
    }
}

bool WidgetSettings::AutoWidth(const Stage::SceneObject* node)
{
    const Stage::ContentSizeFitter* fitter = FitterOf(node);
    return fitter != nullptr && fitter->HorizontalFit() == Stage::FitMode::PreferredSize;
}

void WidgetSettings::SetAutoWidth(Stage::SceneObject* node, bool value)
{
    if (value)
    {
        Fit(node, Stage::FitMode::PreferredSize, Stage::FitMode::Unconstrained);
    }
    else if (const Stage::ContentSizeFitter* fitter = FitterOf(node);
             fitter != nullptr && fitter->VerticalFit() != Stage::FitMode::PreferredSize)
    {
        RemoveFitter(node);
    }
}

bool WidgetSettings::AutoHeight(const Stage::SceneObject* node)
{
    const Stage::ContentSizeFitter* fitter = FitterOf(node);
    return fitter != nullptr && fitter->VerticalFit() == Stage::FitMode::PreferredSize;
}

void WidgetSettings::SetAutoHeight(Stage::SceneObject* node, bool value)
{
    if (value)
    {
        Fit(node, Stage::FitMode::Unconstrained, Stage::FitMode::PreferredSize);
    }
    else if (const Stage::ContentSizeFitter* fitter = FitterOf(node);
             fitter != nullptr && fitter->HorizontalFit() != Stage::FitMode::PreferredSize)
    {
        RemoveFitter(node);
    }
}
} // namespace Brannock::LuaSystem::GUI
