#pragma once

#include "foundation/runtime/IDPool.h"
#include "stage/routine/Routine.h"
#include "stage/routine/RoutineHandle.h"
#include "world/objects/IObject.h"
#include "world/objects/StateType.h"

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

namespace Brannock::Game::Components
{
class AudioPlayerBase;
class Fx;
} // namespace Brannock::Game::Components

namespace Brannock::Engine::Templates
{
struct SkillFx;
}

namespace Brannock::Game::Objects
{

// A world object that acts and moves: combat values, control states, per-object routines (hosted by
// MainThread, since a sprite is no component), the delayed action, the server-driven drag and the
// busy flag. The kinds override the virtual members to read and write their server record.
//
// Made with Create, which registers the new sprite with ObjectManager and gives it its shadow.
class GSprite : public IObject
{
public:
    template <class T, class... Args> static std::shared_ptr<T> Create(Args&&... args)
    {
        std::shared_ptr<T> sprite(new T(std::forward<Args>(args)...));
        sprite->Register();
        static_cast<GSprite&>(*sprite).AfterCreate();
        return sprite;
    }

    // Actions. The defaults do what a kind without a model needs.
    virtual void DoIdle(bool force);
    virtual void DoDeath();
    virtual void DoRun();
    virtual void DoWound();
    virtual void DoSkill(std::int32_t skillID, std::int32_t targetID);
    // Moves to the point over `animationTime` ms, busy meanwhile; <= 0 moves at once.
    virtual void DoDragToPosition(float posX, float posY, std::int32_t animationTime);
    // Drops the registry entry (running OnDestroy), after the waypoint movement.
    void Destroy() override;

    [[nodiscard]] std::int32_t RoleID() const override { return m_RoleID; }
    [[nodiscard]] std::string Name() const override { return m_Name; }
    void SetName(const std::string& name) override { m_Name = name; }
    [[nodiscard]] virtual std::string Title() const { return m_Title; }
    virtual void SetTitle(const std::string& title) { m_Title = title; }
    [[nodiscard]] Stage::Vector2 Position() const override { return ScenePosition(); }
    void SetPosition(Stage::Vector2 position) override { SetScenePosition(position); }
    [[nodiscard]] virtual std::int32_t MoveSpeed() const { return m_MoveSpeed; }
    virtual void SetMoveSpeed(std::int32_t speed) { m_MoveSpeed = speed; }
    [[nodiscard]] std::int32_t Direction() const override { return SceneDirection(); }
    void SetDirection(std::int32_t direction) override { SetSceneDirection(direction); }
    [[nodiscard]] virtual std::int32_t Level() const { return m_Level; }
    virtual void SetLevel(std::int32_t level) { m_Level = level; }
    [[nodiscard]] virtual std::int32_t Camp() const { return m_Camp; }
    virtual void SetCamp(std::int32_t camp) { m_Camp = camp; }
    [[nodiscard]] virtual bool IsBusy() const { return m_IsBusy; }
    virtual void SetIsBusy(bool busy) { m_IsBusy = busy; }
    [[nodiscard]] virtual std::int32_t HP() const { return m_HP; }
    virtual void SetHP(std::int32_t hp) { m_HP = hp; }
    [[nodiscard]] virtual std::int32_t MaxHP() const { return m_MaxHP; }
    virtual void SetMaxHP(std::int32_t maxHP) { m_MaxHP = maxHP; }
    // Called by the registry every 0.5 s.
    virtual void OnTick() {}
    void OnDestroy() override;
    [[nodiscard]] virtual bool IsDeath() const { return m_IsDeath; }
    virtual void SetIsDeath(bool death) { m_IsDeath = death; }
    void DisplayChat(const std::string& message) override { (void)message; }

    [[nodiscard]] bool IsMoving() const;
    // A newer object holds this one's id in the registry: the record under the id is no longer this one's.
    [[nodiscard]] bool IDTakenByNewer() const;

    // Control states.
    void AddState(StateType state, std::int32_t buffID);
    void RemoveState(StateType state, std::int32_t buffID);
    [[nodiscard]] bool HasState(StateType state) const;
    [[nodiscard]] bool CanMove() const;
    [[nodiscard]] bool CanPositiveMove() const;
    [[nodiscard]] bool CanUseSkill() const;
    [[nodiscard]] bool CanUseItem() const;

    // Buff effects: the skill's buff effects on the sprite, shown and taken off only once the model is
    // complete (DoneLoadingModel).
    void DisplayBuff(std::int32_t id);
    void RemoveBuff(std::int32_t id);
    void RemoveAllBuffs();
    // A temporary effect by its effect name, shown once at a time; `overrideMaxLifeTime` in ms, -1 for
    // the effect's own.
    void DisplayTemporaryFx(const std::string& resName, std::int32_t overrideMaxLifeTime);
    void RemoveTemporaryFx(const std::string& resName);
    void RemoveAllTemporaryFxs();
    // The sound that belongs to a shown effect; removing it destroys the player.
    void AddFxSound(const Components::Fx& fx, Components::AudioPlayerBase& player);
    void RemoveFxSound(const Components::Fx& fx);

    [[nodiscard]] const std::map<std::int32_t, std::vector<Stage::Ref<Components::Fx>>>& BuffFxs() const
    {
        return m_BuffFxs;
    }
    [[nodiscard]] const std::map<std::string, Stage::Ref<Components::Fx>>& TemporaryFxs() const
    {
        return m_TemporaryFxs;
    }
    // The recorded effect sounds whose player still plays for the sprite.
    [[nodiscard]] std::size_t FxSoundCount() const { return m_FxSounds.size(); }

    // Sounds started by custom actions; destroyed with the sprite.
    void AddCustomActionSound(Stage::Ref<Components::AudioPlayerBase> player);
    void RemoveAllCustomActionSounds();

    // Routines on the main-thread host, by id (1, 2, 3 ... never reused).
    std::int32_t StartRoutine(Stage::Routine handler);
    void StopRoutine(std::int32_t id);
    void StopAllRoutines();
    // Runs `work` after `delay` seconds of game time; an exception it throws is logged.
    std::int32_t ExecuteDelay(double delay, std::function<void()> work);
    [[nodiscard]] std::size_t RunningRoutines() const { return m_Routines.size(); }
    // Id of the running drag routine; -1 when none.
    [[nodiscard]] std::int32_t DragRoutine() const { return m_DragRoutine; }

    // Code of the action the kind is showing (0: idle).
    std::int32_t CurrentAction = 0;
    bool DoneLoadingModel = false;
    bool LoadAlready = false;
    std::int64_t LastUseSkillTicks = 0;
    std::int64_t LastBeHurtTicks = 0;
    std::int64_t LastStoryBoardTicks = 0;

protected:
    GSprite(std::int32_t roleID, Stage::Ref<Stage::SceneObject> object3D);
    // Runs once the new sprite is registered (and shared), before Create returns.
    virtual void AfterCreate() {}

private:
    void Register();
    static Stage::Routine RunRoutine(std::weak_ptr<IObject> self, std::int32_t id, Stage::Routine handler);
    static Stage::Routine Delay(double delay, std::function<void()> work);
    static Stage::Routine Drag(std::weak_ptr<IObject> self, float posX, float posY, std::int32_t animationTime);

    // How the effects of one use are placed once their object has loaded.
    enum class FxUse
    {
        Cast,
        Buff,
        Temporary,
    };
    struct FxRequest
    {
        FxUse Use = FxUse::Cast;
        std::string FxName;
        std::int32_t DelayTicks = 0;
        std::int32_t BuffID = 0;
        std::int32_t MaxLifeTime = -1;
    };
    void LoadFx(FxRequest request);
    void PlaceFx(const FxRequest& request, Stage::SceneObject& effect, const Engine::Templates::SkillFx& record);
    [[nodiscard]] std::string FxBone(const Engine::Templates::SkillFx& record) const;
    [[nodiscard]] bool SkipFarCast() const;
    void RemoveAllFxSounds();

    std::int32_t m_DragRoutine = -1;
    Engine::Utilities::IDPool m_RoutineAutoIDPool;
    std::map<std::int32_t, Stage::RoutineHandle> m_Routines;
    std::int32_t m_RoleID = 0;
    std::string m_Name;
    std::string m_Title;
    std::int32_t m_MoveSpeed = 0;
    std::int32_t m_Level = 0;
    std::int32_t m_Camp = 0;
    bool m_IsBusy = false;
    std::int32_t m_HP = 0;
    std::int32_t m_MaxHP = 0;
    bool m_IsDeath = false;
    std::map<std::int32_t, std::vector<Stage::Ref<Components::Fx>>> m_BuffFxs;
    // Keyed by the effect's address; an entry goes when its player ends on its own, so neither a gone
    // effect nor a pooled player handed to another sound is ever reached through it.
    std::map<const Components::Fx*, Stage::Ref<Components::AudioPlayerBase>> m_FxSounds;
    std::vector<Stage::Ref<Components::AudioPlayerBase>> m_CustomActionSounds;
    std::map<StateType, std::set<std::int32_t>> m_States;
    std::map<std::string, Stage::Ref<Components::Fx>> m_TemporaryFxs;
};

} // namespace Brannock::Game::Objects
