/*
 * Puts a rich text component on the widget's scene node and offers its settings to scripts and
 * layouts as plain texts, numbers and flags. Getters and setters look the component up afresh, so
 * a widget whose node is gone still answers. The widget itself keeps just the font the component
 * started with, which SetBordered(false) puts back, and the shared list of font style names. Link
 * taps go through a second component that SetClickEvent adds on demand. TextLook holds the parts
 * that need nothing but a text component, and DeclareKind registers the settings for layouts,
 * scripts and clones.
 */
#include "gui/widgets/UIText.h"

#include "foundation/runtime/BKDebug.h"
#include "foundation/runtime/ClientState.h"
#include "gui/WidgetKind.h"
#include "gui/native/UIRichText.h"
#include "gui/widgets/WidgetSettings.h"
#include "script/LuaSystemManager.h"
#include "script/lua/LuaFunction.h"
#include "stage/asset/BuiltinResources.h"
#include "stage/canvas/Font.h"
#include "stage/canvas/RichText.h"
#include "stage/math/ColorUtility.h"
#include "stage/scene/SceneObject.h"

namespace Brannock::LuaSystem::GUI
{
namespace Native = Engine::Utilities::Native::UI;

namespace
{
struct BorderedFontStore
{
    // Null until a load succeeds; BorderedFont tests for null to decide whether to load again.
    Stage::AssetPtr<Stage::Font> Font;
};

// Raycasts start switched off, so a plain text takes no taps. SetInteractable(true) or the first
// SetClickEvent switches them on.
Stage::RichText& AddLabel(Stage::SceneObject& node)
{
    auto& text = node.AddComponent<Stage::RichText>();
    text.SetRaycastTarget(false);
    return text;
}

// Every setting of a text whose node is gone reads its default and ignores writes.
#define CLIENT_TEXT_OR(fallback)                                                                                       \
    Stage::RichText* text = NativeRichLabel();                                                                         \
    if (text == nullptr)                                                                                               \
    {                                                                                                                  \
        return fallback;                                                                                               \
    }
} // namespace

// The reference points into the run-wide store. The font in it is null after a failed load, so
// callers test it before use.
const Stage::AssetPtr<Stage::Font>& UIText::BorderedFont()
{
    Stage::AssetPtr<Stage::Font>& font = Engine::Utilities::ClientState::Store<BorderedFontStore>().Font;
    if (font == nullptr)
    {
        font = Stage::BuiltinResources::Load<Stage::Font>("Fonts/UI - Border");
    }
    return font;
}

Binding::LuaRef TextLook::ScriptList(const Base::SharedTexts& names)
{
    // Without a Lua state or a list the result is nil. A list that exists but is empty passes this
    // test and gives an empty table instead.
    lua_State* L = LuaSystemManager::LuaEnv();
    if (L == nullptr || !names)
    {
        return {};
    }
    // The table stays on the stack until the return, where FromStack takes its reference before
    // the guard restores the stack.
    Binding::StackGuard guard(L);
    lua_createtable(L, static_cast<int>(names->size()), 0);
    // Lua lists count from 1: the names "Bold" and "Italic" become t[1] = "Bold" and t[2] =
    // "Italic".
    lua_Integer key = 1;
    for (const std::string& name : *names)
    {
        lua_pushlstring(L, name.data(), name.size());
        // The name is on top, so the table is at -2. lua_rawseti pops the name, which leaves the
        // table on top for the next round and for FromStack.
        lua_rawseti(L, -2, key++);
    }
    return Binding::LuaRef::FromStack(L, -1);
}

std::string TextLook::Alignment(const Stage::RichText& text)
{
    return WidgetSettings::AlignmentName(text.Alignment());
}

// A name that WidgetSettings does not know yields no value, and the text keeps its alignment.
void TextLook::SetAlignment(Stage::RichText& text, const std::string& name)
{
    if (const std::optional<int> value = WidgetSettings::Alignment(name))
    {
        text.SetAlignment(*value);
    }
}

bool TextLook::IsBordered(const Stage::RichText& text)
{
    const Stage::AssetPtr<Stage::Font>& bordered = UIText::BorderedFont();
    // Without the null test, a text that has no font would count as bordered while the bordered
    // font is missing, since two null pointers compare equal.
    return bordered != nullptr && text.Font() == bordered;
}

void TextLook::SetBordered(Stage::RichText& text, bool value, const Stage::AssetPtr<Stage::Font>& origin)
{
    // Switching off needs just the origin font, so it works even when the bordered font cannot be
    // loaded.
    if (!value)
    {
        text.SetFont(origin);
        return;
    }
    if (const Stage::AssetPtr<Stage::Font>& bordered = UIText::BorderedFont())
    {
        text.SetFont(bordered);
    }
    else
    {
        Engine::Utilities::BKDebug::LogWarning("The font \"Fonts/UI - Border\" is missing; the text keeps its font.");
    }
}

UIText::UIText()
{
    // The font is read straight after the component is added, before a layout or script can change
    // it, so m_OriginFont is the component's own default.
    m_OriginFont = AddLabel(*NativeSceneNode()).Font();
}

UIText::UIText(const std::string& uiName) : UIRectTransform(uiName)
{
    m_OriginFont = AddLabel(*NativeSceneNode()).Font();
}

// Looks the component up on each call instead of keeping a pointer, which would dangle once the
// node is gone. Null means there is no node or no text component on it.
Stage::RichText* UIText::NativeRichLabel() const
{
    const Stage::SceneObject* node = NativeSceneNode();
    return node == nullptr ? nullptr : node->GetComponent<Stage::RichText>();
}

std::string UIText::Text() const
{
    // The macro declares the local `text` used below and returns its argument when the label is
    // missing; {} stands for an empty string here.
    CLIENT_TEXT_OR({})
    return text->Text();
}
void UIText::SetText(const std::string& value)
{
    // With an empty argument the macro's early exit is a plain return, as a void method needs.
    CLIENT_TEXT_OR()
    // The link component reads the same text component, so bound links follow the new text.
    text->SetText(value);
}
std::string UIText::TextColor() const
{
    return WidgetSettings::ColorOf(NativeRichLabel());
}
void UIText::SetTextColor(const std::string& value)
{
    WidgetSettings::SetColorOf(NativeRichLabel(), value);
}

// A gradient that was set but is switched off also reads as two empty texts.
std::vector<std::string> UIText::GradientColor() const
{
    const Stage::RichText* text = NativeRichLabel();
    if (text == nullptr || !text->VertexGradientEnabled())
    {
        return {"", ""};
    }
    // SetGradientColor stores the corners as top, top, bottom, bottom, so index 0 is the top
    // colour and index 2 the bottom. Red over blue is stored as red, red, blue, blue and reads
    // back as FF0000 and 0000FF.
    return {Stage::ColorUtility::ToHtmlStringRGB(text->Gradient()[0]),
            Stage::ColorUtility::ToHtmlStringRGB(text->Gradient()[2])};
}
void UIText::SetGradientColor(const std::vector<std::string>& colors)
{
    CLIENT_TEXT_OR()
    if (colors.size() != 2)
    {
        return;
    }
    const Stage::Color top = WidgetSettings::ParseColor(colors[0]);
    const Stage::Color bottom = WidgetSettings::ParseColor(colors[1]);
    text->SetGradient({top, top, bottom, bottom});
    text->SetVertexGradientEnabled(true);
}
// A script value that TextsOf cannot turn into a list is ignored. A list of the wrong length gets
// through here and is turned away by SetGradientColor.
void UIText::SetGradientColorFromScript(const Binding::LuaRef& colors)
{
    if (const auto texts = WidgetSettings::TextsOf(colors))
    {
        SetGradientColor(*texts);
    }
}

float UIText::FontSize() const
{
    CLIENT_TEXT_OR(0.0f)
    return text->FontSize();
}
void UIText::SetFontSize(float value)
{
    CLIENT_TEXT_OR()
    text->SetFontSize(value);
}
void UIText::SetFontStyles(const std::optional<std::vector<std::string>>& names)
{
    ShareFontStyles(Base::ShareTexts(names));
}
// Both the layout and script setters end here, and so does cloning. It keeps the pointer it is
// given, so a clone and its source hold the same list.
void UIText::ShareFontStyles(const Base::SharedTexts& names)
{
    // Stored ahead of the label check, so FontStyles returns the new list even when the node is
    // gone.
    m_FontStyles = names;
    CLIENT_TEXT_OR()
    text->SetFontStyle(names ? WidgetSettings::FontStyle(*names) : 0);
}
void UIText::SetFontStylesFromScript(const Binding::LuaRef& names)
{
    SetFontStyles(WidgetSettings::TextsOf(names));
}
Binding::LuaRef UIText::FontStylesForScript() const
{
    return TextLook::ScriptList(m_FontStyles);
}

std::string UIText::Alignment() const
{
    CLIENT_TEXT_OR({})
    return TextLook::Alignment(*text);
}
void UIText::SetAlignment(const std::string& name)
{
    CLIENT_TEXT_OR()
    TextLook::SetAlignment(*text, name);
}
bool UIText::OverflowTruncate() const
{
    CLIENT_TEXT_OR(false)
    return text->Overflow() == Stage::TextOverflow::Truncate;
}
void UIText::SetOverflowTruncate(bool value)
{
    CLIENT_TEXT_OR()
    text->SetOverflow(value ? Stage::TextOverflow::Truncate : Stage::TextOverflow::Overflow);
}
bool UIText::Wordwrap() const
{
    CLIENT_TEXT_OR(false)
    return text->WordWrapping();
}
// Changes two settings: wrapping on also truncates, wrapping off also lets the text overflow.
void UIText::SetWordwrap(bool value)
{
    CLIENT_TEXT_OR()
    text->SetWordWrapping(value);
    // Overwrites an earlier SetOverflowTruncate. To combine wrapping with overflowing text, set
    // Wordwrap first and OverflowTruncate after it.
    text->SetOverflow(value ? Stage::TextOverflow::Truncate : Stage::TextOverflow::Overflow);
}
bool UIText::Interactable() const
{
    CLIENT_TEXT_OR(false)
    return text->RaycastTarget();
}
void UIText::SetInteractable(bool value)
{
    CLIENT_TEXT_OR()
    text->SetRaycastTarget(value);
}
bool UIText::RichText() const
{
    CLIENT_TEXT_OR(false)
    return text->RichTextEnabled();
}
void UIText::SetRichText(bool value)
{
    CLIENT_TEXT_OR()
    text->SetRichTextEnabled(value);
}
// The three sizing switches work on the scene node, not on the text component, so they bypass the
// macro and hand the node to WidgetSettings.
bool UIText::AutoSize() const
{
    return WidgetSettings::AutoSize(NativeSceneNode());
}
void UIText::SetAutoSize(bool value)
{
    WidgetSettings::SetAutoSize(NativeSceneNode(), value);
}
bool UIText::AutoWidth() const
{
    return WidgetSettings::AutoWidth(NativeSceneNode());
}
void UIText::SetAutoWidth(bool value)
{
    WidgetSettings::SetAutoWidth(NativeSceneNode(), value);
}
bool UIText::AutoHeight() const
{
    return WidgetSettings::AutoHeight(NativeSceneNode());
}
void UIText::SetAutoHeight(bool value)
{
    WidgetSettings::SetAutoHeight(NativeSceneNode(), value);
}
float UIText::LineSpace() const
{
    CLIENT_TEXT_OR(0.0f)
    return text->LineSpacing();
}
void UIText::SetLineSpace(float value)
{
    CLIENT_TEXT_OR()
    text->SetLineSpacing(value);
}
float UIText::ParagraphSpace() const
{
    CLIENT_TEXT_OR(0.0f)
    return text->ParagraphSpacing();
}
void UIText::SetParagraphSpace(float value)
{
    CLIENT_TEXT_OR()
    text->SetParagraphSpacing(value);
}
bool UIText::Bordered() const
{
    CLIENT_TEXT_OR(false)
    return TextLook::IsBordered(*text);
}
// The widget supplies its own m_OriginFont as the way back, because TextLook keeps no state.
void UIText::SetBordered(bool value)
{
    CLIENT_TEXT_OR()
    TextLook::SetBordered(*text, value, m_OriginFont);
}
#undef CLIENT_TEXT_OR

void UIText::SetClickEvent(const std::string& subText, const Binding::LuaRef& handler)
{
    Stage::SceneObject* node = NativeSceneNode();
    if (node == nullptr)
    {
        return;
    }
    // The link component is added with the first binding, so texts without links do without it.
    // Later bindings skip this block and leave the Interactable setting as it stands.
    auto* links = node->GetComponent<Native::UIRichText>();
    if (links == nullptr)
    {
        // Raycasts are off by default, and without them a tap would not reach the links.
        SetInteractable(true);
        links = &node->AddComponent<Native::UIRichText>();
        links->SetText(Text());
    }
    // The closure owns its LuaFunction, so the binding does not depend on the caller's reference.
    // Whatever the handler returns is dropped.
    links->ClickEvents[subText] = [function = Binding::LuaFunction(handler)](const std::string& visibleText)
    { (void)LuaSystemManager::ExecuteFunction(function, visibleText); };
}

// Empties the bindings but leaves the link component in place and the text interactable.
void UIText::ClearAllClickEvents()
{
    const Stage::SceneObject* node = NativeSceneNode();
    if (auto* links = node == nullptr ? nullptr : node->GetComponent<Native::UIRichText>())
    {
        links->ClickEvents.clear();
    }
}

void UIText::Destroy()
{
    UIRectTransform::Destroy();
    ClearAllClickEvents();
}

namespace
{
// The clone takes the source's list itself.
void CopyFontStyles(UIText& clone, const UIText& src)
{
    // SetFontStyles would wrap the names in a new shared list; ShareFontStyles passes the pointer
    // on and also applies the style to the clone's label.
    clone.ShareFontStyles(src.FontStyles());
}
} // namespace

// FontStyles has three entries because each route carries another type: scripts a Lua table,
// layouts a parsed list, clones the shared pointer. The gradient has two names, "GradientColor"
// for scripts and "TextGradientColor" in layouts. Writing Wordwrap on a clone also sets its
// overflow mode.
void UIText::DeclareKind()
{
    using T = UIText;
    using V = LayoutValues;
    using S = WidgetSettings;
    // In the order the clone writes them; the gradient, the overflow and the links are not copied.
    WidgetKind<T>("UIText", "Text", "Text")
        .Property<&T::Text, &T::SetText, &V::ReadText>("Text")
        .Property<&T::TextColor, &T::SetTextColor, &V::ReadText>("TextColor")
        .Property<&T::FontSize, &T::SetFontSize, &V::ReadFloat>("FontSize")
        .ScriptProperty<&T::FontStylesForScript, &T::SetFontStylesFromScript>("FontStyles")
        .LayoutProperty<&T::SetFontStyles, &S::ReadList>("FontStyles")
        .CopyStep<&CopyFontStyles>("FontStyles")
        .Property<&T::Alignment, &T::SetAlignment, &V::ReadText>("Alignment")
        .Property<&T::Wordwrap, &T::SetWordwrap, &V::ReadBool>("Wordwrap")
        .Property<&T::Interactable, &T::SetInteractable, &V::ReadBool>("Interactable")
        .Property<&T::RichText, &T::SetRichText, &V::ReadBool>("RichText")
        .Property<&T::AutoSize, &T::SetAutoSize, &V::ReadBool>("AutoSize")
        .Property<&T::AutoWidth, &T::SetAutoWidth, &V::ReadBool>("AutoWidth")
        .Property<&T::AutoHeight, &T::SetAutoHeight, &V::ReadBool>("AutoHeight")
        .Property<&T::LineSpace, &T::SetLineSpace, &V::ReadFloat>("LineSpace")
        .Property<&T::ParagraphSpace, &T::SetParagraphSpace, &V::ReadFloat>("ParagraphSpace")
        .Property<&T::Bordered, &T::SetBordered, &V::ReadBool>("Bordered")
        .ScriptProperty<&T::GradientColor, &T::SetGradientColorFromScript>("GradientColor")
        .LayoutProperty<&T::SetGradientColor, &S::ReadList>("TextGradientColor")
        .ScriptProperty<&T::OverflowTruncate, &T::SetOverflowTruncate>("OverflowTruncate")
        .LayoutProperty<&T::SetOverflowTruncate, &V::ReadBool>("OverflowTruncate")
        .Members(
            [](Binding::Class<T>& type)
            { type.Method<&T::SetClickEvent>("SetClickEvent").Method<&T::ClearAllClickEvents>("ClearAllClickEvents"); })
        .Add();
}
} // namespace Brannock::LuaSystem::GUI
