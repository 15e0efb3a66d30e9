/*
 * Builds an on/off widget from a native toggle and a sprite toggle on one node, and makes toggles
 * of one group exclude each other. A selection arrives through the sprite toggle's callback in
 * OnSelected, which settles the group first, then plays the sound, then calls the script handler.
 * Groups live in a run-wide map from key to widget ids, and each toggle remembers the key it is
 * listed under. Ids are resolved at the time of use, so a widget that is gone is dropped from its
 * group instead of being touched. Most other settings are passed straight to the sprite toggle.
 */
#include "gui/widgets/UIToggle.h"

#include "foundation/runtime/ClientState.h"
#include "foundation/runtime/DateTimeUtils.h"
#include "gui/WidgetKind.h"
#include "gui/native/UISpriteImage.h"
#include "gui/native/UISpriteToggle.h"
#include "gui/widgets/UIText.h"
#include "gui/widgets/WidgetSettings.h"
#include "script/executor/BehaviourExecutor.h"
#include "stage/canvas/Image.h"
#include "stage/canvas/RichText.h"
#include "stage/canvas/Toggle.h"
#include "stage/scene/SceneObject.h"

#include <algorithm>
#include <map>
#include <vector>

namespace Brannock::LuaSystem::GUI
{
using Engine::Utilities::Native::UI::UISpriteToggle;

namespace
{
// The radio groups of the whole run: group key -> the ids of its toggles in joining order.
struct ToggleGroups
{
    // For example "12_3" -> {40, 41}: the toggles with ids 40 and 41 share group 3 under parent
    // script 12. Lists that run empty are erased together with their key.
    std::map<std::string, std::vector<int>, std::less<>> Groups;
};

// Returns the shared map itself, so changes through the reference are seen by every toggle.
std::map<std::string, std::vector<int>, std::less<>>& Groups()
{
    return Engine::Utilities::ClientState::Store<ToggleGroups>().Groups;
}

// The underscore keeps number pairs apart: script 1 with group 23 gives "1_23", script 12 with
// group 3 gives "12_3".
std::string KeyOf(int parentScriptID, int group)
{
    return std::to_string(parentScriptID) + "_" + std::to_string(group);
}

// The live members of a group; ids of widgets that are gone are dropped on the way.
std::vector<UIToggle*> Members(const std::string& key)
{
    std::vector<UIToggle*> members;
    auto& groups = Groups();
    const auto found = groups.find(key);
    if (found == groups.end())
    {
        return members;
    }
    // One pass does two jobs: the predicate returns true to drop a dead id and collects the
    // pointer of a live one.
    std::erase_if(found->second,
                  [&members](int id)
                  {
                      auto* toggle = dynamic_cast<UIToggle*>(Base::UIObject::Find(id));
                      // The cast gives null both for an id that finds nothing and for one that
                      // belongs to another kind of widget.
                      if (toggle == nullptr || toggle->IsDisposed())
                      {
                          return true;
                      }
                      members.push_back(toggle);
                      return false;
                  });
    // Erasing invalidates `found`, so this comes after its last use.
    if (found->second.empty())
    {
        groups.erase(found);
    }
    return members;
}
} // namespace

UIToggle::UIToggle()
{
    Init();
}

UIToggle::UIToggle(const std::string& uiName) : UIImage(uiName)
{
    Init();
}

// Shared by both constructors. It relies on the base constructor having made the scene node, which
// is used here without a test.
void UIToggle::Init()
{
    Stage::SceneObject& node = *NativeSceneNode();
    node.AddComponent<Stage::Toggle>();
    auto& spriteToggle = node.AddComponent<UISpriteToggle>();
    // The toggle's own image serves as the background until ScanChildren finds an image child.
    spriteToggle.SetUIBackground(SpriteImage());
    if (Stage::Image* image = NativeImage())
    {
        // Only the alpha changes, so the image turns invisible but keeps its red, green and blue.
        Stage::Color color = image->Color();
        color.a = 0.0f;
        image->SetColor(color);
    }
    // The callback holds the id, not `this`: if it fires after the widget is gone, the lookup
    // yields null and nothing happens.
    const int id = ID();
    // The new state is not passed on, so OnSelected runs the same way for on and off; a handler
    // that needs the state reads Selected from the widget.
    spriteToggle.OnSelected = [id](bool)
    {
        if (auto* toggle = dynamic_cast<UIToggle*>(UIObject::Find(id)))
        {
            toggle->OnSelected();
        }
    };
    // Starts the quiet period, so states set while a screen is being built make no sound.
    m_InitTicks = Engine::Utilities::DateTimeUtils::NowTicks();
}

Stage::Toggle* UIToggle::NativeToggle() const
{
    const Stage::SceneObject* node = NativeSceneNode();
    return node == nullptr ? nullptr : node->GetComponent<Stage::Toggle>();
}

UISpriteToggle* UIToggle::SpriteToggle() const
{
    const Stage::SceneObject* node = NativeSceneNode();
    return node == nullptr ? nullptr : node->GetComponent<UISpriteToggle>();
}

// With A, B and C in a group and A on, a tap on B switches A and C off under their locks and sets
// B on under its own. One sound and one handler call follow, both for B.
void UIToggle::OnSelected()
{
    // Set while a toggle is being switched by group code; the change events this raises must not
    // start another round.
    if (m_LockSelectionEvent)
    {
        return;
    }
    if (m_GroupKey)
    {
        const std::vector<UIToggle*> members = Members(*m_GroupKey);
        if (!members.empty())
        {
            for (UIToggle* other : members)
            {
                if (other != this)
                {
                    // The lock belongs to the other toggle, whose own OnSelected then returns at
                    // once: no sound, no handler, and no attempt to switch this one off.
                    other->m_LockSelectionEvent = true;
                    other->SetSelected(false);
                    other->m_LockSelectionEvent = false;
                }
            }
            // Sets this toggle on even if the tap has just switched it off, so tapping the
            // selected radio button leaves it selected. Unlocked, the change could call this
            // method again.
            m_LockSelectionEvent = true;
            SetSelected(true);
            m_LockSelectionEvent = false;
        }
    }
    // A toggle made at tick 10000 is silent at 10499 and sounds from 10500 on. The handler below
    // is not held back by this.
    if (Engine::Utilities::DateTimeUtils::NowTicks() - m_InitTicks >= QuietTicks)
    {
        PlayUISound("Toggle");
    }
    BehaviourExecutor* executor = BehaviourExecutor::Instance();
    // The handler comes last, when the group is settled, so a script that reads the other members
    // finds them off. An empty name means no handler.
    if (!m_SelectHandler.empty() && executor != nullptr)
    {
        executor->ExecuteScriptFunction(*this, m_SelectHandler, Base::WidgetValue{this});
    }
}

bool UIToggle::Selected() const
{
    const Stage::Toggle* toggle = NativeToggle();
    return toggle != nullptr && toggle->IsOn();
}

// Changes just this toggle's state; keeping one toggle per group selected is the work of
// OnSelected.
void UIToggle::SetSelected(bool value)
{
    if (Stage::Toggle* toggle = NativeToggle())
    {
        toggle->SetIsOn(value);
    }
}

// Does nothing for a toggle without a key. m_Group keeps its number; only the listing and the key
// go.
void UIToggle::Leave()
{
    if (!m_GroupKey)
    {
        return;
    }
    auto& groups = Groups();
    if (const auto found = groups.find(*m_GroupKey); found != groups.end())
    {
        std::erase(found->second, ID());
        if (found->second.empty())
        {
            groups.erase(found);
        }
    }
    m_GroupKey.reset();
}

// Does not check for an earlier listing, so callers run Leave first. Otherwise the id would stay
// in the old group's list or stand twice in the same one.
void UIToggle::Join(const std::string& key)
{
    Groups()[key].push_back(ID());
    m_GroupKey = key;
}

// The key is built from the parent script id at this moment: group 3 under script 12 joins "12_3".
// A negative number just leaves the toggle ungrouped.
void UIToggle::SetGroup(int group)
{
    Leave();
    m_Group = group;
    if (group >= 0)
    {
        Join(KeyOf(ParentScriptID(), group));
    }
}

std::string UIToggle::Text() const
{
    const UISpriteToggle* spriteToggle = SpriteToggle();
    return spriteToggle == nullptr ? std::string() : spriteToggle->Text();
}
void UIToggle::SetText(const std::string& value)
{
    if (UISpriteToggle* spriteToggle = SpriteToggle())
    {
        spriteToggle->SetText(value);
    }
}
std::string UIToggle::NormalSprite() const
{
    const UISpriteToggle* spriteToggle = SpriteToggle();
    return spriteToggle == nullptr ? std::string() : spriteToggle->NormalSprite();
}
void UIToggle::SetNormalSprite(const std::string& value)
{
    if (UISpriteToggle* spriteToggle = SpriteToggle())
    {
        spriteToggle->SetNormalSprite(value);
    }
}
std::string UIToggle::ActiveSprite() const
{
    const UISpriteToggle* spriteToggle = SpriteToggle();
    return spriteToggle == nullptr ? std::string() : spriteToggle->ActiveSprite();
}
void UIToggle::SetActiveSprite(const std::string& value)
{
    if (UISpriteToggle* spriteToggle = SpriteToggle())
    {
        spriteToggle->SetActiveSprite(value);
    }
}
std::string UIToggle::TextNormalColor() const
{
    const UISpriteToggle* spriteToggle = SpriteToggle();
    // Without a sprite toggle the text of a default-constructed colour is returned.
    return WidgetSettings::ColorText(spriteToggle == nullptr ? Stage::Color() : spriteToggle->TextNormalColor());
}
void UIToggle::SetTextNormalColor(const std::string& value)
{
    if (UISpriteToggle* spriteToggle = SpriteToggle())
    {
        spriteToggle->SetTextNormalColor(WidgetSettings::ParseColor(value));
    }
}
std::string UIToggle::TextActiveColor() const
{
    const UISpriteToggle* spriteToggle = SpriteToggle();
    return WidgetSettings::ColorText(spriteToggle == nullptr ? Stage::Color() : spriteToggle->TextActiveColor());
}
void UIToggle::SetTextActiveColor(const std::string& value)
{
    if (UISpriteToggle* spriteToggle = SpriteToggle())
    {
        spriteToggle->SetTextActiveColor(WidgetSettings::ParseColor(value));
    }
}
bool UIToggle::ShowBackground() const
{
    const UISpriteToggle* spriteToggle = SpriteToggle();
    return spriteToggle != nullptr && spriteToggle->ShowBackground();
}
void UIToggle::SetShowBackground(bool value)
{
    if (UISpriteToggle* spriteToggle = SpriteToggle())
    {
        spriteToggle->SetShowBackground(value);
    }
}

bool UIToggle::Interactable() const
{
    const Stage::Toggle* toggle = NativeToggle();
    return toggle != nullptr && toggle->Interactable();
}
void UIToggle::SetInteractable(bool value)
{
    if (Stage::Toggle* toggle = NativeToggle())
    {
        toggle->SetInteractable(value);
    }
}
std::string UIToggle::AssetBundle() const
{
    const UISpriteToggle* spriteToggle = SpriteToggle();
    return spriteToggle == nullptr ? std::string() : spriteToggle->BundleDir();
}
// Written to both the image base and the sprite toggle, which loads the state sprites by its own
// setting. The getter reads the sprite toggle's value; Atlas works the same way.
void UIToggle::SetAssetBundle(const std::string& value)
{
    UIImage::SetAssetBundle(value);
    if (UISpriteToggle* spriteToggle = SpriteToggle())
    {
        spriteToggle->SetBundleDir(value);
    }
}
std::string UIToggle::Atlas() const
{
    const UISpriteToggle* spriteToggle = SpriteToggle();
    return spriteToggle == nullptr ? std::string() : spriteToggle->AtlasName();
}
void UIToggle::SetAtlas(const std::string& value)
{
    UIImage::SetAtlas(value);
    if (UISpriteToggle* spriteToggle = SpriteToggle())
    {
        spriteToggle->SetAtlasName(value);
    }
}

void UIToggle::Destroy()
{
    // Taken off the list while the widget still stands, so its group does not carry a dead id
    // until the next Members call.
    Leave();
    UIImage::Destroy();
}

void UIToggle::ScanChildren()
{
    UISpriteToggle* spriteToggle = SpriteToggle();
    if (spriteToggle == nullptr)
    {
        return;
    }
    for (Base::UIObject* child : ChildWidgets())
    {
        // The cast also accepts kinds derived from UIImage, such as a nested UIToggle.
        if (auto* image = dynamic_cast<UIImage*>(child))
        {
            spriteToggle->SetUIBackground(image->SpriteImage());
        }
        else if (auto* text = dynamic_cast<UIText*>(child))
        {
            spriteToggle->SetUILabel(text->NativeRichLabel());
            // A found label starts out with its own colour in use. SetLayoutNormalColor,
            // SetLayoutActiveColor and CopyState can change this afterwards.
            spriteToggle->SetUseTextOriginColor(true);
        }
    }
}

void UIToggle::CopyState(const UIToggle& src)
{
    // Must come first: the scan sets the origin colour flag to true, and the copy below replaces
    // it with the source's value.
    ScanChildren();
    UISpriteToggle* spriteToggle = SpriteToggle();
    const UISpriteToggle* source = src.SpriteToggle();
    if (spriteToggle != nullptr && source != nullptr)
    {
        spriteToggle->SetNormalSprite(source->NormalSprite());
        spriteToggle->SetActiveSprite(source->ActiveSprite());
        spriteToggle->SetTextNormalColor(source->TextNormalColor());
        spriteToggle->SetTextActiveColor(source->TextActiveColor());
        spriteToggle->SetUseTextOriginColor(source->UseTextOriginColor());
    }
    // The state is set before the clone joins a group and before it has a handler, so a selection
    // event raised here neither switches the source off nor calls the script.
    SetSelected(src.Selected());
    SetShowBackground(src.ShowBackground());
    // The copy joins its source's own group: a clone's parent script is -1, so its own key would be
    // one that clones of every screen share.
    Leave();
    m_Group = src.m_Group;
    // A source listed as "12_3" puts the clone into "12_3" as well; built from the clone's own
    // parent it would be "-1_3".
    if (src.m_GroupKey)
    {
        Join(*src.m_GroupKey);
    }
    else if (m_Group >= 0)
    {
        // Reached when the source has a group number but is no longer listed, as after Leave. The
        // key is then rebuilt from the source's parent script.
        Join(KeyOf(src.ParentScriptID(), m_Group));
    }
    SetSelectHandler(src.SelectHandler());
}

namespace
{
// Layout colours of the label also switch off the label's own colour.
void SetLayoutNormalColor(UIToggle& toggle, const std::string& value)
{
    // Goes with layouts only. The script property calls SetTextNormalColor directly and leaves the
    // origin colour flag alone.
    toggle.SetTextNormalColor(value);
    if (UISpriteToggle* spriteToggle = toggle.SpriteToggle())
    {
        spriteToggle->SetUseTextOriginColor(false);
    }
}
void SetLayoutActiveColor(UIToggle& toggle, const std::string& value)
{
    toggle.SetTextActiveColor(value);
    if (UISpriteToggle* spriteToggle = toggle.SpriteToggle())
    {
        // Either colour in a layout is enough to switch the flag off for both states.
        spriteToggle->SetUseTextOriginColor(false);
    }
}
} // namespace

// Settings are declared as separate script and layout entries, because cloning is left to
// CopyState as one ordered step. The two label colours also need different setters for the two
// routes. Refresh does nothing but stays callable from scripts.
void UIToggle::DeclareKind()
{
    using T = UIToggle;
    using V = LayoutValues;
    // The clone's step is CopyState (its order matters: the child scan, the sprites and colours, then
    // the state, the group and the handler).
    WidgetKind<T, UIImage>("UIToggle", "Toggle", "Toggle")
        .ScriptProperty<&T::Selected, &T::SetSelected>("Selected")
        .LayoutProperty<&T::SetSelected, &V::ReadBool>("Selected")
        .ScriptProperty<&T::Group, &T::SetGroup>("Group")
        .LayoutProperty<&T::SetGroup, &V::ReadInt>("Group")
        .ScriptProperty<&T::Text, &T::SetText>("Text")
        .LayoutProperty<&T::SetText, &V::ReadText>("Text")
        .ScriptProperty<&T::NormalSprite, &T::SetNormalSprite>("NormalSprite")
        .LayoutProperty<&T::SetNormalSprite, &V::ReadText>("NormalSprite")
        .ScriptProperty<&T::ActiveSprite, &T::SetActiveSprite>("ActiveSprite")
        .LayoutProperty<&T::SetActiveSprite, &V::ReadText>("ActiveSprite")
        .ScriptProperty<&T::TextNormalColor, &T::SetTextNormalColor>("TextNormalColor")
        .LayoutProperty<&SetLayoutNormalColor, &V::ReadText>("TextNormalColor")
        .ScriptProperty<&T::TextActiveColor, &T::SetTextActiveColor>("TextActiveColor")
        .LayoutProperty<&SetLayoutActiveColor, &V::ReadText>("TextActiveColor")
        .ScriptProperty<&T::ShowBackground, &T::SetShowBackground>("ShowBackground")
        .LayoutProperty<&T::SetShowBackground, &V::ReadBool>("ShowBackground")
        .ScriptProperty<&T::SelectHandler, &T::SetSelectHandler>("SelectHandler")
        .LayoutProperty<&T::SetSelectHandler, &V::ReadText>("SelectHandler")
        .AfterCopy([](T& clone, const T& src) { clone.CopyState(src); })
        .Members([](Binding::Class<T>& type) { type.Method<&T::Refresh>("Refresh"); })
        .Add();
}
} // namespace Brannock::LuaSystem::GUI
