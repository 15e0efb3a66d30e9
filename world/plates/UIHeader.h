#pragma once

#include "stage/core/Ref.h"
#include "stage/math/Color.h"
#include "stage/math/Vector2.h"
#include "stage/routine/Routine.h"
#include "stage/routine/RoutineHandle.h"
#include "stage/scene/Component.h"

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Stage
{
class CloneContext;
class FieldReader;
class Image;
class RectTransform;
class RichText;
class Slider;
} // namespace Stage

namespace Brannock::Game::Objects
{
class GSprite;
}

namespace Brannock::Engine::Utilities::Native::UI
{
class UIChatPopup;
class UIRoleStall;
} // namespace Brannock::Engine::Utilities::Native::UI

namespace Brannock::Game::Components
{

// An element of a plate that plays a run of sprite frames (the animated title, the alliance border, the
// pet's savvy title): the frames it was given and how often it was started from its first frame.
struct PlateAnimation
{
    std::string BundleDir;
    std::string AtlasName;
    std::vector<std::string> SpriteNames;
    float Scale = 1.0f;
    // Seconds per cycle; 0: the element's own.
    float Duration = 0.0f;
    bool Playing = false;
    std::int32_t Plays = 0;
};

// The name plate that floats above a world object: a component at the root of its template. The
// template carries the panel itself (rectangles, layout groups, rich-text labels, the HP bar's slider
// and the engine components UISpriteImage, UIAnimatedSprite, UIChatPopup and UIRoleStall), and the
// plate's fields refer to its elements by name ("UIText_Name", "UISlider_HPBar" ...), each a component
// of the template. A plate without an element simply does without it.
//
// The kinds differ in their elements, their layout box and their settings check (the display options
// applied once at the first frame and every second while the plate is shown).
class UIHeader : public Stage::Component
{
public:
    static constexpr double CheckSeconds = 1.0;
    static constexpr float HeaderScale = 0.39f;
    static constexpr std::string_view TemplateFolder = "Templates/UI/";

    // Lets a tap on a stall sign select its owner in the current scene (a missing owner clears the
    // selection). Called once at start-up.
    static void InstallStallSelection();

    // The plate of kind T on a view's object: a child "Header" at local scale 0.39 with the instance of
    // the template "Templates/UI/{kind}" under it, keeping its local placement. With `underHeader`
    // false the instance goes straight under the object. Null, with an error line, when the template
    // is missing or carries no plate of that kind.
    template <class T> static T* Create(Stage::SceneObject& object, std::string_view kind, bool underHeader = true)
    {
        return dynamic_cast<T*>(Instantiate(object, kind, underHeader));
    }

    // ---- Members every plate has ----
    [[nodiscard]] std::string Name() const;
    virtual void SetName(const std::string& name);
    [[nodiscard]] Stage::Color NameColor() const;
    void SetNameColor(Stage::Color color);
    [[nodiscard]] Stage::Vector2 Offset() const { return m_Offset; }
    // Stores the value and places the offset's target rectangle at it.
    void SetOffset(Stage::Vector2 offset);

    // The element fields every kind may have, each a component reference of the template.
    static constexpr std::string_view ElementFields[] = {
        "UIText_Name",
        "UIText_SponsorTitle",
        "UIText_Title",
        "UIText_GuildTitle",
        "UIText_TempTitle",
        "UISlider_HPBar",
        "UIImage_TeamIcon",
        "UIImage_PKIcon",
        "UIAnimatedSprite_SpecialTitle",
        "UIAnimatedSprite_AllyBorder",
        "UIImage_AllyIcon",
        "UIChatPopup",
        "UIStall",
        "UISprite_SavvyTitle",
        "UISprite_TaskState",
    };

    // ---- Plates with an HP bar ----
    [[nodiscard]] Stage::Color HPBarColor() const;
    void SetHPBarColor(Stage::Color color);
    [[nodiscard]] Stage::Vector2 HPBarSize() const;
    void SetHPBarSize(Stage::Vector2 size);
    // The bar's value becomes hp / maxHP; a maximum of 0 or less gives an empty bar.
    void UpdateHP(std::int32_t hp, std::int32_t maxHP);
    // The bar's value from 0 to 1; 0 without a bar.
    [[nodiscard]] float HPBarValue() const;

    // ---- Plates with a chat bubble ----
    void DisplayChat(const std::string& message);
    [[nodiscard]] const std::string& ChatMessage() const { return m_ChatMessage; }

    // Schedule, for the next frame, an immediate layout rebuild of the layout box or of the name box. The
    // rebuild runs only when anything the plate shows has changed since that box was last laid out (a
    // layout of the same state would place everything where it is), and one rebuild takes every request
    // made before it runs.
    virtual void RebuildLayout();
    void RebuildNameBox();
    // Rebuilds that have run so far.
    [[nodiscard]] std::int32_t LayoutRebuilds() const { return m_LayoutRebuild.Count; }
    [[nodiscard]] std::int32_t NameBoxRebuilds() const { return m_NameBoxRebuild.Count; }
    // The delay from the settings check's first pass, at the first frame, to its second: up to one check
    // period, spread by the order in which the plates were made (`CheckSpread`), so that the checks of
    // plates made together come due in different frames. The passes after it follow every period.
    [[nodiscard]] double SecondPassDelay() const;

    // The stall sign of the plates that have one, or null.
    [[nodiscard]] Engine::Utilities::Native::UI::UIRoleStall* StallSign() const;
    // The plate has passed its first frame.
    [[nodiscard]] bool IsStarted() const { return m_IsStarted; }
    // The element of that name (the component the template's field refers to), or null.
    [[nodiscard]] Stage::Component* Element(std::string_view name) const;
    template <class T> [[nodiscard]] T* ElementAs(std::string_view name) const
    {
        return dynamic_cast<T*>(Element(name));
    }
    // The scene object of the element, or null.
    [[nodiscard]] Stage::SceneObject* ElementObject(std::string_view name) const;
    // The element is there and shown.
    [[nodiscard]] bool IsShown(std::string_view name) const;
    [[nodiscard]] std::string TextOf(std::string_view name) const;
    [[nodiscard]] Stage::Color ColorOf(std::string_view name) const;

    void Awake() override;
    void Start() override;
    void OnEnable() override;

    void Deserialize(const Stage::FieldReader& reader);
    void CloneFrom(const UIHeader& original, Stage::CloneContext& context);

protected:
    // Hides the title labels, sets the colours of the kind (creation).
    virtual void OnCreate() {}
    // The kind's own first-frame steps, after the settings check has started.
    virtual void OnFirstFrame() {}
    [[nodiscard]] virtual bool HasSettingsCheck() const { return false; }
    // One pass of the settings check.
    virtual void SettingsPass() {}
    // The rectangle whose layout RebuildLayout rebuilds, and the one Offset places.
    [[nodiscard]] virtual Stage::RectTransform* LayoutBox() const;
    [[nodiscard]] virtual Stage::RectTransform* OffsetTarget() const;
    // The plate's own rectangle.
    [[nodiscard]] Stage::RectTransform* OwnRect() const;
    // The parent rectangle of the named element (the name label's for the name box).
    [[nodiscard]] Stage::RectTransform* ParentRectOf(std::string_view name) const;
    // The rectangle of the named element itself.
    [[nodiscard]] Stage::RectTransform* RectOf(std::string_view name) const;

    // The rich-text label of that name, or null.
    [[nodiscard]] Stage::RichText* Label(std::string_view name) const;
    void Show(std::string_view name, bool shown);
    void SetLabelColor(std::string_view name, Stage::Color color);
    void SetLabelColorByKey(std::string_view name, std::string_view colorKey);
    // A title label: shown when the text is not empty, then the text, then RebuildLayout.
    void SetTitleText(std::string_view name, const std::string& text);
    // Shows each named label whose text is not empty; hides all while `hidden`.
    void ApplyTitles(std::initializer_list<std::string_view> names, bool hidden);
    // One kind of delayed rebuild (the layout box, the name box ...): how many ran, what the plate showed
    // after the last one, and the one still waiting.
    struct Rebuild
    {
        std::int32_t Count = 0;
        std::optional<std::uint64_t> LaidOut;
        Stage::RoutineHandle Pending;
    };
    // Schedules an immediate rebuild of the rectangle for the next frame, unless one is waiting already or
    // the plate shows what it showed after the last one; `cancelPending` first stops the one waiting.
    void ScheduleRebuild(Stage::RectTransform* rect, Rebuild& rebuild, bool cancelPending = false);
    // What the plate shows, in one number: the active flags, rectangles, texts, fonts and sprites of its
    // objects. The same number: a layout pass would leave everything as it is.
    [[nodiscard]] std::uint64_t ShownState() const;
    // The HP bar follows the display option; true when it changed.
    bool ApplyHPBarOption();
    // The first frame of a plate with a check: a shown HP bar is hidden while the option is off.
    void HideHPBarByOption();
    // The pass most kinds run: the HP bar by its option (when the plate has one), the title labels,
    // the name unless HideName is on, then RebuildLayout.
    void StandardPass(std::initializer_list<std::string_view> titles);
    // RebuildLayout's form that first cancels a rebuild still pending.
    void RebuildLayoutCancelling();

    // Animated elements: shown or hidden; a hidden one stops. Play restarts it from its first frame;
    // PlayIfStopped only when it does not run (so a cycle longer than the check's second completes).
    void ShowAnimation(std::string_view name, PlateAnimation& animation, bool shown);
    void PlayAnimation(std::string_view name, PlateAnimation& animation);
    void PlayIfStopped(std::string_view name, PlateAnimation& animation);
    // Plays it one frame later (unless hidden by then).
    void PlayNextFrame(std::string name, PlateAnimation& animation);
    // Every animated element of the kind (a hidden plate stops them).
    [[nodiscard]] virtual std::vector<PlateAnimation*> Animations() { return {}; }

private:
    static UIHeader* Instantiate(Stage::SceneObject& object, std::string_view kind, bool underHeader);
    // The HP bar's fill image (the image on the slider's fill rectangle), or null.
    [[nodiscard]] Stage::Image* FillImage() const;
    void StartSettingsCheck();
    Stage::Routine CheckSettings();
    Stage::Routine RebuildNextFrame(Stage::Ref<Stage::RectTransform> rect, Rebuild* rebuild);
    Stage::Routine PlayLater(std::string name, PlateAnimation* animation);

    std::map<std::string, Stage::Ref<Stage::Component>, std::less<>> m_Elements;
    Stage::Vector2 m_Offset;
    std::string m_ChatMessage;
    bool m_IsStarted = false;
    std::uint32_t m_Number = 0;
    Stage::RoutineHandle m_Check;
    Rebuild m_LayoutRebuild;
    Rebuild m_NameBoxRebuild;
};

} // namespace Brannock::Game::Components
