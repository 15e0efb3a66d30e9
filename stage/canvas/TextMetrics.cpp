/*
 * Lays out text without a font, taking each character's width as its size times a fixed advance.
 * Compute decodes UTF-8 into code points, applies markup to build a glyph list, measures the
 * unwrapped width, wraps the glyphs into spans, and places the spans as lines and character boxes.
 * The visible text and the link texts come from the full glyph list, not from the placed lines.
 * FindLinkAt then searches the stored boxes.
 */
#include "stage/canvas/TextMetrics.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <charconv>
#include <limits>
#include <optional>

namespace Stage
{
namespace
{
constexpr char32_t Replacement = 0xFFFD;
constexpr char32_t ObjectReplacement = 0xFFFC;

// Each pass consumes at least one byte and emits one code point, so the byte count is enough to
// reserve. A bad sequence yields a replacement character and skips only its lead byte: E2 82 41
// gives two replacements and then 'A'.
std::vector<char32_t> DecodeUtf8(std::string_view text)
{
    std::vector<char32_t> out;
    out.reserve(text.size());
    std::size_t i = 0;
    while (i < text.size())
    {
        const auto lead = static_cast<unsigned char>(text[i]);
        int length = 0;
        char32_t cp = 0;
        if (lead < 0x80)
        {
            length = 1;
            cp = lead;
        }
        else if ((lead & 0xE0) == 0xC0)
        {
            length = 2;
            cp = lead & 0x1F;
        }
        else if ((lead & 0xF0) == 0xE0)
        {
            length = 3;
            cp = lead & 0x0F;
        }
        else if ((lead & 0xF8) == 0xF0)
        {
            length = 4;
            cp = lead & 0x07;
        }
        // Length stays 0 for a stray continuation byte or an unknown lead. The bounds test comes
        // first, so the loop below cannot read past the end of a cut-off sequence.
        bool valid = length > 0 && i + static_cast<std::size_t>(length) <= text.size();
        for (int k = 1; valid && k < length; ++k)
        {
            const auto next = static_cast<unsigned char>(text[i + static_cast<std::size_t>(k)]);
            valid = (next & 0xC0) == 0x80;
            // Each continuation byte adds six bits: E2 82 AC goes from 0x02 to 0x82 to 0x20AC.
            cp = (cp << 6) | (next & 0x3F);
        }
        if (!valid)
        {
            out.push_back(Replacement);
            ++i;
            continue;
        }
        out.push_back(cp);
        i += static_cast<std::size_t>(length);
    }
    return out;
}

void AppendUtf8(std::string& out, char32_t cp)
{
    if (cp < 0x80)
    {
        out.push_back(static_cast<char>(cp));
    }
    else if (cp < 0x800)
    {
        out.push_back(static_cast<char>(0xC0 | (cp >> 6)));
        out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    }
    else if (cp < 0x10000)
    {
        out.push_back(static_cast<char>(0xE0 | (cp >> 12)));
        out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    }
    else
    {
        out.push_back(static_cast<char>(0xF0 | (cp >> 18)));
        out.push_back(static_cast<char>(0x80 | ((cp >> 12) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    }
}

// Names outside this list are not markup, and their text stays visible. Several listed names have
// no effect on the layout; Compute just drops their tags.
constexpr std::array<std::string_view, 18> MarkupNames = {
    "b",   "i",   "u",         "s",         "color",     "alpha", "size", "link", "mark",
    "sup", "sub", "lowercase", "uppercase", "smallcaps", "font",  "nobr", "br",   "sprite"};

// Paragraph comes from a newline and can add paragraph spacing below its line; LineBreak comes
// from the br tag and adds none. Space marks the places where a line may wrap.
enum class GlyphKind
{
    Normal,
    Space,
    Paragraph,
    LineBreak,
};

struct Glyph
{
    char32_t CodePoint = 0;
    GlyphKind Kind = GlyphKind::Normal;
    float Width = 0.0f;
    float Size = 0.0f;
    // Index into the result's links, or -1 outside a link.
    int Link = -1;
};

struct Tag
{
    bool Closing = false;
    std::string Name;
    std::string Value;
    // Code points the tag spans, '<' and '>' included.
    std::size_t Length = 0;
};

std::string Unquote(std::string value)
{
    if (value.size() >= 2 && (value.front() == '"' || value.front() == '\'') && value.back() == value.front())
    {
        return value.substr(1, value.size() - 2);
    }
    return value;
}

// A markup tag starting at `start` ('<'), or nothing when the text there is literal.
std::optional<Tag> ReadTag(const std::vector<char32_t>& cps, std::size_t start)
{
    constexpr std::size_t MaxTagLength = 256;
    std::size_t end = start + 1;
    // Stopping at another '<' keeps the first one literal and lets the caller try the second as a
    // tag of its own. The length cap bounds the scan after a '<' that is never closed.
    while (end < cps.size() && cps[end] != '>' && cps[end] != '<' && end - start < MaxTagLength)
    {
        ++end;
    }
    if (end >= cps.size() || cps[end] != '>')
    {
        return std::nullopt;
    }
    std::string inner;
    for (std::size_t i = start + 1; i < end; ++i)
    {
        AppendUtf8(inner, cps[i]);
    }
    Tag tag;
    // Counted in code points because the caller steps through code points; the UTF-8 copy in
    // `inner` can be longer.
    tag.Length = end - start + 1;
    std::size_t pos = 0;
    if (!inner.empty() && inner[0] == '/')
    {
        tag.Closing = true;
        pos = 1;
    }
    std::size_t nameEnd = pos;
    while (nameEnd < inner.size() && std::isalpha(static_cast<unsigned char>(inner[nameEnd])) != 0)
    {
        ++nameEnd;
    }
    tag.Name = inner.substr(pos, nameEnd - pos);
    std::transform(tag.Name.begin(), tag.Name.end(), tag.Name.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    // Also turns away an empty name, as in "<>" or "</>".
    if (std::find(MarkupNames.begin(), MarkupNames.end(), tag.Name) == MarkupNames.end())
    {
        return std::nullopt;
    }
    const std::string rest = inner.substr(nameEnd);
    if (tag.Closing)
    {
        if (!rest.empty())
        {
            return std::nullopt;
        }
        return tag;
    }
    if (!rest.empty())
    {
        if (rest[0] == '=')
        {
            tag.Value = Unquote(rest.substr(1));
        }
        else if (rest[0] != ' ')
        {
            // The name must end at '=', a space or the end of the tag, so "<b1>" stays literal
            // text. Whatever follows a space is accepted but not kept in Value.
            return std::nullopt;
        }
    }
    return tag;
}

// `<size=24>`, `<size=150%>`, `<size=+4>`, `<size=-4>`, relative forms against the base size.
std::optional<float> ParseSize(const std::string& value, float base)
{
    if (value.empty())
    {
        return std::nullopt;
    }
    std::string number = value;
    bool percent = false;
    if (number.back() == '%')
    {
        percent = true;
        number.pop_back();
    }
    else if (number.size() > 2 && number.compare(number.size() - 2, 2, "px") == 0)
    {
        number.resize(number.size() - 2);
    }
    if (number.empty())
    {
        return std::nullopt;
    }
    // A sign makes a plain number relative, but not a percentage. With a base of 20, "+4" gives
    // 24, "-4" gives 16, "150%" gives 30 and "24px" gives 24.
    const bool relative = !percent && (number[0] == '+' || number[0] == '-');
    // from_chars reads the same on every locale; it takes no leading '+'.
    const std::size_t start = number[0] == '+' ? 1 : 0;
    float parsed = 0.0f;
    const char* end = number.data() + number.size();
    const auto [stop, error] = std::from_chars(number.data() + start, end, parsed);
    // Unread characters reject the whole value, so "24abc" sets no size.
    if (error != std::errc() || stop != end)
    {
        return std::nullopt;
    }
    float size = percent ? base * parsed / 100.0f : (relative ? base + parsed : parsed);
    // A relative size can fall below zero: "-30" on a base of 20 gives 0.
    return std::max(size, 0.0f);
}
} // namespace

bool TextMetrics::IsCombiningMark(char32_t cp)
{
    return (cp >= 0x0300 && cp <= 0x036F) || (cp >= 0x1DC0 && cp <= 0x1DFF) || (cp >= 0x20D0 && cp <= 0x20FF) ||
           (cp >= 0xFE20 && cp <= 0xFE2F);
}

TextMetrics TextMetrics::Compute(const TextSettings& settings)
{
    TextMetrics result;
    const std::vector<char32_t> cps = DecodeUtf8(settings.Text);
    const float baseSize = std::max(settings.FontSize, 0.0f);

    // 1. Glyphs, with the markup applied.
    std::vector<Glyph> glyphs;
    // A stack, so that closing a size tag returns to the enclosing size. The base entry at the
    // bottom is never popped, which keeps sizes.back() valid.
    std::vector<float> sizes{baseSize};
    int openLink = -1;
    for (std::size_t i = 0; i < cps.size(); ++i)
    {
        const char32_t cp = cps[i];
        if (settings.RichText && cp == '<')
        {
            if (std::optional<Tag> tag = ReadTag(cps, i))
            {
                // The loop's own increment covers the last code point, '>'.
                i += tag->Length - 1;
                if (tag->Name == "size")
                {
                    if (tag->Closing)
                    {
                        if (sizes.size() > 1)
                        {
                            sizes.pop_back();
                        }
                    }
                    else if (auto size = ParseSize(tag->Value, baseSize))
                    {
                        sizes.push_back(*size);
                    }
                }
                else if (tag->Name == "link")
                {
                    if (tag->Closing)
                    {
                        // Links do not nest: opening one replaces the current link, and closing
                        // ends it without going back to an outer one.
                        openLink = -1;
                    }
                    else
                    {
                        openLink = static_cast<int>(result.m_Links.size());
                        result.m_Links.push_back({tag->Value, {}});
                    }
                }
                else if (tag->Name == "br" && !tag->Closing)
                {
                    glyphs.push_back({'\n', GlyphKind::LineBreak, 0.0f, sizes.back(), -1});
                }
                else if (tag->Name == "sprite" && !tag->Closing)
                {
                    // A sprite is laid out as one character as wide as the current size, and it
                    // belongs to the open link.
                    glyphs.push_back({ObjectReplacement, GlyphKind::Normal, sizes.back(), sizes.back(), openLink});
                }
                continue;
            }
        }
        // Dropping the carriage return makes "\r\n" a single paragraph end.
        if (cp == '\r')
        {
            continue;
        }
        if (cp == '\n')
        {
            glyphs.push_back({cp, GlyphKind::Paragraph, 0.0f, sizes.back(), -1});
            continue;
        }
        // A combining mark is drawn over the character before it, so it takes no width of its own.
        const float width = IsCombiningMark(cp) ? 0.0f : sizes.back() * settings.Advance;
        glyphs.push_back({cp, cp == ' ' ? GlyphKind::Space : GlyphKind::Normal, width, sizes.back(), openLink});
    }

    // 2. Preferred width: the widest paragraph, unwrapped.
    {
        float width = 0.0f;
        for (const Glyph& glyph : glyphs)
        {
            if (glyph.Kind == GlyphKind::Paragraph || glyph.Kind == GlyphKind::LineBreak)
            {
                result.m_PreferredWidth = std::max(result.m_PreferredWidth, width);
                width = 0.0f;
                continue;
            }
            width += glyph.Width;
        }
        result.m_PreferredWidth = std::max(result.m_PreferredWidth, width);
    }

    // 3. Lines: greedy wrapping at spaces, inside a word longer than the line.
    const bool wrap = settings.WordWrapping && settings.Area.width > 0.0f;
    // The small slack absorbs rounding in the summed widths, so text whose width equals the area's
    // stays on one line. Without wrapping the limit is infinite and only explicit breaks end a
    // line.
    const float limit = wrap ? settings.Area.width + 1e-3f : std::numeric_limits<float>::infinity();
    // Line spacing is a percentage added to the line height: a LineHeight of 1.2 with a spacing of
    // 10 gives 1.32 times the size.
    const float lineFactor = settings.LineHeight * (1.0f + settings.LineSpacing / 100.0f);
    struct Span
    {
        std::size_t Begin = 0;
        std::size_t End = 0; // exclusive, breaks and consumed spaces included
        float Width = 0.0f;
        float MaxSize = 0.0f;
        bool Paragraph = false;
    };
    std::vector<Span> spans;
    std::vector<int> lineOf(glyphs.size(), -1);
    {
        Span current;
        float emptySize = baseSize;
        std::size_t lastSpace = std::numeric_limits<std::size_t>::max();
        auto widthOf = [&glyphs](std::size_t from, std::size_t to)
        {
            float sum = 0.0f;
            for (std::size_t k = from; k < to; ++k)
            {
                sum += glyphs[k].Width;
            }
            return sum;
        };
        // Ends the current span at `end`, exclusive, and starts the next one there. The width is
        // passed in because a space consumed by the wrap belongs to the span but not to its width.
        // Resetting lastSpace keeps a later wrap from going back to a space on a finished line.
        auto close = [&](std::size_t end, float width, bool paragraph)
        {
            current.End = end;
            current.Width = width;
            current.Paragraph = paragraph;
            current.MaxSize = 0.0f;
            for (std::size_t k = current.Begin; k < end; ++k)
            {
                if (glyphs[k].Kind == GlyphKind::Normal || glyphs[k].Kind == GlyphKind::Space)
                {
                    current.MaxSize = std::max(current.MaxSize, glyphs[k].Size);
                }
            }
            // A line holding only a break has no character to measure, so it takes the size of the
            // last glyph seen, or the base size for empty text.
            if (current.MaxSize == 0.0f)
            {
                current.MaxSize = emptySize;
            }
            spans.push_back(current);
            current = Span{};
            current.Begin = end;
            lastSpace = std::numeric_limits<std::size_t>::max();
        };
        float width = 0.0f;
        std::size_t i = 0;
        while (i < glyphs.size())
        {
            const Glyph& glyph = glyphs[i];
            emptySize = glyph.Size;
            if (glyph.Kind == GlyphKind::Paragraph || glyph.Kind == GlyphKind::LineBreak)
            {
                close(i + 1, width, glyph.Kind == GlyphKind::Paragraph);
                width = 0.0f;
                ++i;
                continue;
            }
            const bool lineHasGlyphs = i > current.Begin;
            // Zero-width glyphs never wrap, which keeps a combining mark on the line of its base
            // character. The first glyph of a line is accepted even when it is too wide; otherwise
            // the loop would never advance.
            if (glyph.Width > 0.0f && width + glyph.Width > limit && lineHasGlyphs)
            {
                if (glyph.Kind == GlyphKind::Space)
                {
                    // The space that overflows ends the line and is consumed by the break.
                    close(i + 1, width, false);
                    width = 0.0f;
                    ++i;
                    continue;
                }
                // Wraps the word as a whole. With glyphs 10 wide and a limit of 40, "aa bb"
                // overflows at the second 'b': the first line closes with width 20, the 'b'
                // already passed carries 10 over, and the second 'b' is tried again on the new
                // line.
                if (lastSpace != std::numeric_limits<std::size_t>::max() && lastSpace >= current.Begin)
                {
                    const std::size_t resume = lastSpace + 1;
                    close(resume, widthOf(current.Begin, lastSpace), false);
                    width = widthOf(resume, i);
                    continue;
                }
                // No space on this line, so the word is split before this glyph, which is then
                // tried again as the first of the next line.
                close(i, width, false);
                width = 0.0f;
                continue;
            }
            if (glyph.Kind == GlyphKind::Space)
            {
                lastSpace = i;
            }
            width += glyph.Width;
            ++i;
        }
        // The last line (also the only, empty one of an empty text).
        if (current.Begin < glyphs.size() || spans.empty() || spans.back().Paragraph ||
            glyphs.back().Kind == GlyphKind::LineBreak)
        {
            close(glyphs.size(), width, false);
        }
    }

    // 4. Heights, truncation and placement.
    float total = 0.0f;
    for (std::size_t s = 0; s < spans.size(); ++s)
    {
        total += spans[s].MaxSize * lineFactor;
        // Paragraph spacing counts only between lines, never below the last, and scales with the
        // base size: 50 on a base of 20 adds 10. The placement loop must apply the same rule to
        // match this total.
        if (spans[s].Paragraph && s + 1 < spans.size())
        {
            total += baseSize * settings.ParagraphSpacing / 100.0f;
        }
    }
    // Taken before truncation, so it covers the lines that do not fit as well.
    result.m_PreferredHeight = total;

    const Rect& area = settings.Area;
    // The low byte of the alignment holds the horizontal part and the higher bits the vertical.
    // Values not matched below fall back to left and to the vertical middle.
    const int horizontal = settings.Alignment & 0xFF;
    const int vertical = settings.Alignment & ~0xFF;
    float top = area.YMax();
    if (vertical == TextAlignment::Bottom)
    {
        top = area.YMin() + total;
    }
    else if (vertical != TextAlignment::Top)
    {
        top = area.Center().y + total * 0.5f;
    }
    // Y grows upward, so lines are placed by moving down from the top edge.
    float y = top;
    float rendered = 0.0f;
    for (std::size_t s = 0; s < spans.size(); ++s)
    {
        const Span& span = spans[s];
        Line line;
        line.Height = span.MaxSize * lineFactor;
        line.Top = y;
        line.Width = span.Width;
        line.SpaceAfter = span.Paragraph && s + 1 < spans.size() ? baseSize * settings.ParagraphSpacing / 100.0f : 0.0f;
        const float bottom = y - line.Height;
        // The first line that would cross the lower edge stops placement, so it and all later
        // lines get no boxes. The slack forgives rounding when the text fits exactly.
        if (settings.Truncate && bottom < area.YMin() - 1e-3f)
        {
            result.m_Truncated = true;
            break;
        }
        rendered = top - bottom;
        float x = area.XMin();
        if (horizontal == TextAlignment::Center)
        {
            x = area.XMin() + (area.width - line.Width) * 0.5f;
        }
        else if (horizontal == TextAlignment::Right)
        {
            x = area.XMax() - line.Width;
        }
        const int lineIndex = static_cast<int>(result.m_Lines.size());
        line.FirstCharacter = static_cast<int>(result.m_Characters.size());
        // Break glyphs get no box, but a space consumed by the wrap does, past the line's counted
        // width. Characters therefore do not match positions in the visible text one to one.
        for (std::size_t k = span.Begin; k < span.End; ++k)
        {
            lineOf[k] = lineIndex;
            const Glyph& glyph = glyphs[k];
            if (glyph.Kind == GlyphKind::Paragraph || glyph.Kind == GlyphKind::LineBreak)
            {
                continue;
            }
            Character character;
            character.CodePoint = glyph.CodePoint;
            character.Line = lineIndex;
            character.Link = glyph.Link;
            character.Box = Rect(x, bottom, glyph.Width, line.Height);
            x += glyph.Width;
            result.m_Characters.push_back(character);
        }
        line.CharacterCount = static_cast<int>(result.m_Characters.size()) - line.FirstCharacter;
        result.m_Lines.push_back(line);
        y = bottom - line.SpaceAfter;
    }
    result.m_RenderedHeight = rendered;

    // 5. Visible text and link texts (also of lines cut off by truncation).
    for (std::size_t k = 0; k < glyphs.size(); ++k)
    {
        const Glyph& glyph = glyphs[k];
        if (glyph.Kind == GlyphKind::Paragraph)
        {
            result.m_VisibleText.push_back('\n');
            continue;
        }
        if (glyph.Kind == GlyphKind::LineBreak)
        {
            result.m_VisibleText.push_back('\n');
            continue;
        }
        AppendUtf8(result.m_VisibleText, glyph.CodePoint);
        // Breaks were handled above, so a link that spans two lines has no newline in its own
        // text.
        if (glyph.Link >= 0)
        {
            AppendUtf8(result.m_Links[static_cast<std::size_t>(glyph.Link)].Text, glyph.CodePoint);
        }
    }
    return result;
}

// Expects the point in the same coordinates as the layout area and returns a link index, or -1 for
// a miss. Links on truncated lines have no boxes and cannot be hit.
int TextMetrics::FindLinkAt(Vector2 localPoint) const
{
    for (const Character& character : m_Characters)
    {
        if (character.Link >= 0 && character.Box.width > 0.0f && character.Box.Contains(localPoint))
        {
            return character.Link;
        }
    }
    return -1;
}
} // namespace Stage
