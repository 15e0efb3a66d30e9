/*
 * Builds a text field on top of an image widget and passes its settings between scripts, layouts
 * and the stage components. Both constructors run Init, which puts the input field on the widget's
 * node, adds a masked area with a placeholder and the typed text, and connects the field's events.
 * Most settings live in the components: setters write to the field, to the texts or to both, and
 * getters read one of them back. The input type name, the handler name and the original font are
 * kept in the widget. Accessors fetch the native objects afresh, because these can be gone while
 * the widget still exists.
 */
#include "gui/widgets/UIInput.h"

#include "gui/WidgetKind.h"
#include "gui/widgets/UIText.h"
#include "gui/widgets/WidgetSettings.h"
#include "script/executor/BehaviourExecutor.h"
#include "stage/canvas/Image.h"
#include "stage/canvas/InputField.h"
#include "stage/canvas/RectMask.h"
#include "stage/canvas/RichText.h"
#include "stage/canvas/TextMetrics.h"
#include "stage/scene/SceneObject.h"

#include <array>
#include <utility>

namespace Brannock::LuaSystem::GUI
{
namespace
{
// The script names differ from the stage names in places: "Text" selects Standard and "Number"
// selects IntegerNumber. SetInputType compares them exactly, so "password" matches nothing.
constexpr std::array<std::pair<std::string_view, Stage::InputContentType>, 5> ContentTypes{{
    {"Text", Stage::InputContentType::Standard},
    {"Password", Stage::InputContentType::Password},
    {"Number", Stage::InputContentType::IntegerNumber},
    {"Pin", Stage::InputContentType::Pin},
    {"Email", Stage::InputContentType::EmailAddress},
}};

// Colours are byte values scaled to 0..1: 245 / 255 is about 0.96 and 200 / 255 about 0.78.
// Selected shares the highlight colour, and Disabled is the pressed grey at about half opacity
// (128 / 255). Entries not set here keep the defaults of ColorBlock.
Stage::ColorBlock FieldColors()
{
    Stage::ColorBlock colors;
    colors.Highlighted = Stage::Color(245.0f / 255.0f, 245.0f / 255.0f, 245.0f / 255.0f, 1.0f);
    colors.Selected = colors.Highlighted;
    colors.Pressed = Stage::Color(200.0f / 255.0f, 200.0f / 255.0f, 200.0f / 255.0f, 1.0f);
    colors.Disabled = Stage::Color(200.0f / 255.0f, 200.0f / 255.0f, 200.0f / 255.0f, 128.0f / 255.0f);
    colors.FadeDuration = 0.1f;
    return colors;
}

// Makes both texts, so that they start with the same overflow and alignment and the placeholder
// stands where the typed text will appear; only the name and the font style differ. The alignment
// is the sum of one horizontal and one vertical value.
Stage::RichText& AddFieldText(Stage::RectTransform& area, const char* name, int style)
{
    Stage::RectTransform& rect = WidgetSettings::AddPart(area.GetSceneObject(), name);
    auto& text = rect.GetSceneObject().AddComponent<Stage::RichText>();
    text.SetOverflow(Stage::TextOverflow::ScrollRect);
    text.SetAlignment(Stage::TextAlignment::Left + Stage::TextAlignment::Middle);
    text.SetFontStyle(style);
    return text;
}
} // namespace

UIInput::UIInput()
{
    Init();
}

UIInput::UIInput(const std::string& uiName) : UIImage(uiName)
{
    Init();
}

// Runs once from each constructor and needs the node to exist already, as it is dereferenced at
// once. Another call would add a second field and a second set of parts.
void UIInput::Init()
{
    Stage::SceneObject& node = *NativeSceneNode();
    auto& field = node.AddComponent<Stage::InputField>();
    // The image inherited from UIImage is the graphic that the state colours below act on.
    field.SetTargetGraphic(Stage::Ref<Stage::Graphic>(NativeImage()));
    field.SetColors(FieldColors());
    // The parts are built while the node is inactive, so the field and its texts first wake and
    // enable with everything wired.
    node.SetActive(false);
    // The area carries the mask and, through SetTextViewport below, is also the field's viewport.
    // Both texts are its children, and Padding() and SetPadding() later work on this same
    // rectangle.
    Stage::RectTransform& area =
        WidgetSettings::AddPart(node, "Text Area", Stage::Vector2(5.0f, 5.0f), Stage::Vector2(-5.0f, -5.0f));
    area.GetSceneObject().AddComponent<Stage::RectMask>();
    m_TextArea = &area;
    Stage::RichText& placeholder = AddFieldText(area, "Placeholder", Stage::FontStyles::Italic);
    Stage::RichText& text = AddFieldText(area, "Text", Stage::FontStyles::Normal);
    m_Placeholder = &placeholder;
    m_Text = &text;
    field.SetTextViewport(Stage::Ref<Stage::RectTransform>(&area));
    field.SetPlaceholder(Stage::Ref<Stage::Graphic>(&placeholder));
    field.SetTextComponent(Stage::Ref<Stage::RichText>(&text));
    field.SetCustomCaretColor(true);
    // Markup is switched off in two places, in the field's editing and in the text's display.
    // SetRichText keeps the two in step, so they must also start out equal.
    field.SetRichTextEditing(false);
    text.SetRichTextEnabled(false);
    node.SetActive(true);
    field.SetLineType(Stage::InputLineType::SingleLine);
    placeholder.SetWordWrapping(false);
    text.SetWordWrapping(false);
    // Taken before anything can change the font; SetBordered passes it on with each change.
    m_OriginFont = text.Font();
    // The listeners capture the id instead of `this`, so one that fires after the widget is gone
    // holds no dangling pointer: the lookup gives null, the cast of null stays null, and the event
    // is dropped. The cast also rejects an object of another kind.
    const int id = ID();
    field.OnValueChanged().Add(
        [id](const std::string& value)
        {
            if (auto* widget = dynamic_cast<UIInput*>(UIObject::Find(id)))
            {
                widget->TextChanged(value);
            }
        });
    field.OnSelect().Add(
        [id]
        {
            if (auto* widget = dynamic_cast<UIInput*>(UIObject::Find(id)))
            {
                widget->PlayUISound("InputField");
            }
        });
}

// Does nothing when no handler is named or no executor exists, so the field also works without
// scripts. The handler name is read at each change, which lets a script replace or clear it at any
// time.
void UIInput::TextChanged(const std::string& text)
{
    BehaviourExecutor* executor = BehaviourExecutor::Instance();
    if (!m_TextChangeHandler.empty() && executor != nullptr)
    {
        executor->ExecuteScriptFunction(*this, m_TextChangeHandler, Base::WidgetValue{this}, text);
    }
}

// Looked up on each call instead of cached, so the result is null once the node is gone. Callers
// must test it.
Stage::InputField* UIInput::NativeInputField() const
{
    const Stage::SceneObject* node = NativeSceneNode();
    return node == nullptr ? nullptr : node->GetComponent<Stage::InputField>();
}

// Settings of the field; a widget whose node is gone reads defaults and ignores writes.
#define CLIENT_FIELD_OR(fallback)                                                                                      \
    Stage::InputField* field = NativeInputField();                                                                     \
    if (field == nullptr)                                                                                              \
    {                                                                                                                  \
        return fallback;                                                                                               \
    }

std::string UIInput::Text() const
{
    // The macro declares the local `field`, so it can stand only once in a scope. Its argument is
    // the value returned without a field, here an empty string.
    CLIENT_FIELD_OR({})
    return field->Text();
}
void UIInput::SetText(const std::string& value)
{
    // With an empty argument the macro expands to a plain return, as a void setter needs.
    CLIENT_FIELD_OR()
    field->SetText(value);
}
std::string UIInput::Placeholder() const
{
    const Stage::RichText* placeholder = m_Placeholder.Get();
    return placeholder == nullptr ? std::string() : placeholder->Text();
}
void UIInput::SetPlaceholder(const std::string& value)
{
    if (Stage::RichText* placeholder = m_Placeholder.Get())
    {
        placeholder->SetText(value);
    }
}
std::string UIInput::TextColor() const
{
    return WidgetSettings::ColorOf(m_Text.Get());
}
// One colour drives three things: the typed text takes it whole, the placeholder takes it at half
// opacity, and the caret takes it whole.
void UIInput::SetTextColor(const std::string& value)
{
    const Stage::Color color = WidgetSettings::ParseColor(value);
    if (Stage::RichText* text = m_Text.Get())
    {
        text->SetColor(color);
    }
    if (Stage::RichText* placeholder = m_Placeholder.Get())
    {
        // The alpha of the given colour is replaced, not scaled: (1, 0, 0, 1) and (1, 0, 0, 0.2)
        // both give a placeholder of (1, 0, 0, 0.5).
        placeholder->SetColor(Stage::Color(color.r, color.g, color.b, 0.5f));
    }
    // Comes last because the macro returns from the method when the field is missing; the texts
    // above are coloured either way. The caret uses this colour because Init turned the custom
    // caret colour on.
    CLIENT_FIELD_OR()
    field->SetCaretColor(color);
}
std::string UIInput::SelectionColor() const
{
    CLIENT_FIELD_OR({})
    return WidgetSettings::ColorText(field->SelectionColor());
}
void UIInput::SetSelectionColor(const std::string& value)
{
    CLIENT_FIELD_OR()
    field->SetSelectionColor(WidgetSettings::ParseColor(value));
}
float UIInput::FontSize() const
{
    const Stage::RichText* text = m_Text.Get();
    return text == nullptr ? 0.0f : text->FontSize();
}
// Sets typed text and placeholder together, so they keep one size. FontSize() therefore reads only
// the typed text, and gives 0 when that is gone.
void UIInput::SetFontSize(float value)
{
    for (Stage::RichText* text : {m_Text.Get(), m_Placeholder.Get()})
    {
        if (text != nullptr)
        {
            text->SetFontSize(value);
        }
    }
}
std::string UIInput::Alignment() const
{
    const Stage::RichText* text = m_Text.Get();
    return text == nullptr ? std::string() : TextLook::Alignment(*text);
}
void UIInput::SetAlignment(const std::string& name)
{
    for (Stage::RichText* text : {m_Text.Get(), m_Placeholder.Get()})
    {
        if (text != nullptr)
        {
            TextLook::SetAlignment(*text, name);
        }
    }
}
bool UIInput::Wordwrap() const
{
    const Stage::RichText* text = m_Text.Get();
    return text != nullptr && text->WordWrapping();
}
// Wrapping and overflow change as a pair on both texts: true gives ScrollRect, false gives
// Overflow. Setting the wrapping alone would leave the overflow mode of the other state.
void UIInput::SetWordwrap(bool value)
{
    for (Stage::RichText* text : {m_Text.Get(), m_Placeholder.Get()})
    {
        if (text != nullptr)
        {
            text->SetWordWrapping(value);
            text->SetOverflow(value ? Stage::TextOverflow::ScrollRect : Stage::TextOverflow::Overflow);
        }
    }
}
bool UIInput::Interactable() const
{
    CLIENT_FIELD_OR(false)
    return field->Interactable();
}
void UIInput::SetInteractable(bool value)
{
    CLIENT_FIELD_OR()
    field->SetInteractable(value);
}
bool UIInput::ReadOnly() const
{
    CLIENT_FIELD_OR(false)
    return field->ReadOnly();
}
void UIInput::SetReadOnly(bool value)
{
    CLIENT_FIELD_OR()
    field->SetReadOnly(value);
}
bool UIInput::RichText() const
{
    CLIENT_FIELD_OR(false)
    return field->RichTextEditing();
}
void UIInput::SetRichText(bool value)
{
    CLIENT_FIELD_OR()
    field->SetRichTextEditing(value);
    // The display must follow the editing flag set above. When the field is missing the macro has
    // already returned, and the text stays as it was.
    if (Stage::RichText* text = m_Text.Get())
    {
        text->SetRichTextEnabled(value);
    }
}
int UIInput::CharacterLimit() const
{
    CLIENT_FIELD_OR(0)
    return field->CharacterLimit();
}
void UIInput::SetCharacterLimit(int value)
{
    CLIENT_FIELD_OR()
    field->SetCharacterLimit(value);
}
// The name is stored even when it is not in the table or the field is gone, and InputType()
// returns that stored name. An unknown name leaves the field's content type as it was.
void UIInput::SetInputType(const std::string& name)
{
    m_InputType = name;
    CLIENT_FIELD_OR()
    for (const auto& [each, type] : ContentTypes)
    {
        if (each == name)
        {
            field->SetContentType(type);
            return;
        }
    }
}
int UIInput::LineLimit() const
{
    CLIENT_FIELD_OR(0)
    return field->LineLimit();
}
// Only a limit of exactly 1 makes a single-line field. Every other value, 0 included, selects the
// multi-line type: 3 gives MultiLineNewline with a limit of 3.
void UIInput::SetLineLimit(int value)
{
    CLIENT_FIELD_OR()
    field->SetLineType(value == 1 ? Stage::InputLineType::SingleLine : Stage::InputLineType::MultiLineNewline);
    field->SetLineLimit(value);
}
#undef CLIENT_FIELD_OR

Math::Vector4 UIInput::Padding() const
{
    return WidgetSettings::Padding(m_TextArea.Get());
}
void UIInput::SetPadding(const Math::Vector4& insets)
{
    WidgetSettings::SetPadding(m_TextArea.Get(), insets);
}
bool UIInput::Bordered() const
{
    const Stage::RichText* text = m_Text.Get();
    return text != nullptr && TextLook::IsBordered(*text);
}
void UIInput::SetBordered(bool value)
{
    for (Stage::RichText* text : {m_Text.Get(), m_Placeholder.Get()})
    {
        if (text != nullptr)
        {
            TextLook::SetBordered(*text, value, m_OriginFont);
        }
    }
}

// A `Property` entry serves scripts, layouts and the clone. Word wrap and border are split into a
// script and a layout entry, which keeps them out of the clone. A new setting that clones must
// carry belongs in the chain as a `Property`, ahead of the handler if writing it can change the
// text.
void UIInput::DeclareKind()
{
    using I = UIInput;
    using V = LayoutValues;
    using S = WidgetSettings;
    // In the order the clone writes them: the text is copied while the copy's handler is still empty,
    // so copying calls no script. Word wrap and the bordered font are not copied.
    WidgetKind<I, UIImage>("UIInput", "Input", "Input")
        .Property<&I::Padding, &I::SetPadding, &S::ReadPadding>("Padding")
        .Property<&I::Text, &I::SetText, &V::ReadText>("Text")
        .Property<&I::Placeholder, &I::SetPlaceholder, &V::ReadText>("Placeholder")
        .Property<&I::TextColor, &I::SetTextColor, &V::ReadText>("TextColor")
        .Property<&I::SelectionColor, &I::SetSelectionColor, &V::ReadText>("SelectionColor")
        .Property<&I::FontSize, &I::SetFontSize, &V::ReadFloat>("FontSize")
        .Property<&I::Alignment, &I::SetAlignment, &V::ReadText>("Alignment")
        .Property<&I::ReadOnly, &I::SetReadOnly, &V::ReadBool>("ReadOnly")
        .Property<&I::RichText, &I::SetRichText, &V::ReadBool>("RichText")
        .Property<&I::CharacterLimit, &I::SetCharacterLimit, &V::ReadInt>("CharacterLimit")
        .Property<&I::InputType, &I::SetInputType, &V::ReadText>("InputType")
        .Property<&I::LineLimit, &I::SetLineLimit, &V::ReadInt>("LineLimit")
        .Property<&I::TextChangeHandler, &I::SetTextChangeHandler, &V::ReadText>("TextChangeHandler")
        .ScriptProperty<&I::Wordwrap, &I::SetWordwrap>("Wordwrap")
        .LayoutProperty<&I::SetWordwrap, &V::ReadBool>("Wordwrap")
        .ScriptProperty<&I::Bordered, &I::SetBordered>("Bordered")
        .LayoutProperty<&I::SetBordered, &V::ReadBool>("Bordered")
        .Add();
}
} // namespace Brannock::LuaSystem::GUI
