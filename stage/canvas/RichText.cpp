/*
 * Holds a text's settings and measures them on demand through TextMetrics. Most setters go through
 * Changed(), which drops both cached results and may ask for a layout pass. The next read computes
 * what it needs: Metrics() for the current rect, PreferredWidth() with wrapping turned off.
 * Character and link queries read from the same metrics.
 */
#include "stage/canvas/RichText.h"

#include "stage/canvas/RectUtility.h"
#include "stage/math/Mathf.h"
#include "stage/scene/FieldReader.h"

namespace Stage
{
RichText::RichText() : m_Font(Font::Default()) {}

void RichText::Changed()
{
    m_Metrics.reset();
    m_PreferredWidth.reset();
    // Without a group or fitter involved, a new preferred size moves nothing, so no pass is
    // requested.
    if (GetRectTransform().TakesPartInLayout())
    {
        GetRectTransform().MarkLayoutDirty();
    }
}

void RichText::SetText(std::string text)
{
    // Setting the same string again, as per-frame code often does, costs neither a new measurement
    // nor a layout pass.
    if (text == m_Text)
    {
        return;
    }
    m_Text = std::move(text);
    Changed();
}

void RichText::SetFont(AssetPtr<Stage::Font> font)
{
    m_Font = std::move(font);
    Changed();
}

void RichText::SetFontSize(float size)
{
    m_FontSize = size;
    Changed();
}

void RichText::SetAlignment(int alignment)
{
    m_Alignment = alignment;
    // Alignment is treated as leaving the preferred width alone, so that cache stays and no layout
    // pass is requested. SetOverflow() does the same.
    m_Metrics.reset();
}

void RichText::SetWordWrapping(bool value)
{
    m_WordWrapping = value;
    Changed();
}

void RichText::SetOverflow(TextOverflow overflow)
{
    m_Overflow = overflow;
    m_Metrics.reset();
}

void RichText::SetRichTextEnabled(bool value)
{
    m_RichTextEnabled = value;
    Changed();
}

void RichText::SetLineSpacing(float value)
{
    m_LineSpacing = value;
    Changed();
}

void RichText::SetParagraphSpacing(float value)
{
    m_ParagraphSpacing = value;
    Changed();
}

// A negative width means the rect's own width; zero or more replaces it.
TextSettings RichText::Settings(float width) const
{
    TextSettings settings;
    settings.Text = m_Text;
    settings.FontSize = m_FontSize;
    // A killed or missing font measures as the default one.
    const AssetPtr<Stage::Font>& font = IsAlive(m_Font) ? m_Font : Font::Default();
    settings.Advance = font->Advance();
    settings.LineHeight = font->LineHeight();
    settings.LineSpacing = m_LineSpacing;
    settings.ParagraphSpacing = m_ParagraphSpacing;
    settings.RichText = m_RichTextEnabled;
    settings.WordWrapping = m_WordWrapping;
    // Only truncation reaches the metric model; the other two overflow modes measure alike.
    settings.Truncate = m_Overflow == TextOverflow::Truncate;
    settings.Alignment = m_Alignment;
    Rect area = GetRectTransform().Rect();
    if (width >= 0.0f)
    {
        area.width = width;
    }
    settings.Area = area;
    return settings;
}

void RichText::ForceMeshUpdate()
{
    m_Metrics = TextMetrics::Compute(Settings(-1.0f));
    // Stored beside the metrics so that Metrics() can tell when they belong to an older rect.
    m_MetricsArea = GetRectTransform().Rect();
}

const TextMetrics& RichText::Metrics() const
{
    // A resize or pivot change does not pass through Changed(), so the rect is compared on each
    // read. The returned reference points into the cache: do not hold it across a setter that
    // drops the metrics.
    if (!m_Metrics || !(m_MetricsArea == GetRectTransform().Rect()))
    {
        const_cast<RichText*>(this)->ForceMeshUpdate();
    }
    return *m_Metrics;
}

float RichText::PreferredWidth() const
{
    if (!m_PreferredWidth)
    {
        TextSettings settings = Settings(-1.0f);
        // Measured unwrapped and cached without the rect, so unlike the metrics it survives a
        // resize.
        settings.WordWrapping = false;
        m_PreferredWidth = TextMetrics::Compute(settings).PreferredWidth();
    }
    return *m_PreferredWidth;
}

float RichText::PreferredHeight() const
{
    return Metrics().PreferredHeight();
}

Rect RichText::CharacterBox(int index) const
{
    const auto& characters = Metrics().Characters();
    if (index < 0 || static_cast<std::size_t>(index) >= characters.size())
    {
        return {};
    }
    return characters[static_cast<std::size_t>(index)].Box;
}

int RichText::FindLinkAt(Vector2 screenPoint, const Camera* camera) const
{
    Vector2 local;
    if (!RectUtility::ScreenPointToLocalPointInRectangle(GetRectTransform(), screenPoint, camera, &local))
    {
        // A ray that misses the rect's plane gives the same answer as a point on no link.
        return -1;
    }
    return Metrics().FindLinkAt(local);
}

TextMetrics::Link RichText::GetLink(int index) const
{
    const auto& links = Metrics().Links();
    if (index < 0 || static_cast<std::size_t>(index) >= links.size())
    {
        return {};
    }
    return links[static_cast<std::size_t>(index)];
}

void RichText::Deserialize(const FieldReader& reader)
{
    ReadGraphicFields(reader);
    reader.ReadInto(reader.Text("text"), m_Text);
    if (reader.Has("font"))
    {
        // Unlike a plain assignment, a null or wrongly typed asset leaves the present font in
        // place.
        if (auto font = std::dynamic_pointer_cast<Stage::Font>(reader.AssetField("font")))
        {
            m_Font = std::move(font);
        }
    }
    reader.ReadInto(reader.Float("fontSize"), m_FontSize);
    reader.ReadInto(reader.Int("fontStyle"), m_FontStyle);
    reader.ReadInto(reader.Int("alignment"), m_Alignment);
    reader.ReadInto(reader.Bool("wordWrapping"), m_WordWrapping);
    if (auto overflow = reader.Int("overflow"))
    {
        // Clamping keeps the cast on a named mode: -1 becomes Overflow and 5 becomes ScrollRect.
        m_Overflow = static_cast<TextOverflow>(Mathf::Clamp(*overflow, 0, 2));
    }
    reader.ReadInto(reader.Bool("richText"), m_RichTextEnabled);
    reader.ReadInto(reader.Float("lineSpacing"), m_LineSpacing);
    reader.ReadInto(reader.Float("paragraphSpacing"), m_ParagraphSpacing);
    // Dropped directly rather than through Changed(), so loading does not itself request a layout
    // pass.
    m_Metrics.reset();
    m_PreferredWidth.reset();
}

void RichText::CloneFrom(const RichText& original, CloneContext& context)
{
    (void)context;
    CopyGraphicFields(original);
    m_Text = original.m_Text;
    // The pointer is copied, so both texts share one font asset.
    m_Font = original.m_Font;
    m_FontSize = original.m_FontSize;
    m_FontStyle = original.m_FontStyle;
    m_Alignment = original.m_Alignment;
    m_WordWrapping = original.m_WordWrapping;
    m_Overflow = original.m_Overflow;
    m_RichTextEnabled = original.m_RichTextEnabled;
    m_LineSpacing = original.m_LineSpacing;
    m_ParagraphSpacing = original.m_ParagraphSpacing;
    m_GradientEnabled = original.m_GradientEnabled;
    m_Gradient = original.m_Gradient;
}
} // namespace Stage
