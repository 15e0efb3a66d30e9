#pragma once

#include "foundation/math/Vector2.h"
#include "foundation/math/Vector4.h"
#include "stage/canvas/ContentSizeFitter.h"
#include "stage/canvas/Image.h"
#include "stage/math/Color.h"
#include "stage/math/Vector2.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Stage
{
class Graphic;
class RectTransform;
class RichText;
class SceneObject;
} // namespace Stage

namespace Brannock::LuaSystem::Binding
{
class LuaRef;
}

namespace Brannock::LuaSystem::GUI
{
// The value forms the widget kinds share: colour texts, fill methods and origins, text styles and
// alignments by name, and the content-size fitting of texts.
struct WidgetSettings
{
    // '#' and six or eight hex digits (or the short forms); an unreadable text is (0, 0, 0, 0).
    [[nodiscard]] static Stage::Color ParseColor(std::string_view text);
    // '#' and six upper-case hex digits, without alpha.
    [[nodiscard]] static std::string ColorText(Stage::Color color);

    // A graphic's colour as a text and its alpha; a missing graphic reads "#000000" and 0 and ignores
    // writes.
    [[nodiscard]] static std::string ColorOf(const Stage::Graphic* graphic);
    static void SetColorOf(Stage::Graphic* graphic, std::string_view text);
    [[nodiscard]] static float AlphaOf(const Stage::Graphic* graphic);
    static void SetAlphaOf(Stage::Graphic* graphic, float alpha);

    // Fill method and origin names ("Horizontal" ... "Radial360"; origin names per method). An unknown
    // name leaves the image as it was.
    [[nodiscard]] static std::string FillMethodName(const Stage::Image& image);
    static void SetFillMethod(Stage::Image& image, std::string_view name);
    [[nodiscard]] static std::string FillDirectionName(const Stage::Image& image);
    static void SetFillDirection(Stage::Image& image, std::string_view name);

    // The bits of the style names ("Bold" 1, "Italic" 2 ...), names compared exactly, unknown skipped.
    [[nodiscard]] static int FontStyle(const std::vector<std::string>& names);
    // The alignment value of a name, or none for a name that is no alignment.
    [[nodiscard]] static std::optional<int> Alignment(std::string_view name);
    // The name of an alignment value ("" for a value without a name).
    [[nodiscard]] static std::string AlignmentName(int value);

    // A layout list cut at ',' (pieces kept as written).
    [[nodiscard]] static std::vector<std::string> ReadList(std::string_view text);
    // A layout list cut at ';' (pieces kept as written, empty ones too).
    [[nodiscard]] static std::vector<std::string> ReadSemicolonList(std::string_view text);
    // A script table's values at 1, 2, 3 ... as texts; none for a value that is not a table.
    [[nodiscard]] static std::optional<std::vector<std::string>> TextsOf(const Binding::LuaRef& table);
    // A layout list of `count` integers cut at ','; fewer pieces or a piece that is no integer fail.
    [[nodiscard]] static std::vector<int> ReadInts(std::string_view text, std::size_t count);
    // A layout "x, y" of two integers; fewer pieces fail.
    [[nodiscard]] static Math::Vector2 ReadIntPair(std::string_view text);

    // A child node of a widget's parts: stretched over the parent's rect with the two offsets.
    static Stage::RectTransform& AddPart(Stage::SceneObject& parent, const std::string& name,
                                         Stage::Vector2 offsetMin = {}, Stage::Vector2 offsetMax = {});
    // Insets of a stretched rect as (top, right, bottom, left).
    [[nodiscard]] static Math::Vector4 Padding(const Stage::RectTransform* rect);
    static void SetPadding(Stage::RectTransform* rect, const Math::Vector4& insets);
    // A layout "top, right, bottom, left" of integers; fewer than four pieces fail.
    [[nodiscard]] static Math::Vector4 ReadPadding(std::string_view text);

    // The content-size fitting of a text node: AutoSize, AutoWidth and AutoHeight read and written.
    [[nodiscard]] static bool AutoSize(const Stage::SceneObject* node);
    static void SetAutoSize(Stage::SceneObject* node, bool value);
    [[nodiscard]] static bool AutoWidth(const Stage::SceneObject* node);
    static void SetAutoWidth(Stage::SceneObject* node, bool value);
    [[nodiscard]] static bool AutoHeight(const Stage::SceneObject* node);
    static void SetAutoHeight(Stage::SceneObject* node, bool value);
};
} // namespace Brannock::LuaSystem::GUI
