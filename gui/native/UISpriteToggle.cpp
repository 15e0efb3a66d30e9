/*
 * Copies the state of the toggle on this node into a background sprite and a label colour. Awake
 * must run first, since Start hangs its listener on the toggle cached there. From then on a change
 * of the toggle goes through Refresh and then to OnSelected. The setters for names and colours
 * only store values, so a change to them shows at the next Refresh.
 */
#include "gui/native/UISpriteToggle.h"

#include "gui/native/UISpriteImage.h"
#include "stage/canvas/RichText.h"
#include "stage/canvas/Toggle.h"
#include "stage/canvas/ToggleGroup.h"
#include "stage/routine/Awaitables.h"
#include "stage/scene/SceneObject.h"

namespace Brannock::Engine::Utilities::Native::UI
{
std::string UISpriteToggle::Text() const
{
    const Stage::RichText* label = m_Label.Get();
    return label == nullptr ? std::string() : label->Text();
}

void UISpriteToggle::SetText(const std::string& text)
{
    if (Stage::RichText* label = m_Label.Get())
    {
        label->SetText(text);
    }
}

Stage::Color UISpriteToggle::NameColor() const
{
    const Stage::RichText* label = m_Label.Get();
    return label == nullptr ? Stage::Color(0.0f, 0.0f, 0.0f, 0.0f) : label->Color();
}

void UISpriteToggle::SetNameColor(Stage::Color color)
{
    if (Stage::RichText* label = m_Label.Get())
    {
        label->SetColor(color);
    }
}

// Without a toggle this is false, so Refresh then picks the normal sprite and colour.
bool UISpriteToggle::Active() const
{
    const Stage::Toggle* toggle = m_Toggle.Get();
    return toggle != nullptr && toggle->IsOn();
}

void UISpriteToggle::SetActive(bool value)
{
    if (Stage::Toggle* toggle = m_Toggle.Get())
    {
        toggle->SetIsOn(value);
    }
}

bool UISpriteToggle::Enable() const
{
    const Stage::Toggle* toggle = m_Toggle.Get();
    return toggle != nullptr && toggle->Interactable();
}

void UISpriteToggle::SetEnable(bool value)
{
    if (Stage::Toggle* toggle = m_Toggle.Get())
    {
        toggle->SetInteractable(value);
    }
}

bool UISpriteToggle::ShowBackground() const
{
    const UISpriteImage* background = m_Background.Get();
    return background != nullptr && background->GetSceneObject().ActiveSelf();
}

void UISpriteToggle::SetShowBackground(bool value)
{
    if (UISpriteImage* background = m_Background.Get())
    {
        background->GetSceneObject().SetActive(value);
    }
}

void UISpriteToggle::Refresh()
{
    UISpriteImage* background = m_Background.Get();
    // Without a background it stops here, so the label's colour is not updated either.
    if (background == nullptr)
    {
        return;
    }
    background->SetBundleDir(m_BundleDir);
    background->SetAtlasName(m_AtlasName);
    const bool on = Active();
    background->SetSpriteName(on ? m_ActiveSprite : m_NormalSprite);
    if (!m_UseOriginColor)
    {
        SetNameColor(on ? m_TextActiveColor : m_TextNormalColor);
    }
    // Load comes last because the setters above only store the names it reads.
    background->Load();
}

void UISpriteToggle::Awake()
{
    m_Toggle = GetComponent<Stage::Toggle>();
}

// OnSelected is tested after the wait, so a handler assigned later in the frame of Start is still
// called.
Stage::Routine UISpriteToggle::RaiseSelectedNextFrame()
{
    co_await Stage::NextFrame{};
    if (OnSelected)
    {
        OnSelected(true);
    }
}

void UISpriteToggle::Start()
{
    Stage::Toggle* toggle = m_Toggle.Get();
    if (toggle == nullptr)
    {
        return;
    }
    // A toggle that starts on gives the listener no change to hear, so its selection is reported
    // separately.
    if (toggle->IsOn())
    {
        (void)StartRoutine(RaiseSelectedNextFrame(), "UISpriteToggle");
    }
    // The listener holds a Ref and not `this`, as the toggle may raise changes after this
    // component is gone.
    const Stage::Ref<UISpriteToggle> self(this);
    toggle->OnValueChanged().Add(
        [self](bool on)
        {
            UISpriteToggle* spriteToggle = self.Get();
            if (spriteToggle == nullptr)
            {
                return;
            }
            spriteToggle->Refresh();
            if (spriteToggle->OnSelected)
            {
                // A copy: the handler may replace the action.
                const std::function<void(bool)> selected = spriteToggle->OnSelected;
                selected(on);
            }
        });
    toggle->SetGroup(m_Group);
    // Draws the starting state, and follows SetGroup so that it reads the state left after
    // joining.
    Refresh();
}

// Copies the colours, the flag and the names only; the references, OnSelected and Tag are left as
// they are.
void UISpriteToggle::CloneFrom(const UISpriteToggle& original, Stage::CloneContext& context)
{
    (void)context;
    m_TextNormalColor = original.m_TextNormalColor;
    m_TextActiveColor = original.m_TextActiveColor;
    m_UseOriginColor = original.m_UseOriginColor;
    m_BundleDir = original.m_BundleDir;
    m_AtlasName = original.m_AtlasName;
    m_NormalSprite = original.m_NormalSprite;
    m_ActiveSprite = original.m_ActiveSprite;
}
} // namespace Brannock::Engine::Utilities::Native::UI
