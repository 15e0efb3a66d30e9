#pragma once

#include "stage/math/Rect.h"

#include <string>
#include <string_view>
#include <vector>

namespace Stage
{
// Horizontal and vertical parts of a text alignment (their sum is the alignment value).
namespace TextAlignment
{
constexpr int Left = 1;
constexpr int Center = 2;
constexpr int Right = 4;
constexpr int Justified = 8;
constexpr int Flush = 16;
constexpr int GeometryCenter = 32;
constexpr int Top = 256;
constexpr int Middle = 512;
constexpr int Bottom = 1024;
constexpr int Baseline = 2048;
constexpr int Midline = 4096;
constexpr int Capline = 8192;
constexpr int TopLeft = Top + Left;
} // namespace TextAlignment

// What the metric model needs of a text component.
struct TextSettings
{
    std::string Text;
    float FontSize = 36.0f;
    float Advance = 0.5f;
    float LineHeight = 1.2f;
    float LineSpacing = 0.0f;
    float ParagraphSpacing = 0.0f;
    bool RichText = true;
    bool WordWrapping = true;
    bool Truncate = false;
    int Alignment = TextAlignment::TopLeft;
    // The rect the text is laid out in, in the rect's local space.
    Rect Area;
};

// The deterministic metric model of texts: markup parsing, advances, greedy wrapping, line placement,
// character boxes and links (see docs/text-metrics.md).
class TextMetrics
{
public:
    struct Character
    {
        char32_t CodePoint = 0;
        // In the rect's local space; zero width for combining marks.
        Rect Box;
        int Line = 0;
        int Link = -1;
    };

    struct Line
    {
        int FirstCharacter = 0;
        int CharacterCount = 0;
        float Width = 0.0f;
        float Height = 0.0f;
        // Extra space after the line (paragraph spacing).
        float SpaceAfter = 0.0f;
        float Top = 0.0f;
    };

    struct Link
    {
        std::string Id;
        std::string Text;
    };

    static TextMetrics Compute(const TextSettings& settings);

    float PreferredWidth() const { return m_PreferredWidth; }
    // The height of every line at the area's width (wrapping when on).
    float PreferredHeight() const { return m_PreferredHeight; }
    float RenderedHeight() const { return m_RenderedHeight; }
    bool IsTruncated() const { return m_Truncated; }
    const std::vector<Line>& Lines() const { return m_Lines; }
    // Visible characters (markup removed), in text order.
    const std::vector<Character>& Characters() const { return m_Characters; }
    const std::vector<Link>& Links() const { return m_Links; }
    // The visible text (markup removed).
    const std::string& VisibleText() const { return m_VisibleText; }

    // The link whose characters' boxes contain the local point, or -1.
    int FindLinkAt(Vector2 localPoint) const;

    static bool IsCombiningMark(char32_t codePoint);

private:
    float m_PreferredWidth = 0.0f;
    float m_PreferredHeight = 0.0f;
    float m_RenderedHeight = 0.0f;
    bool m_Truncated = false;
    std::vector<Line> m_Lines;
    std::vector<Character> m_Characters;
    std::vector<Link> m_Links;
    std::string m_VisibleText;
};
} // namespace Stage
