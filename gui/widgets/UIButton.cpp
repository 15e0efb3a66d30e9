/*
 * Adds a canvas button to an image and turns its clicks into a sound and a script call. The button
 * tints the widget's own image by state. The text label is optional: label getters return empty or
 * zero values without one, while label setters go through EnsureLabel, which builds it on first
 * use. Cloning and border handling take care not to create a label by accident, so keep reads free
 * of EnsureLabel.
 */
#include "gui/widgets/UIButton.h"

#include "gui/WidgetKind.h"
#include "gui/widgets/UIText.h"
#include "gui/widgets/WidgetSettings.h"
#include "script/executor/BehaviourExecutor.h"
#include "stage/canvas/Button.h"
#include "stage/canvas/Image.h"
#include "stage/canvas/RichText.h"
#include "stage/scene/SceneObject.h"

namespace Brannock::LuaSystem::GUI
{
namespace
{
// The tints of the button and the input field by state.
Stage::ColorBlock StartingColors()
{
    Stage::ColorBlock colors;
    colors.Normal = Stage::Color(1.0f, 1.0f, 1.0f, 1.0f);
    colors.Highlighted = Stage::Color(245.0f / 255.0f, 245.0f / 255.0f, 245.0f / 255.0f, 1.0f);
    // Copied from Highlighted, so that tint has to be set first.
    colors.Selected = colors.Highlighted;
    colors.Pressed = Stage::Color(200.0f / 255.0f, 200.0f / 255.0f, 200.0f / 255.0f, 1.0f);
    // Same grey as Pressed but about half transparent, as 128 / 255 is roughly 0.5.
    colors.Disabled = Stage::Color(200.0f / 255.0f, 200.0f / 255.0f, 200.0f / 255.0f, 128.0f / 255.0f);
    colors.ColorMultiplier = 1.0f;
    colors.FadeDuration = 0.1f;
    return colors;
}
} // namespace

UIButton::UIButton()
{
    Init();
}

UIButton::UIButton(const std::string& uiName) : UIImage(uiName)
{
    Init();
}

void UIButton::Init()
{
    auto& button = NativeSceneNode()->AddComponent<Stage::Button>();
    // The base constructor has already made the image, so it can serve as the graphic that the
    // state colours tint.
    button.SetTargetGraphic(Stage::Ref<Stage::Graphic>(NativeImage()));
    button.SetColors(StartingColors());
    const int id = ID();
    // The listener keeps the id and looks the widget up at each click; a click that arrives after
    // the widget is gone, or whose id is no longer a UIButton, does nothing.
    button.OnClick().Add(
        [id]
        {
            if (auto* widget = dynamic_cast<UIButton*>(UIObject::Find(id)))
            {
                widget->Tap();
            }
        });
}

Stage::Button* UIButton::NativeButton() const
{
    const Stage::SceneObject* node = NativeSceneNode();
    return node == nullptr ? nullptr : node->GetComponent<Stage::Button>();
}

void UIButton::Tap()
{
    // The sound comes before the handler check, so a button without a handler still sounds.
    PlayUISound("Button");
    BehaviourExecutor* executor = BehaviourExecutor::Instance();
    if (!m_ClickHandler.empty() && executor != nullptr)
    {
        // The widget is both the object the call is made for and the single argument the handler
        // receives.
        executor->ExecuteScriptFunction(*this, m_ClickHandler, Base::WidgetValue{this});
    }
}

bool UIButton::Interactable() const
{
    const Stage::Button* button = NativeButton();
    // Replaces the image's own meaning of the property: here it is the button's state, and a
    // missing button reads as false.
    return button != nullptr && button->Interactable();
}

void UIButton::SetInteractable(bool value)
{
    if (Stage::Button* button = NativeButton())
    {
        button->SetInteractable(value);
    }
}

std::string UIButton::DisabledColor() const
{
    const Stage::Button* button = NativeButton();
    return WidgetSettings::ColorText(button == nullptr ? Stage::Color() : button->Colors().Disabled);
}

void UIButton::SetDisabledColor(const std::string& value)
{
    if (Stage::Button* button = NativeButton())
    {
        // The colours are changed as a whole block: take a copy, replace Disabled, write it back.
        // The other tints, the multiplier and the fade time keep their values.
        Stage::ColorBlock colors = button->Colors();
        colors.Disabled = WidgetSettings::ParseColor(value);
        button->SetColors(colors);
    }
}

// Returns the existing label or builds one on a child part named "Label". Any setter that calls
// this can therefore add a node to the scene, even when it writes an empty value.
Stage::RichText& UIButton::EnsureLabel()
{
    if (Stage::RichText* label = m_Label.Get())
    {
        return *label;
    }
    Stage::RectTransform& rect =
        WidgetSettings::AddPart(*NativeSceneNode(), "Label", Stage::Vector2(0.0f, 3.0f), Stage::Vector2(0.0f, 0.0f));
    rect.SetPivot(Stage::Vector2(0.5f, 0.5f));
    auto& label = rect.GetSceneObject().AddComponent<Stage::RichText>();
    m_Label = &label;
    // Taken while the label still has its starting font, because SetBordered passes it on whenever
    // the border changes.
    m_OriginFont = label.Font();
    return label;
}

std::string UIButton::Text() const
{
    const Stage::RichText* label = m_Label.Get();
    return label == nullptr ? std::string() : label->Text();
}
void UIButton::SetText(const std::string& value)
{
    EnsureLabel().SetText(value);
}
std::string UIButton::TextColor() const
{
    const Stage::RichText* label = m_Label.Get();
    return label == nullptr ? std::string() : WidgetSettings::ColorOf(label);
}
void UIButton::SetTextColor(const std::string& value)
{
    WidgetSettings::SetColorOf(&EnsureLabel(), value);
}
float UIButton::FontSize() const
{
    const Stage::RichText* label = m_Label.Get();
    // Zero stands for no label here, not for a real size.
    return label == nullptr ? 0.0f : label->FontSize();
}
void UIButton::SetFontSize(float value)
{
    EnsureLabel().SetFontSize(value);
}
void UIButton::SetFontStyles(const std::optional<std::vector<std::string>>& names)
{
    // Wraps the names in a shared list, so that a clone can later hold the same list through
    // ShareFontStyles.
    ShareFontStyles(Base::ShareTexts(names));
}
void UIButton::ShareFontStyles(const Base::SharedTexts& names)
{
    Stage::RichText& label = EnsureLabel();
    // The list is kept beside the label because the label only receives the combined style number,
    // while scripts and clones read the names back. A null list gives style 0.
    m_FontStyles = names;
    label.SetFontStyle(names ? WidgetSettings::FontStyle(*names) : 0);
}
void UIButton::SetFontStylesFromScript(const Binding::LuaRef& names)
{
    SetFontStyles(WidgetSettings::TextsOf(names));
}
Binding::LuaRef UIButton::FontStylesForScript() const
{
    // Without a label the script gets an empty reference instead of a list.
    return m_Label.Get() == nullptr ? Binding::LuaRef() : TextLook::ScriptList(m_FontStyles);
}
std::string UIButton::Alignment() const
{
    const Stage::RichText* label = m_Label.Get();
    return label == nullptr ? std::string() : TextLook::Alignment(*label);
}
void UIButton::SetAlignment(const std::string& name)
{
    TextLook::SetAlignment(EnsureLabel(), name);
}
bool UIButton::Bordered() const
{
    const Stage::RichText* label = m_Label.Get();
    return label != nullptr && TextLook::IsBordered(*label);
}
void UIButton::SetBordered(bool value)
{
    // Switching the border off on a button without a label changes nothing visible, so this
    // returns before EnsureLabel would build one.
    if (!value && m_Label.Get() == nullptr)
    {
        return;
    }
    TextLook::SetBordered(EnsureLabel(), value, m_OriginFont);
}

void UIButton::SetVisible(bool value)
{
    if (Stage::SceneObject* node = NativeSceneNode())
    {
        node->SetActive(value);
    }
}

// Label settings are declared as separate script and layout properties, which leaves their copying
// to the AfterCopy step. Visible is for layouts alone.
void UIButton::DeclareKind()
{
    using B = UIButton;
    using V = LayoutValues;
    using S = WidgetSettings;
    // The label settings are copied only from a source that has a label.
    WidgetKind<B, UIImage>("UIButton", "Button", "Button")
        .Property<&B::DisabledColor, &B::SetDisabledColor, &V::ReadText>("DisabledColor")
        .Property<&B::ClickHandler, &B::SetClickHandler, &V::ReadText>("ClickHandler")
        .ScriptProperty<&B::Text, &B::SetText>("Text")
        .LayoutProperty<&B::SetText, &V::ReadText>("Text")
        .ScriptProperty<&B::TextColor, &B::SetTextColor>("TextColor")
        .LayoutProperty<&B::SetTextColor, &V::ReadText>("TextColor")
        .ScriptProperty<&B::FontSize, &B::SetFontSize>("FontSize")
        .LayoutProperty<&B::SetFontSize, &V::ReadFloat>("FontSize")
        .ScriptProperty<&B::FontStylesForScript, &B::SetFontStylesFromScript>("FontStyles")
        .LayoutProperty<&B::SetFontStyles, &S::ReadList>("FontStyles")
        .ScriptProperty<&B::Alignment, &B::SetAlignment>("Alignment")
        .LayoutProperty<&B::SetAlignment, &V::ReadText>("Alignment")
        .ScriptProperty<&B::Bordered, &B::SetBordered>("Bordered")
        .LayoutProperty<&B::SetBordered, &V::ReadBool>("Bordered")
        .LayoutProperty<&B::SetVisible, &V::ReadBool>("Visible")
        .AfterCopy(
            [](B& clone, const B& src)
            {
                // Without this check the getters' fallback values would be written to the clone,
                // giving it a label with empty text and font size 0.
                if (src.Label() == nullptr)
                {
                    return;
                }
                // This first write builds the clone's label, and the writes below reuse it.
                clone.SetText(src.Text());
                clone.SetTextColor(src.TextColor());
                clone.SetFontSize(src.FontSize());
                // Shares the source's list of names instead of copying it.
                clone.ShareFontStyles(src.FontStyles());
                clone.SetAlignment(src.Alignment());
                clone.SetBordered(src.Bordered());
            })
        .Add();
}
} // namespace Brannock::LuaSystem::GUI
