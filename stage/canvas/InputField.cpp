/*
 * Keeps the text of an entry field and filters what is typed into it. ProcessTyped takes typed
 * characters one by one through the line, content and character limit checks, while SetText
 * applies the character limit and line type to a whole string. Both end in Changed, which stores
 * the text, updates the display through Refresh and then raises OnValueChanged. Lengths and
 * deletions count UTF-8 code points, not bytes. m_Editing links typing and selection to OnEndEdit,
 * so one edit ends once.
 */
#include "stage/canvas/InputField.h"

#include "stage/math/Mathf.h"
#include "stage/scene/CloneContext.h"
#include "stage/scene/FieldReader.h"

#include <algorithm>
#include <string_view>

namespace Stage
{
namespace
{
// Splits UTF-8 into code points with their byte lengths (a bad byte counts as one character).
std::vector<std::pair<char32_t, std::size_t>> CodePoints(std::string_view text)
{
    std::vector<std::pair<char32_t, std::size_t>> out;
    std::size_t i = 0;
    while (i < text.size())
    {
        const auto lead = static_cast<unsigned char>(text[i]);
        // The high bits of the lead byte give the length: 0xE2 & 0xF0 is 0xE0, so three bytes.
        std::size_t length = lead < 0x80 ? 1 : (lead & 0xE0) == 0xC0 ? 2 : (lead & 0xF0) == 0xE0 ? 3 : 4;
        // A stray continuation byte, or a sequence cut off by the end of the text, is taken as one
        // byte. This keeps the reads below inside the text.
        if ((lead & 0xC0) == 0x80 || i + length > text.size())
        {
            length = 1;
        }
        // The mask drops the length bits of the lead byte, then each further byte adds six bits.
        // E2 82 AC starts as 0x2, becomes 0x82 and ends as 0x20AC.
        char32_t cp = length == 1 ? lead : (lead & (0xFF >> (length + 1)));
        for (std::size_t k = 1; k < length; ++k)
        {
            cp = (cp << 6) | (static_cast<unsigned char>(text[i + k]) & 0x3F);
        }
        out.emplace_back(cp, length);
        i += length;
    }
    return out;
}

bool IsDigit(char32_t c)
{
    return c >= '0' && c <= '9';
}

bool IsAsciiLetter(char32_t c)
{
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}

constexpr std::u32string_view EmailSpecials = U"!#$%&'*+-/=?^_{}~`|";
} // namespace

void InputField::SetTextComponent(Ref<RichText> text)
{
    m_TextComponent = text;
    Refresh();
}

void InputField::SetPlaceholder(Ref<Stage::Graphic> placeholder)
{
    m_Placeholder = placeholder;
    Refresh();
}

void InputField::Refresh()
{
    if (RichText* text = m_TextComponent.Get())
    {
        if (m_ContentType == InputContentType::Password || m_ContentType == InputContentType::Pin)
        {
            // One star per code point: a two-byte letter followed by a digit shows two stars, not
            // three.
            text->SetText(std::string(CodePoints(m_Text).size(), '*'));
        }
        else
        {
            text->SetText(m_Text);
        }
    }
    if (Stage::Graphic* placeholder = m_Placeholder.Get())
    {
        placeholder->SetEnabled(m_Text.empty());
    }
}

void InputField::Changed(std::string text)
{
    // Equal text stops here, so a listener that sets the current text again does not cause another
    // event.
    if (text == m_Text)
    {
        return;
    }
    m_Text = std::move(text);
    // Store and display are updated before the event, so listeners already see the new text in
    // both.
    Refresh();
    m_OnValueChanged.Invoke(m_Text);
}

void InputField::SetText(std::string text)
{
    if (m_CharacterLimit > 0)
    {
        const auto points = CodePoints(text);
        if (points.size() > static_cast<std::size_t>(m_CharacterLimit))
        {
            std::size_t bytes = 0;
            for (int i = 0; i < m_CharacterLimit; ++i)
            {
                bytes += points[static_cast<std::size_t>(i)].second;
            }
            // Summing code point lengths keeps the cut off the middle of a character: limit 2 on
            // lengths 1, 2, 1 keeps 3 bytes.
            text.resize(bytes);
        }
    }
    if (!IsMultiLine())
    {
        std::erase(text, '\n');
    }
    Changed(std::move(text));
}

void InputField::SetCharacterLimit(int limit)
{
    // Zero means no limit, and negative values become zero.
    m_CharacterLimit = limit < 0 ? 0 : limit;
    // Runs the current text through the new limit, which raises OnValueChanged if it gets shorter.
    SetText(m_Text);
}

void InputField::SetLineType(InputLineType type)
{
    m_LineType = type;
    if (m_ContentType != InputContentType::Standard && m_ContentType != InputContentType::Custom)
    {
        m_ContentType = InputContentType::Custom;
    }
}

void InputField::SetContentType(InputContentType type)
{
    m_ContentType = type;
    if (type != InputContentType::Standard && type != InputContentType::Custom)
    {
        m_LineType = InputLineType::SingleLine;
    }
    // Masking depends on the content type, so the display is rebuilt. The stored text is not
    // filtered again.
    Refresh();
}

bool InputField::IsAccepted(char32_t c) const
{
    switch (m_ContentType)
    {
    case InputContentType::IntegerNumber:
        // A minus sign passes only as the first character: it is taken in an empty field and
        // refused after "5".
        return IsDigit(c) || (c == '-' && m_Text.empty());
    case InputContentType::Pin:
        return IsDigit(c);
    case InputContentType::EmailAddress:
        if (c == '@')
        {
            return m_Text.find('@') == std::string::npos;
        }
        return IsAsciiLetter(c) || IsDigit(c) || c == '.' || EmailSpecials.find(c) != std::u32string_view::npos;
    default:
        // Control characters other than tab are refused. Line breaks do not come this way from
        // ProcessTyped, which handles them before it asks.
        return c >= 0x20 || c == '\t';
    }
}

void InputField::ProcessTyped(const std::string& typed)
{
    if (!IsInteractable() || m_ReadOnly)
    {
        return;
    }
    std::size_t offset = 0;
    // Each character is checked against the text left by the one before it, so pasting "1-2" into
    // an integer field gives "12".
    for (const auto& [cp, length] : CodePoints(typed))
    {
        const std::string_view bytes(typed.data() + offset, length);
        // Advanced before any of the skips below, so that refused characters do not shift the
        // bytes of later ones.
        offset += length;
        if (cp == '\b')
        {
            m_Editing = true;
            const auto points = CodePoints(m_Text);
            if (!points.empty())
            {
                std::string shorter = m_Text;
                // Removes all bytes of the last code point, so a multi-byte character goes in one
                // step.
                shorter.resize(m_Text.size() - points.back().second);
                Changed(std::move(shorter));
            }
            continue;
        }
        if (cp == '\n' || cp == '\r')
        {
            if (!IsMultiLine())
            {
                m_Editing = false;
                // In a single-line field a line break submits the text instead of being added.
                // Clearing m_Editing first means a later Deselect does not raise OnEndEdit again,
                // unless more was typed in between.
                m_OnEndEdit.Invoke(m_Text);
                continue;
            }
            const auto lines = static_cast<int>(std::count(m_Text.begin(), m_Text.end(), '\n')) + 1;
            // "a\nb\nc" has two breaks and so three lines; with a line limit of 3 another break is
            // dropped. A limit of 0 turns the check off.
            if (m_LineLimit > 0 && lines >= m_LineLimit)
            {
                continue;
            }
        }
        else if (!IsAccepted(cp))
        {
            continue;
        }
        // Accepted line breaks reach this check too and count as characters.
        if (m_CharacterLimit > 0 && CodePoints(m_Text).size() >= static_cast<std::size_t>(m_CharacterLimit))
        {
            continue;
        }
        m_Editing = true;
        // A carriage return is stored as "\n", the only break that the line count looks for.
        Changed(m_Text + std::string(cp == '\r' ? std::string_view("\n") : bytes));
    }
}

bool InputField::HandlesPointerEvent(PointerEventKind kind) const
{
    // Claiming clicks stops the event system from passing them on to an ancestor.
    return kind == PointerEventKind::PointerClick || Selectable::HandlesPointerEvent(kind);
}

void InputField::OnPointerEvent(PointerEventKind kind, const PointerEvent& event)
{
    if (kind == PointerEventKind::Select)
    {
        m_Editing = true;
        m_OnSelect.Invoke();
    }
    else if (kind == PointerEventKind::Deselect && m_Editing)
    {
        m_Editing = false;
        m_OnEndEdit.Invoke(m_Text);
    }
    // Select and Deselect still go to the base class after the field's own handling; clicks end
    // here.
    if (kind != PointerEventKind::PointerClick)
    {
        Selectable::OnPointerEvent(kind, event);
    }
}

void InputField::Deserialize(const FieldReader& reader)
{
    ReadSelectableFields(reader);
    if (reader.Has("textViewport"))
    {
        m_TextViewport = RefCast<RectTransform>(reader.ComponentField("textViewport"));
    }
    if (reader.Has("textComponent"))
    {
        m_TextComponent = RefCast<RichText>(reader.ComponentField("textComponent"));
    }
    if (reader.Has("placeholder"))
    {
        m_Placeholder = RefCast<Stage::Graphic>(reader.ComponentField("placeholder"));
    }
    // Loading writes the members directly, so it raises no OnValueChanged.
    reader.ReadInto(reader.Text("text"), m_Text);
    reader.ReadInto(reader.Int("characterLimit"), m_CharacterLimit);
    reader.ReadInto(reader.Int("lineLimit"), m_LineLimit);
    if (auto type = reader.Int("lineType"))
    {
        // Any value other than 0 loads as multi-line.
        m_LineType = *type == 0 ? InputLineType::SingleLine : InputLineType::MultiLineNewline;
    }
    if (auto type = reader.Int("contentType"))
    {
        m_ContentType = static_cast<InputContentType>(Mathf::Clamp(*type, 0, 5));
    }
    reader.ReadInto(reader.Bool("readOnly"), m_ReadOnly);
    reader.ReadInto(reader.Bool("richTextEditing"), m_RichTextEditing);
    reader.ReadInto(reader.ColorField("caretColor"), m_CaretColor);
    reader.ReadInto(reader.Bool("customCaretColor"), m_CustomCaretColor);
    reader.ReadInto(reader.ColorField("selectionColor"), m_SelectionColor);
}

void InputField::CloneFrom(const InputField& original, CloneContext& context)
{
    CopySelectableFields(original, context);
    // References go through the clone context, while plain values are copied as they are.
    // Listeners and the editing state are not copied.
    m_TextViewport = context.Remap(original.m_TextViewport);
    m_TextComponent = context.Remap(original.m_TextComponent);
    m_Placeholder = context.Remap(original.m_Placeholder);
    m_Text = original.m_Text;
    m_CharacterLimit = original.m_CharacterLimit;
    m_LineLimit = original.m_LineLimit;
    m_LineType = original.m_LineType;
    m_ContentType = original.m_ContentType;
    m_ReadOnly = original.m_ReadOnly;
    m_RichTextEditing = original.m_RichTextEditing;
    m_CaretColor = original.m_CaretColor;
    m_CustomCaretColor = original.m_CustomCaretColor;
    m_SelectionColor = original.m_SelectionColor;
}
} // namespace Stage
