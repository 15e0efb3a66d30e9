#pragma once

#include "render/creatures/MonsterAction.h"
#include "render/creatures/MonsterRenderer.h"
#include "stage/core/Ref.h"
#include "stage/math/Color.h"
#include "stage/math/Vector2.h"
#include "stage/routine/Routine.h"
#include "stage/routine/RoutineHandle.h"
#include "stage/scene/Component.h"

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>

namespace Stage
{
class ClipPlayer;
class SceneObject;
class Transform;
} // namespace Stage

namespace Brannock::Game::Objects
{
class GSprite;
}

namespace Brannock::Game::Components
{
class UIHeader;

// What the creature views share: the plate under "Header", the model from the monster model loader as
// the child "Model", clips played by creature action on the model's clip player, the back-to-idle
// routine and the idle variety. Each kind says which plate, record, loader, clip lengths and layer it
// uses, and what it does once its model is ready.
class CreatureView : public Stage::Component
{
public:
    static constexpr std::int32_t ChangeIdleActionForEveryTicks = 15000;
    static constexpr std::int32_t ChangeIdleActionMaxTicks = 30000;

    // The looping action replayed once the model is ready.
    enum class LocalAwaitingAction : std::int32_t
    {
        Idle = 0,
        Run = 1,
        Death = 2,
    };

    [[nodiscard]] bool IsModelReady() const { return m_IsModelReady; }
    [[nodiscard]] LocalAwaitingAction AwaitingAction() const { return m_AwaitingAction; }
    // The model, or null before it arrived.
    [[nodiscard]] Stage::SceneObject* Model() const;
    [[nodiscard]] UIHeader* Plate() const;
    // The clip the model's player plays, or "".
    [[nodiscard]] std::string PlayingClip() const;
    [[nodiscard]] std::int64_t LastChangeIdleActionTicks() const { return m_LastChangeIdleActionTicks; }
    [[nodiscard]] bool BackToIdlePending() const { return m_BackToMainIdleActionRoutine.IsRunning(); }

    // Name plate forwarders.
    void SetName(const std::string& name);
    void UpdateHP(std::int32_t hp, std::int32_t hpMax);
    void SetNameColor(Stage::Color color);
    void SetHPBarColor(Stage::Color color);
    void SetHPBarSize(Stage::Vector2 size);
    void SetUIHeaderOffset(Stage::Vector2 offset);
    void DisplayChat(const std::string& message);
    // "_Alpha" 0.5 while invisible, 1 otherwise, on the first renderer under the view.
    void SetInvisible(bool invisible);

    // The world object the view shows.
    void SetReferenceSprite(const std::weak_ptr<Objects::GSprite>& sprite) { m_Reference = sprite; }
    [[nodiscard]] std::shared_ptr<Objects::GSprite> ReferenceSprite() const { return m_Reference.lock(); }

    // Starts the model load; the model is kept only when its record is in the session store.
    void LoadModel();

    void Awake() override;
    void Start() override;

protected:
    using Action = Entities::MonsterAction;

    // ---- What each kind says ----
    [[nodiscard]] virtual std::string_view PlateKind() const = 0;
    [[nodiscard]] virtual bool HasRecord() const = 0;
    virtual void RequestModel(std::function<void(Stage::SceneObject*)> onDone) = 0;
    [[nodiscard]] virtual float ClipLength(Action action) const = 0;
    [[nodiscard]] virtual std::int32_t ModelLayer() const;
    [[nodiscard]] virtual bool KeepsBones() const { return false; }
    // After the model is placed and ready.
    virtual void OnModelReady() = 0;
    // The 1-second pass; none when null.
    [[nodiscard]] virtual bool HasTick() const { return true; }
    virtual void TickPass() {}

    // ---- Shared steps ----
    void SetAwaitingAction(LocalAwaitingAction action) { m_AwaitingAction = action; }
    // Stops the return to idle, stamps the action time and plays the clip.
    void StartAction(Action action);
    void PlayClip(Action action);
    void StopChangeBackToMainIdleActionRoutine();
    // The return to idle after the delay (nothing when the delay is not positive, which would replay
    // the stand every frame).
    void StartBackToMainIdle(float delaySec);
    virtual void BackToIdle() = 0;
    // The idle variety: the special stand at a random 15 to 30 s after the last action.
    void IdleVariety(std::int32_t currentAction);
    // The actions of the kinds that fight: the stand re-armed with the special stand's length, the run,
    // a clip played once (its length, 0 while the model is not ready) and the death.
    void IdleAndRearm();
    void Run();
    float PlayOnce(Action action);
    void Death();
    // Idle (BackToIdle), run or death, as last asked for.
    void ReplayAwaitingAction();
    // The idle variety for the world object's current action.
    void IdleVarietyOfReference();
    // Destroys the world object whose record has left the store.
    void DestroyIfRecordGone();
    // The relationship colours of the plate.
    void UpdateColors();
    [[nodiscard]] Stage::Transform* Bone(const std::string& name) const;
    [[nodiscard]] Stage::SceneObject* BoneObject(std::string_view name) const;

private:
    void OnModel(Stage::SceneObject* model);
    Stage::Routine DoTick();
    Stage::Routine DoBackToMainIdle(float delaySec);

    std::weak_ptr<Objects::GSprite> m_Reference;
    Stage::Ref<Stage::ClipPlayer> m_AnimationPlayer;
    Stage::Ref<UIHeader> m_UIHeader;
    Stage::Ref<Stage::SceneObject> m_Model;
    std::int64_t m_LastChangeIdleActionTicks = 0;
    Stage::RoutineHandle m_BackToMainIdleActionRoutine;
    bool m_IsModelReady = false;
    LocalAwaitingAction m_AwaitingAction = LocalAwaitingAction::Idle;
    std::map<std::string, Stage::Ref<Stage::Transform>> m_Bones;
    std::string m_PlayingClip;
};

} // namespace Brannock::Game::Components
