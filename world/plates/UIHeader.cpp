/*
 * Builds name plates from templates and keeps what they show current. Deserialize or CloneFrom
 * fills a map of elements by name, and the setters skip an element that is missing. Awake takes
 * the plate's number and calls OnCreate, Start begins the settings check, and OnEnable restarts it
 * after the plate was hidden. Layout requests wait one frame and are dropped when a hash of the
 * shown state equals the one taken after the last layout. Animated elements use a Playing flag so
 * that repeated passes do not restart them.
 */
#include "world/plates/UIHeader.h"

#include "data/settings/GameSetting.h"
#include "data/templates/NameColorManager.h"
#include "foundation/runtime/BKDebug.h"
#include "gui/native/UIAnimatedSprite.h"
#include "gui/native/UIChatPopup.h"
#include "gui/native/UIRoleStall.h"
#include "stage/asset/BuiltinResources.h"
#include "stage/asset/Prefab.h"
#include "stage/canvas/CanvasLayout.h"
#include "stage/canvas/Image.h"
#include "stage/canvas/RectTransform.h"
#include "stage/canvas/RichText.h"
#include "stage/canvas/Slider.h"
#include "stage/routine/Awaitables.h"
#include "stage/scene/CloneContext.h"
#include "stage/scene/FieldReader.h"
#include "stage/scene/Instantiate.h"
#include "stage/scene/Scene.h"
#include "stage/scene/SceneObject.h"
#include "stage/scene/Transform.h"
#include "world/objects/GSprite.h"
#include "world/plates/CheckSpread.h"
#include "world/scene/GScene.h"

namespace Brannock::Game::Components
{
using Engine::Logic::GameSetting;

namespace
{
constexpr std::string_view NameLabel = "UIText_Name";
constexpr std::string_view HPBar = "UISlider_HPBar";
constexpr std::string_view ChatPopup = "UIChatPopup";
constexpr std::string_view Stall = "UIStall";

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
            // The scene is looked up at each tap, so one installed callback follows scene changes.
            // Without a current scene the tap does nothing.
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
        // The extra node takes the object's layer and carries the scale, so the template instance
        // below it keeps its own.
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
    for (const std::string_view field : ElementFields)
    {
        if (reader.Has(field))
        {
            // A reference that resolves to nothing is not stored, so Element answers null for it
            // just as for an absent field.
            if (Stage::Ref<Stage::Component> element = reader.ComponentField(field); element.Get() != nullptr)
            {
                m_Elements.insert_or_assign(std::string(field), element);
            }
        }
    }
}

void UIHeader::CloneFrom(const UIHeader& original, Stage::CloneContext& context)
{
    m_Elements.clear();
    for (const auto& [name, element] : original.m_Elements)
    {
        // References are remapped into the copied tree; taken over unchanged, they would still
        // name the original's labels and bars.
        m_Elements.emplace(name, context.Remap(element));
    }
}

void UIHeader::Awake()
{
    // The number stays with the plate for life, so each restart of its check uses the same
    // second-pass delay.
    m_Number = CheckSpread::Next();
    // OwnRect, the default offset target, needs this rectangle.
    if (GetSceneObject().GetComponent<Stage::RectTransform>() == nullptr)
    {
        (void)GetSceneObject().AddComponent<Stage::RectTransform>();
    }
    OnCreate();
}

Engine::Utilities::Native::UI::UIRoleStall* UIHeader::StallSign() const
{
    return ElementAs<Engine::Utilities::Native::UI::UIRoleStall>(Stall);
}

void UIHeader::Start()
{
    if (HasSettingsCheck())
    {
        StartSettingsCheck();
    }
    OnFirstFrame();
    // Set last, so an enable that comes before the end of the first frame's steps does not start a
    // check.
    m_IsStarted = true;
}

void UIHeader::OnEnable()
{
    // Start itself begins the check; doing it here as well would run a pass before the first-frame
    // steps.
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

void UIHeader::StartSettingsCheck()
{
    // Any earlier check is stopped first, so two loops never run side by side on one plate.
    StopRoutine(m_Check);
    m_Check = StartRoutine(CheckSettings(), "CheckSettings");
}

// With a period of 1 s, plate 1 waits 1 - 0.618 = 0.382 s, plate 2 waits 1 - 0.236 = 0.764 s and
// plate 3 waits 1 - 0.854 = 0.146 s.
double UIHeader::SecondPassDelay() const
{
    return CheckSpread::SecondPassDelay(m_Number, CheckSeconds);
}

Stage::Routine UIHeader::CheckSettings()
{
    SettingsPass();
    Stage::WaitForSeconds first{SecondPassDelay()};
    co_await first;
    for (;;)
    {
        SettingsPass();
        Stage::WaitForSeconds wait{CheckSeconds};
        co_await wait;
    }
}

// ---- Elements ----

Stage::Component* UIHeader::Element(std::string_view name) const
{
    // The map's transparent comparison finds a string_view without building a string. The result
    // is null for an unknown name and also when the stored reference gives null.
    const auto found = m_Elements.find(name);
    return found == m_Elements.end() ? nullptr : found->second.Get();
}

Stage::SceneObject* UIHeader::ElementObject(std::string_view name) const
{
    const Stage::Component* element = Element(name);
    return element == nullptr ? nullptr : &element->GetSceneObject();
}

Stage::RichText* UIHeader::Label(std::string_view name) const
{
    return ElementAs<Stage::RichText>(name);
}

bool UIHeader::IsShown(std::string_view name) const
{
    const Stage::SceneObject* element = ElementObject(name);
    // Tests the element's own flag only: one that is active under a hidden parent still counts as
    // shown.
    return element != nullptr && element->ActiveSelf();
}

std::string UIHeader::TextOf(std::string_view name) const
{
    const Stage::RichText* label = Label(name);
    return label == nullptr ? std::string() : label->Text();
}

Stage::Color UIHeader::ColorOf(std::string_view name) const
{
    const Stage::RichText* label = Label(name);
    return label == nullptr ? Stage::Color() : label->Color();
}

void UIHeader::Show(std::string_view name, bool shown)
{
    if (Stage::SceneObject* element = ElementObject(name))
    {
        element->SetActive(shown);
    }
}

void UIHeader::SetLabelColor(std::string_view name, Stage::Color color)
{
    if (Stage::RichText* label = Label(name))
    {
        label->SetColor(color);
    }
}

void UIHeader::SetLabelColorByKey(std::string_view name, std::string_view colorKey)
{
    SetLabelColor(name, Engine::Managers::NameColorManager::GetColor(colorKey));
}

void UIHeader::SetTitleText(std::string_view name, const std::string& text)
{
    Show(name, !text.empty());
    if (Stage::RichText* label = Label(name))
    {
        label->SetText(text);
    }
    // Requested after the flag and the text are set, because ScheduleRebuild compares the state at
    // the time of the call.
    RebuildLayout();
}

void UIHeader::ApplyTitles(std::initializer_list<std::string_view> names, bool hidden)
{
    // An empty label is not touched when titles are allowed, so it keeps the hidden state it was
    // given.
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
    return RectOfNode(ElementObject(name));
}

Stage::RectTransform* UIHeader::ParentRectOf(std::string_view name) const
{
    Stage::SceneObject* node = ElementObject(name);
    return node == nullptr ? nullptr : RectOfNode(node->ParentObject());
}

Stage::RectTransform* UIHeader::LayoutBox() const
{
    // Null when the plate has no name label or its parent has no rectangle; a rebuild then lays
    // out nothing.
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
    if (Stage::RichText* label = Label(NameLabel))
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
    // Stored even without a target rectangle, so Offset returns what was set.
    m_Offset = offset;
    if (Stage::RectTransform* target = OffsetTarget())
    {
        target->SetAnchoredPosition(offset);
    }
}

Stage::Image* UIHeader::FillImage() const
{
    // Goes from the slider to its fill rectangle to the image on it; a missing link gives null,
    // and the colour calls then do nothing or return the default.
    const auto* bar = ElementAs<Stage::Slider>(HPBar);
    const Stage::RectTransform* fill = bar == nullptr ? nullptr : bar->FillRect().Get();
    return fill == nullptr ? nullptr : fill->GetSceneObject().GetComponent<Stage::Image>();
}

Stage::Color UIHeader::HPBarColor() const
{
    const Stage::Image* fill = FillImage();
    return fill == nullptr ? Stage::Color() : fill->Color();
}

void UIHeader::SetHPBarColor(Stage::Color color)
{
    if (Stage::Image* fill = FillImage())
    {
        fill->SetColor(color);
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
    auto* slider = ElementAs<Stage::Slider>(HPBar);
    if (slider == nullptr)
    {
        return;
    }
    // The range is set on each update, because the fraction needs limits of 0 and 1 whatever the
    // slider had before. For 30 of 120 the value is 0.25, which whole-number mode could not hold.
    slider->SetWholeNumbers(false);
    slider->SetMinValue(0.0f);
    slider->SetMaxValue(1.0f);
    // No division by a maximum of 0: such a bar is empty.
    slider->SetValue(maxHP > 0 ? static_cast<float>(hp) / static_cast<float>(maxHP) : 0.0f);
}

float UIHeader::HPBarValue() const
{
    const auto* slider = ElementAs<Stage::Slider>(HPBar);
    return slider == nullptr ? 0.0f : slider->Value();
}

bool UIHeader::ApplyHPBarOption()
{
    const bool shown = GameSetting::ShowHPBar();
    // False means nothing changed, either because there is no bar or because it already matches
    // the option.
    if (Element(HPBar) == nullptr || IsShown(HPBar) == shown)
    {
        return false;
    }
    Show(HPBar, shown);
    return true;
}

void UIHeader::HideHPBarByOption()
{
    // Works in one direction only: it never shows a bar that something else has hidden.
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
    // One request after all the switches. When the pass changed nothing, the state matches the
    // last layout and no routine is started.
    RebuildLayout();
}

void UIHeader::DisplayChat(const std::string& message)
{
    // Kept even when the plate has no bubble to display it.
    m_ChatMessage = message;
    if (auto* popup = ElementAs<Engine::Utilities::Native::UI::UIChatPopup>(ChatPopup))
    {
        popup->DisplayMessage(message);
    }
    RebuildLayout();
}

// ---- Rebuilds ----

void UIHeader::RebuildLayout()
{
    ScheduleRebuild(LayoutBox(), m_LayoutRebuild);
}

// Cancelling moves the layout to one frame after the latest request, where the plain form keeps
// the earlier schedule.
void UIHeader::RebuildLayoutCancelling()
{
    ScheduleRebuild(LayoutBox(), m_LayoutRebuild, true);
}

void UIHeader::RebuildNameBox()
{
    // The name box has its own record, so a waiting or finished rebuild of the layout box does not
    // suppress this one.
    ScheduleRebuild(ParentRectOf(NameLabel), m_NameBoxRebuild);
}

namespace
{
// FNV-1a over the bytes of the values given.
class StateHash
{
public:
    void Bytes(const void* data, std::size_t size)
    {
        const auto* bytes = static_cast<const unsigned char*>(data);
        for (std::size_t i = 0; i < size; ++i)
        {
            // The unsigned product wraps modulo 2^64, which this hash relies on. Each byte is
            // mixed in before multiplying, so the order of the values matters.
            m_Value = (m_Value ^ bytes[i]) * 1099511628211ull;
        }
    }
    // Hashes the raw bytes, so it suits plain values without padding. A pointer counts by its
    // address, not by what it points to.
    template <class T> void Add(const T& value) { Bytes(&value, sizeof value); }
    void Add(Stage::Vector2 value)
    {
        Add(value.x);
        Add(value.y);
    }
    void Add(const std::string& text)
    {
        // The length goes in first, so "ab" followed by "c" feeds different bytes than "a"
        // followed by "bc".
        Add(text.size());
        Bytes(text.data(), text.size());
    }
    [[nodiscard]] std::uint64_t Value() const { return m_Value; }

private:
    std::uint64_t m_Value = 14695981039346656037ull;
};

// Walks the tree depth first. Colours, scale and rotation are left out, so changing only those
// leads to no layout. A new property that affects placement has to be added here, or changes to it
// will be taken for an unchanged state.
void HashShown(const Stage::Transform& node, StateHash& hash)
{
    const Stage::SceneObject& object = node.GetSceneObject();
    // The id makes a replaced or reordered child count as a change even when it looks the same.
    hash.Add(object.InstanceId());
    hash.Add(object.ActiveSelf());
    if (const auto* rect = dynamic_cast<const Stage::RectTransform*>(&node))
    {
        hash.Add(rect->Pivot());
        hash.Add(rect->SizeDelta());
        hash.Add(rect->AnchoredPosition());
    }
    if (const auto* text = object.GetComponent<Stage::RichText>())
    {
        hash.Add(text->Enabled());
        hash.Add(text->Text());
        hash.Add(text->Font().get());
        hash.Add(text->FontSize());
    }
    if (const auto* image = object.GetComponent<Stage::Image>())
    {
        hash.Add(image->Enabled());
        hash.Add(image->Sprite().get());
    }
    // Inactive children are walked too, so a change inside a hidden element still alters the
    // number.
    for (const Stage::Transform* child : node.Children())
    {
        HashShown(*child, hash);
    }
}
} // namespace

std::uint64_t UIHeader::ShownState() const
{
    StateHash hash;
    HashShown(GetTransform(), hash);
    return hash.Value();
}

void UIHeader::ScheduleRebuild(Stage::RectTransform* rect, Rebuild& rebuild, bool cancelPending)
{
    // A request on a hidden plate is dropped, not saved. A kind whose settings pass calls
    // RebuildLayout asks again when the plate is shown.
    if (!GetSceneObject().ActiveInHierarchy())
    {
        return;
    }
    if (cancelPending)
    {
        StopRoutine(rebuild.Pending);
        // Cleared here because the state test below may return without starting a new routine.
        rebuild.Pending = {};
    }
    else if (rebuild.Pending.IsRunning())
    {
        // The waiting rebuild lays out what the plate shows when it runs, this change included.
        return;
    }
    // LaidOut is empty until the first rebuild has run, and an empty optional equals no hash, so
    // the first request always goes through.
    if (rebuild.LaidOut == ShownState())
    {
        return;
    }
    // The rectangle travels as a reference that is resolved after the wait, since it may be gone
    // by then.
    rebuild.Pending = StartRoutine(
        RebuildNextFrame(rect == nullptr ? Stage::Ref<Stage::RectTransform>() : Stage::Ref<Stage::RectTransform>(rect),
                         &rebuild),
        "RebuildLayout");
}

Stage::Routine UIHeader::RebuildNextFrame(Stage::Ref<Stage::RectTransform> rect, Rebuild* rebuild)
{
    Stage::NextFrame frame;
    co_await frame;
    // Cleared before the layout, so a request made while it runs can schedule another.
    rebuild->Pending = {};
    // Tested again because a change may have been undone during the wait, such as a label hidden
    // and shown again within the frame.
    if (rebuild->LaidOut == ShownState())
    {
        co_return;
    }
    if (Stage::RectTransform* live = rect.Get())
    {
        Stage::CanvasLayout::RebuildNow(*live);
    }
    // After the pass, which sizes and places the rectangles: the state a later pass would leave alone.
    rebuild->LaidOut = ShownState();
    // Counted, and the state recorded, even when there was no rectangle to lay out, so the same
    // state is not tried again.
    ++rebuild->Count;
}

// ---- Animated elements ----

void UIHeader::ShowAnimation(std::string_view name, PlateAnimation& animation, bool shown)
{
    // An animated sprite is switched through its own visibility call, an element of another type
    // through its object's active flag.
    if (auto* sprite = ElementAs<Engine::Utilities::Native::UI::UIAnimatedSprite>(name))
    {
        sprite->SetVisible(shown);
    }
    else
    {
        Show(name, shown);
    }
    if (!shown)
    {
        // With the flag cleared, the next PlayIfStopped starts it again from the first frame.
        animation.Playing = false;
    }
}

void UIHeader::PlayAnimation(std::string_view name, PlateAnimation& animation)
{
    // Only an element that is present but hidden is refused. Without the element, the flag and the
    // count below are still updated.
    if (Element(name) != nullptr && !IsShown(name))
    {
        return;
    }
    animation.Playing = true;
    ++animation.Plays;
    if (auto* sprite = ElementAs<Engine::Utilities::Native::UI::UIAnimatedSprite>(name))
    {
        // The frames are handed over at each start and before Play, so edits to the animation take
        // effect with the next start.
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

void UIHeader::PlayIfStopped(std::string_view name, PlateAnimation& animation)
{
    // A settings pass may call this every second; a 3 s cycle restarted each time would never get
    // past its first second.
    if (!animation.Playing)
    {
        PlayAnimation(name, animation);
    }
}

void UIHeader::PlayNextFrame(std::string name, PlateAnimation& animation)
{
    // Leaves before Playing is set: with no routine to follow, the flag would keep PlayIfStopped
    // from ever starting the element.
    if (!GetSceneObject().ActiveInHierarchy())
    {
        return;
    }
    // Stopped until it starts: the check's passes meanwhile must not start it a second time.
    animation.Playing = true;
    (void)StartRoutine(PlayLater(std::move(name), &animation), "PlayAnimation");
}

// The name is taken by value because the routine outlives the caller's string. The animation is
// held by pointer and must still exist one frame later.
Stage::Routine UIHeader::PlayLater(std::string name, PlateAnimation* animation)
{
    Stage::NextFrame frame;
    co_await frame;
    // Cleared before the test, so an element hidden in the meantime counts as stopped and a later
    // pass can start it.
    animation->Playing = false;
    if (Element(name) == nullptr || IsShown(name))
    {
        PlayAnimation(name, *animation);
    }
}

} // namespace Brannock::Game::Components
