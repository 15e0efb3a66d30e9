#pragma once

#include "stage/canvas/RichText.h"
#include "stage/canvas/Selectable.h"
#include "stage/core/Event.h"

#include <string>

namespace Stage
{
enum class InputContentType
{
    Standard,
    Password,
    IntegerNumber,
    Pin,
    EmailAddress,
    Custom,
};

enum class InputLineType
{
    SingleLine,
    MultiLineNewline,
};

// A text entry block. While selected, typed text (from the input driver) is appended character by
// character when it passes the content type's rule, the limits and the line type; "\b" deletes the
// last character. Password and pin show '*' per character in the text component.
class InputField : public Selectable
{
public:
    Ref<RectTransform> TextViewport() const { return m_TextViewport; }
    void SetTextViewport(Ref<RectTransform> viewport) { m_TextViewport = viewport; }
    Ref<RichText> TextComponent() const { return m_TextComponent; }
    void SetTextComponent(Ref<RichText> text);
    // Enabled while the text is empty.
    Ref<Stage::Graphic> Placeholder() const { return m_Placeholder; }
    void SetPlaceholder(Ref<Stage::Graphic> placeholder);

    const std::string& Text() const { return m_Text; }
    // Raises `OnValueChanged` only when the text differs; the character limit applies.
    void SetText(std::string text);
    Event<const std::string&>& OnValueChanged() { return m_OnValueChanged; }
    Event<const std::string&>& OnEndEdit() { return m_OnEndEdit; }
    Event<>& OnSelect() { return m_OnSelect; }

    int CharacterLimit() const { return m_CharacterLimit; }
    void SetCharacterLimit(int limit);
    int LineLimit() const { return m_LineLimit; }
    void SetLineLimit(int limit) { m_LineLimit = limit < 0 ? 0 : limit; }
    InputLineType LineType() const { return m_LineType; }
    // On a field whose content type is neither standard nor custom, the content type becomes custom.
    void SetLineType(InputLineType type);
    InputContentType ContentType() const { return m_ContentType; }
    // Every type but standard and custom forces a single line.
    void SetContentType(InputContentType type);
    bool ReadOnly() const { return m_ReadOnly; }
    void SetReadOnly(bool value) { m_ReadOnly = value; }
    bool RichTextEditing() const { return m_RichTextEditing; }
    void SetRichTextEditing(bool value) { m_RichTextEditing = value; }
    Stage::Color CaretColor() const { return m_CaretColor; }
    void SetCaretColor(Stage::Color color) { m_CaretColor = color; }
    bool CustomCaretColor() const { return m_CustomCaretColor; }
    void SetCustomCaretColor(bool value) { m_CustomCaretColor = value; }
    Stage::Color SelectionColor() const { return m_SelectionColor; }
    void SetSelectionColor(Stage::Color color) { m_SelectionColor = color; }
    bool IsMultiLine() const { return m_LineType != InputLineType::SingleLine; }

    // Applies typed UTF-8 text (called by the event system for the selected field).
    void ProcessTyped(const std::string& typed);
    // Whether the character may follow the current text under the content type's rule.
    bool IsAccepted(char32_t character) const;

    bool HandlesPointerEvent(PointerEventKind kind) const override;
    void OnPointerEvent(PointerEventKind kind, const PointerEvent& event) override;

    void Deserialize(const FieldReader& reader);
    void CloneFrom(const InputField& original, CloneContext& context);

private:
    void Refresh();
    void Changed(std::string text);

    Ref<RectTransform> m_TextViewport;
    Ref<RichText> m_TextComponent;
    Ref<Stage::Graphic> m_Placeholder;
    std::string m_Text;
    int m_CharacterLimit = 0;
    int m_LineLimit = 0;
    InputLineType m_LineType = InputLineType::SingleLine;
    InputContentType m_ContentType = InputContentType::Standard;
    bool m_ReadOnly = false;
    bool m_RichTextEditing = true;
    Stage::Color m_CaretColor{0.19607843f, 0.19607843f, 0.19607843f, 1.0f};
    bool m_CustomCaretColor = false;
    Stage::Color m_SelectionColor{0.65882355f, 0.80784315f, 1.0f, 0.7529412f};
    bool m_Editing = false;
    Event<const std::string&> m_OnValueChanged;
    Event<const std::string&> m_OnEndEdit;
    Event<> m_OnSelect;
};
} // namespace Stage
