#include "world/plates/UIHeader.h"

#include "data/settings/GameSetting.h"
#include "data/templates/NameColorManager.h"
#include "foundation/runtime/BKDebug.h"
#include "gui/UIRectTransform.h"
#include "gui/WidgetKinds.h"
#include "gui/native/UIAnimatedSprite.h"
#include "gui/native/UIChatPopup.h"
#include "gui/native/UIRoleStall.h"
#include "gui/native/UISpriteImage.h"
#include "gui/widgets/UIAnimatedImage.h"
#include "gui/widgets/UISlider.h"
#include "gui/widgets/UIText.h"
#include "stage/asset/BuiltinResources.h"
#include "stage/asset/Prefab.h"
#include "stage/asset/TextAsset.h"
#include "stage/canvas/CanvasLayout.h"
#include "stage/canvas/RectTransform.h"
#include "stage/canvas/RichText.h"
#include "stage/canvas/Slider.h"
#include "stage/routine/Awaitables.h"
#include "stage/scene/FieldReader.h"
#include "stage/scene/Instantiate.h"
#include "stage/scene/Scene.h"
#include "stage/scene/SceneObject.h"
#include "stage/scene/Transform.h"
#include "world/objects/GSprite.h"
#include "world/scene/GScene.h"

#include <pugixml.hpp>

#include <exception>

namespace Brannock::Game::Components
{
using Engine::Logic::GameSetting;
using LuaSystem::Base::UIObject;
using LuaSystem::GUI::UIRectTransform;
using LuaSystem::GUI::UISlider;
using LuaSystem::GUI::UIText;

namespace
{
constexpr std::string_view NameLabel = "UIText_Name";
constexpr std::string_view HPBar = "UISlider_HPBar";
constexpr std::string_view ChatPopup = "UIChatPopup";
constexpr std::string_view Stall = "UIStall";
constexpr std::string_view StallNameLabel = "UIText_StallName";

Stage::RectTransform* RectOfNode(Stage::SceneObject* node)
{
    return node == nullptr ? nullptr : node->GetComponent<Stage::RectTransform>();
}
} // namespace

// ---- Creation and frames ----

void UIHeader::InstallStallSelection()
{
    Engine::Utilities::Native::UI::UIRoleStall::SetSelectTarget(
        [](const std::shared_ptr<Objects::GSprite>& owner)
        {
            if (const std::shared_ptr<Objects::GScene> scene = Objects::GScene::Current())
            {
                scene->SelectTarget(owner);
            }
        });
}

UIHeader* UIHeader::Instantiate(Stage::SceneObject& object, std::string_view kind, bool underHeader)
{
    Stage::Transform* parent = &object.GetTransform();
    if (underHeader)
    {
        Stage::SceneObject& header = Stage::Scene::CreateObject("Header");
        header.SetLayer(object.Layer());
        header.GetTransform().SetParent(parent, false);
        header.GetTransform().SetLocalScale(Stage::Vector3::One() * HeaderScale);
        parent = &header.GetTransform();
    }
    const std::string path = std::string(TemplateFolder) + std::string(kind);
    const auto prefab = Stage::BuiltinResources::Load<Stage::Prefab>(path);
    if (prefab == nullptr || prefab->Root() == nullptr)
    {
        Engine::Utilities::BKDebug::LogError("The name plate template {0} is missing.", path);
        return nullptr;
    }
    Stage::SceneObject& instance = Stage::Instantiate(*prefab->Root(), parent);
    auto* plate = instance.GetComponent<UIHeader>();
    if (plate == nullptr)
    {
        Engine::Utilities::BKDebug::LogError("The name plate template {0} carries no plate.", path);
    }
    return plate;
}

void UIHeader::Deserialize(const Stage::FieldReader& reader)
{
    m_Layout = std::dynamic_pointer_cast<Stage::TextAsset>(reader.AssetField("Layout"));
}

void UIHeader::CloneFrom(const UIHeader& original, Stage::CloneContext& context)
{
    (void)context;
    m_Layout = original.m_Layout;
}

void UIHeader::Awake()
{
    if (GetSceneObject().GetComponent<Stage::RectTransform>() == nullptr)
    {
        (void)GetSceneObject().AddComponent<Stage::RectTransform>();
    }
    BuildLayout();
    OnCreate();
}

void UIHeader::BuildLayout()
{
    if (!m_Layout)
    {
        return;
    }
    pugi::xml_document document;
    const std::string text = m_Layout->Text();
    if (!document.load_buffer(text.data(), text.size()))
    {
        Engine::Utilities::BKDebug::LogError("The name plate {0} has a layout that is no XML document.", Name());
        return;
    }
    try
    {
        const auto root = LuaSystem::GUI::WidgetKinds::Root().Make();
        root->PlaceUnder(&GetTransform());
        root->Parse(document.document_element(), {});
        m_RootWidget = root->ID();
        for (const LuaSystem::Base::WidgetValue& each : root->Siblings())
        {
            if (each.Widget != nullptr)
            {
                m_Elements.emplace(each.Widget->Name(), each.Widget->ID());
            }
        }
        AttachParts();
    }
    catch (const std::exception& exception)
    {
        Engine::Utilities::BKDebug::LogException(exception);
    }
}

// The chat bubble and the stall sign are parts of their element's node: the bubble's root and label are
// the element's first child and grandchild, the stall's name is the label "UIText_StallName".
void UIHeader::AttachParts()
{
    using Engine::Utilities::Native::UI::UIChatPopup;
    using Engine::Utilities::Native::UI::UIRoleStall;
    if (UIRectTransform* chat = Element(ChatPopup); chat != nullptr && chat->NativeSceneNode() != nullptr)
    {
        m_ChatPopup = Stage::Ref<UIChatPopup>(&chat->NativeSceneNode()->AddComponent<UIChatPopup>());
    }
    if (UIRectTransform* stall = Element(Stall); stall != nullptr && stall->NativeSceneNode() != nullptr)
    {
        auto& sign = stall->NativeSceneNode()->AddComponent<UIRoleStall>();
        if (auto* label = ElementAs<UIText>(StallNameLabel))
        {
            sign.UIStallNameText = Stage::Ref<Stage::RichText>(label->NativeRichLabel());
        }
        m_Stall = Stage::Ref<UIRoleStall>(&sign);
    }
}

Engine::Utilities::Native::UI::UIRoleStall* UIHeader::StallSign() const
{
    return m_Stall.Get();
}

void UIHeader::Start()
{
    if (HasSettingsCheck())
    {
        StartSettingsCheck();
    }
    OnFirstFrame();
    m_IsStarted = true;
}

void UIHeader::OnEnable()
{
    if (!m_IsStarted)
    {
        return;
    }
    // Hiding stopped the animated elements with the plate's routines; the fresh check starts them.
    for (PlateAnimation* animation : Animations())
    {
        animation->Playing = false;
    }
    if (HasSettingsCheck())
    {
        StartSettingsCheck();
    }
}

void UIHeader::OnDestroy()
{
    if (UIObject* root = UIObject::Find(m_RootWidget))
    {
        root->Destroy();
    }
}

void UIHeader::StartSettingsCheck()
{
    StopRoutine(m_Check);
    m_Check = StartRoutine(CheckSettings(), "CheckSettings");
}

Stage::Routine UIHeader::CheckSettings()
{
    for (;;)
    {
        SettingsPass();
        Stage::WaitForSeconds wait{CheckSeconds};
        co_await wait;
    }
}

// ---- Elements ----

UIRectTransform* UIHeader::Element(std::string_view name) const
{
    const auto found = m_Elements.find(name);
    return found == m_Elements.end() ? nullptr : dynamic_cast<UIRectTransform*>(UIObject::Find(found->second));
}

bool UIHeader::IsShown(std::string_view name) const
{
    const UIRectTransform* element = Element(name);
    return element != nullptr && element->Active();
}

std::string UIHeader::TextOf(std::string_view name) const
{
    const auto* label = ElementAs<UIText>(name);
    return label == nullptr ? std::string() : label->Text();
}

Stage::Color UIHeader::ColorOf(std::string_view name) const
{
    const auto* label = ElementAs<UIText>(name);
    const Stage::RichText* text = label == nullptr ? nullptr : label->NativeRichLabel();
    return text == nullptr ? Stage::Color() : text->Color();
}

void UIHeader::Show(std::string_view name, bool shown)
{
    if (UIRectTransform* element = Element(name))
    {
        element->SetActive(shown);
    }
}

void UIHeader::SetLabelColor(std::string_view name, Stage::Color color)
{
    if (auto* label = ElementAs<UIText>(name); label != nullptr && label->NativeRichLabel() != nullptr)
    {
        label->NativeRichLabel()->SetColor(color);
    }
}

void UIHeader::SetLabelColorByKey(std::string_view name, std::string_view colorKey)
{
    SetLabelColor(name, Engine::Managers::NameColorManager::GetColor(colorKey));
}

void UIHeader::SetTitleText(std::string_view name, const std::string& text)
{
    Show(name, !text.empty());
    if (auto* label = ElementAs<UIText>(name))
    {
        label->SetText(text);
    }
    RebuildLayout();
}

void UIHeader::ApplyTitles(std::initializer_list<std::string_view> names, bool hidden)
{
    for (const std::string_view name : names)
    {
        if (hidden)
        {
            Show(name, false);
        }
        else if (!TextOf(name).empty())
        {
            Show(name, true);
        }
    }
}

Stage::RectTransform* UIHeader::OwnRect() const
{
    return GetSceneObject().GetComponent<Stage::RectTransform>();
}

Stage::RectTransform* UIHeader::RectOf(std::string_view name) const
{
    const UIRectTransform* element = Element(name);
    return element == nullptr ? nullptr : RectOfNode(element->NativeSceneNode());
}

Stage::RectTransform* UIHeader::ParentRectOf(std::string_view name) const
{
    const UIRectTransform* element = Element(name);
    Stage::SceneObject* node = element == nullptr ? nullptr : element->NativeSceneNode();
    return node == nullptr ? nullptr : RectOfNode(node->ParentObject());
}

Stage::RectTransform* UIHeader::LayoutBox() const
{
    return ParentRectOf(NameLabel);
}

Stage::RectTransform* UIHeader::OffsetTarget() const
{
    return OwnRect();
}

// ---- Members ----

std::string UIHeader::Name() const
{
    return TextOf(NameLabel);
}

void UIHeader::SetName(const std::string& name)
{
    if (auto* label = ElementAs<UIText>(NameLabel))
    {
        label->SetText(name);
    }
}

Stage::Color UIHeader::NameColor() const
{
    return ColorOf(NameLabel);
}

void UIHeader::SetNameColor(Stage::Color color)
{
    SetLabelColor(NameLabel, color);
}

void UIHeader::SetOffset(Stage::Vector2 offset)
{
    m_Offset = offset;
    if (Stage::RectTransform* target = OffsetTarget())
    {
        target->SetAnchoredPosition(offset);
    }
}

Stage::Color UIHeader::HPBarColor() const
{
    const auto* bar = ElementAs<UISlider>(HPBar);
    return bar == nullptr || bar->FillImage() == nullptr ? Stage::Color() : bar->FillImage()->Color();
}

void UIHeader::SetHPBarColor(Stage::Color color)
{
    if (auto* bar = ElementAs<UISlider>(HPBar); bar != nullptr && bar->FillImage() != nullptr)
    {
        bar->FillImage()->SetColor(color);
    }
}

Stage::Vector2 UIHeader::HPBarSize() const
{
    const Stage::RectTransform* rect = RectOf(HPBar);
    return rect == nullptr ? Stage::Vector2() : rect->SizeDelta();
}

void UIHeader::SetHPBarSize(Stage::Vector2 size)
{
    if (Stage::RectTransform* rect = RectOf(HPBar))
    {
        rect->SetSizeDelta(size);
    }
    RebuildLayout();
}

void UIHeader::UpdateHP(std::int32_t hp, std::int32_t maxHP)
{
    auto* bar = ElementAs<UISlider>(HPBar);
    Stage::Slider* slider = bar == nullptr ? nullptr : bar->NativeSlider();
    if (slider == nullptr)
    {
        return;
    }
    slider->SetWholeNumbers(false);
    slider->SetMinValue(0.0f);
    slider->SetMaxValue(1.0f);
    // No division by a maximum of 0: such a bar is empty.
    slider->SetValue(maxHP > 0 ? static_cast<float>(hp) / static_cast<float>(maxHP) : 0.0f);
}

float UIHeader::HPBarValue() const
{
    const auto* bar = ElementAs<UISlider>(HPBar);
    const Stage::Slider* slider = bar == nullptr ? nullptr : bar->NativeSlider();
    return slider == nullptr ? 0.0f : slider->Value();
}

bool UIHeader::ApplyHPBarOption()
{
    const bool shown = GameSetting::ShowHPBar();
    if (Element(HPBar) == nullptr || IsShown(HPBar) == shown)
    {
        return false;
    }
    Show(HPBar, shown);
    return true;
}

void UIHeader::HideHPBarByOption()
{
    if (!GameSetting::ShowHPBar() && IsShown(HPBar))
    {
        Show(HPBar, false);
        RebuildLayout();
    }
}

void UIHeader::StandardPass(std::initializer_list<std::string_view> titles)
{
    (void)ApplyHPBarOption();
    ApplyTitles(titles, GameSetting::HideObjectTitle());
    Show(NameLabel, !GameSetting::HideName());
    RebuildLayout();
}

void UIHeader::DisplayChat(const std::string& message)
{
    m_ChatMessage = message;
    if (auto* popup = m_ChatPopup.Get())
    {
        popup->DisplayMessage(message);
    }
    RebuildLayout();
}

// ---- Rebuilds ----

void UIHeader::RebuildLayout()
{
    ScheduleRebuild(LayoutBox(), m_LayoutRebuilds);
}

void UIHeader::RebuildLayoutCancelling()
{
    ScheduleRebuild(LayoutBox(), m_LayoutRebuilds, true);
}

void UIHeader::RebuildNameBox()
{
    ScheduleRebuild(ParentRectOf(NameLabel), m_NameBoxRebuilds);
}

void UIHeader::ScheduleRebuild(Stage::RectTransform* rect, std::int32_t& counter, bool cancelPending)
{
    if (!GetSceneObject().ActiveInHierarchy())
    {
        return;
    }
    Stage::Routine rebuild = RebuildNextFrame(
        rect == nullptr ? Stage::Ref<Stage::RectTransform>() : Stage::Ref<Stage::RectTransform>(rect), &counter);
    if (cancelPending)
    {
        StopRoutine(m_PendingRebuild);
        m_PendingRebuild = StartRoutine(std::move(rebuild), "RebuildLayout");
        return;
    }
    (void)StartRoutine(std::move(rebuild), "RebuildLayout");
}

Stage::Routine UIHeader::RebuildNextFrame(Stage::Ref<Stage::RectTransform> rect, std::int32_t* counter)
{
    Stage::NextFrame frame;
    co_await frame;
    if (Stage::RectTransform* live = rect.Get())
    {
        Stage::CanvasLayout::RebuildNow(*live);
    }
    ++*counter;
}

// ---- Animated elements ----

void UIHeader::ShowAnimation(std::string_view name, PlateAnimation& animation, bool shown)
{
    Show(name, shown);
    if (!shown)
    {
        animation.Playing = false;
    }
}

void UIHeader::PlayAnimation(std::string_view name, PlateAnimation& animation)
{
    if (Element(name) != nullptr && !IsShown(name))
    {
        return;
    }
    animation.Playing = true;
    ++animation.Plays;
    if (auto* image = ElementAs<LuaSystem::GUI::UIAnimatedImage>(name))
    {
        if (auto* sprite = image->AnimatedSprite())
        {
            sprite->BundleDir = animation.BundleDir;
            sprite->AtlasName = animation.AtlasName;
            sprite->SetSpriteNames(animation.SpriteNames);
            sprite->Scale = animation.Scale;
            if (animation.Duration > 0.0f)
            {
                sprite->Duration = animation.Duration;
            }
            sprite->Play();
        }
    }
}

void UIHeader::PlayIfStopped(std::string_view name, PlateAnimation& animation)
{
    if (!animation.Playing)
    {
        PlayAnimation(name, animation);
    }
}

void UIHeader::PlayNextFrame(std::string name, PlateAnimation& animation)
{
    if (!GetSceneObject().ActiveInHierarchy())
    {
        return;
    }
    // Stopped until it starts: the check's passes meanwhile must not start it a second time.
    animation.Playing = true;
    (void)StartRoutine(PlayLater(std::move(name), &animation), "PlayAnimation");
}

Stage::Routine UIHeader::PlayLater(std::string name, PlateAnimation* animation)
{
    Stage::NextFrame frame;
    co_await frame;
    animation->Playing = false;
    if (Element(name) == nullptr || IsShown(name))
    {
        PlayAnimation(name, *animation);
    }
}

} // namespace Brannock::Game::Components
