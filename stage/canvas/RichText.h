#pragma once

#include "stage/canvas/Font.h"
#include "stage/canvas/Graphic.h"
#include "stage/canvas/TextMetrics.h"

#include <array>
#include <optional>
#include <string>

namespace Stage
{
class Camera;

enum class TextOverflow
{
    Overflow,
    Truncate,
    ScrollRect,
};

// Font style bits (recorded; the metric model does not depend on them).
namespace FontStyles
{
constexpr int Normal = 0;
constexpr int Bold = 1;
constexpr int Italic = 2;
constexpr int Underline = 4;
constexpr int LowerCase = 8;
constexpr int UpperCase = 16;
constexpr int SmallCaps = 32;
constexpr int Strikethrough = 64;
constexpr int Superscript = 128;
constexpr int Subscript = 256;
constexpr int Highlight = 512;
} // namespace FontStyles

// A text with inline markup, measured by the deterministic metric model (`TextMetrics`).
class RichText : public Graphic
{
public:
    RichText();

    const std::string& Text() const { return m_Text; }
    void SetText(std::string text);
    const AssetPtr<Stage::Font>& Font() const { return m_Font; }
    void SetFont(AssetPtr<Stage::Font> font);
    float FontSize() const { return m_FontSize; }
    void SetFontSize(float size);
    int FontStyle() const { return m_FontStyle; }
    void SetFontStyle(int style) { m_FontStyle = style; }
    int Alignment() const { return m_Alignment; }
    void SetAlignment(int alignment);
    bool WordWrapping() const { return m_WordWrapping; }
    void SetWordWrapping(bool value);
    TextOverflow Overflow() const { return m_Overflow; }
    void SetOverflow(TextOverflow overflow);
    bool RichTextEnabled() const { return m_RichTextEnabled; }
    void SetRichTextEnabled(bool value);
    float LineSpacing() const { return m_LineSpacing; }
    void SetLineSpacing(float value);
    float ParagraphSpacing() const { return m_ParagraphSpacing; }
    void SetParagraphSpacing(float value);
    bool VertexGradientEnabled() const { return m_GradientEnabled; }
    void SetVertexGradientEnabled(bool value) { m_GradientEnabled = value; }
    // Top left, top right, bottom left, bottom right.
    const std::array<Stage::Color, 4>& Gradient() const { return m_Gradient; }
    void SetGradient(const std::array<Stage::Color, 4>& gradient) { m_Gradient = gradient; }

    // The metric model at the current rect, computed now.
    void ForceMeshUpdate();
    const TextMetrics& Metrics() const;
    float PreferredWidth() const;
    // At the current width.
    float PreferredHeight() const;
    float RenderedHeight() const { return Metrics().RenderedHeight(); }
    bool IsTruncated() const { return Metrics().IsTruncated(); }
    int LineCount() const { return static_cast<int>(Metrics().Lines().size()); }
    int CharacterCount() const { return static_cast<int>(Metrics().Characters().size()); }
    // The box of a visible character in the rect's local space (empty out of range).
    Rect CharacterBox(int index) const;

    // The link whose characters' boxes contain the screen point, or -1.
    int FindLinkAt(Vector2 screenPoint, const Camera* camera) const;
    int LinkCount() const { return static_cast<int>(Metrics().Links().size()); }
    // Id and visible text of a link (empty out of range).
    TextMetrics::Link GetLink(int index) const;

    void Deserialize(const FieldReader& reader);
    void CloneFrom(const RichText& original, CloneContext& context);

private:
    TextSettings Settings(float width) const;
    void Changed();

    std::string m_Text;
    AssetPtr<Stage::Font> m_Font;
    float m_FontSize = 36.0f;
    int m_FontStyle = FontStyles::Normal;
    int m_Alignment = TextAlignment::TopLeft;
    bool m_WordWrapping = true;
    TextOverflow m_Overflow = TextOverflow::Overflow;
    bool m_RichTextEnabled = true;
    float m_LineSpacing = 0.0f;
    float m_ParagraphSpacing = 0.0f;
    bool m_GradientEnabled = false;
    std::array<Stage::Color, 4> m_Gradient{Stage::Color::White(), Stage::Color::White(), Stage::Color::White(),
                                           Stage::Color::White()};

    mutable std::optional<TextMetrics> m_Metrics;
    mutable Rect m_MetricsArea;
    mutable std::optional<float> m_PreferredWidth;
};
} // namespace Stage
