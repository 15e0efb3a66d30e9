#pragma once

#include "stage/scene/SceneObject.h"
#include "world/objects/GSprite.h"

#include <cstdint>

namespace Brannock::Game::Objects
{

// What monsters and pets share: attacks, wounds and deaths with a busy time of half the clip and an
// automatic return to idle (or to running) at its end, and the corpse removed more than 4999 ms after
// death by the registry's tick. The kinds supply the view's clips.
class GCreature : public GSprite
{
public:
    static constexpr std::int64_t CorpseMs = 4999;

    void DoIdle(bool force) override;
    void DoRun() override;
    void DoSkill(std::int32_t skillID, std::int32_t targetID) override;
    void DoSpecialAttack();
    void DoWound() override;
    void DoDeath() override;
    void OnTick() override;
    // Destroys the precast effects (a creature starts none) and the custom action sounds.
    void ClearAllPrecastFxs();
    [[nodiscard]] bool IsDeath() const override { return HP() <= 0; }

    [[nodiscard]] std::int64_t LastBusyUntils() const { return m_LastBusyUntils; }
    [[nodiscard]] std::int32_t AutoIdleRoutineID() const { return m_AutoIdleRoutineID; }
    [[nodiscard]] std::int64_t LastDeathTicks() const { return m_LastDeathTicks; }

protected:
    GCreature(std::int32_t roleID, Stage::Ref<Stage::SceneObject> object3D) : GSprite(roleID, object3D) {}

    // The view's clips; those that end by themselves give their length in seconds.
    virtual void ViewIdle() = 0;
    virtual void ViewRun() = 0;
    virtual float ViewAttack() = 0;
    virtual float ViewSpecialAttack() = 0;
    virtual float ViewWound() = 0;
    virtual void ViewDeath() = 0;
    virtual void ViewUpdateHP(std::int32_t hp, std::int32_t maxHP) = 0;
    // The kind's own death steps, after the selection is released.
    virtual void OnDeath() {}

private:
    void StopAutoIdle();
    void BusyForHalfOf(float seconds);
    void ArmAutoIdle(float seconds);
    // Plays the clip as the action, busy for half its length, back to idle at its end.
    template <class Play> void PlayTimed(std::int32_t action, Play play);

    std::int64_t m_LastBusyUntils = 0;
    std::int32_t m_AutoIdleRoutineID = -1;
    std::int64_t m_LastDeathTicks = 0;
};

// A creature whose view is a component of type View (Monster, Pet) with the creature clips.
template <class View> class GCreatureOf : public GCreature
{
public:
    [[nodiscard]] View* RoleObject3D() const { return m_RoleObject3D.Get(); }
    [[nodiscard]] std::int32_t ResID() const { return m_ResID; }

protected:
    GCreatureOf(std::int32_t roleID, std::int32_t resID, View* view)
        : GCreature(roleID, view == nullptr ? Stage::Ref<Stage::SceneObject>()
                                            : Stage::Ref<Stage::SceneObject>(&view->GetSceneObject())),
          m_RoleObject3D(view), m_ResID(resID)
    {
    }

    void ViewIdle() override
    {
        if (View* view = RoleObject3D())
        {
            view->DoIdle();
        }
    }
    void ViewRun() override
    {
        if (View* view = RoleObject3D())
        {
            view->DoRun();
        }
    }
    float ViewAttack() override { return RoleObject3D() == nullptr ? 0.0f : RoleObject3D()->DoAttack(); }
    float ViewSpecialAttack() override { return RoleObject3D() == nullptr ? 0.0f : RoleObject3D()->DoSpecialAttack(); }
    float ViewWound() override { return RoleObject3D() == nullptr ? 0.0f : RoleObject3D()->DoWound(); }
    void ViewDeath() override
    {
        if (View* view = RoleObject3D())
        {
            view->DoDeath();
        }
    }
    void ViewUpdateHP(std::int32_t hp, std::int32_t maxHP) override
    {
        if (View* view = RoleObject3D())
        {
            view->UpdateHP(hp, maxHP);
        }
    }

private:
    Stage::Ref<View> m_RoleObject3D;
    std::int32_t m_ResID = 0;
};

} // namespace Brannock::Game::Objects
