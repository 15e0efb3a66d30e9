#pragma once

#include "stage/core/Ref.h"
#include "stage/math/Color.h"
#include "stage/scene/SceneObject.h"
#include "world/roles/RoleEnums.h"

#include <cstdint>
#include <memory>
#include <string>

namespace Brannock::Game::Objects
{
class GRole;

// What a player role asks of its view component (the model, its animations and its name plate). The
// role owns the view through this interface; the view holds a back link to the role.
class IRoleView
{
public:
    virtual ~IRoleView() = default;

    // The scene object that shows the role.
    [[nodiscard]] virtual Stage::Ref<Stage::SceneObject> Object() const = 0;
    virtual void SetReferenceObject(const std::weak_ptr<GRole>& role) = 0;

    // Name plate.
    virtual void UpdateHP(std::int32_t hp, std::int32_t maxHP) = 0;
    virtual void SetName(const std::string& name) = 0;
    virtual void SetTemporaryTitle(const std::string& title) = 0;
    virtual void SetGuildTitle(const std::string& title) = 0;
    virtual void SetTeamRank(TeamRank rank) = 0;
    virtual void SetPKValue(std::int32_t value) = 0;
    virtual void SetStallName(const std::string& name) = 0;
    virtual void SetAnimatedTitle(std::int32_t titleID) = 0;
    virtual void SetAlliesIconBorder(std::int32_t icon, std::int32_t border) = 0;
    virtual void SetSponsorTitle(const std::string& title) = 0;
    virtual void SetTitle(const std::string& title) = 0;
    virtual void SetInvisible(bool invisible) = 0;
    virtual void SetNameColor(Stage::Color color) = 0;
    virtual void SetHPBarColor(Stage::Color color) = 0;
    virtual void DisplayChat(const std::string& message) = 0;

    // Animations. Those that end by themselves return the clip's length in seconds.
    virtual void DoIdle() = 0;
    virtual void DoRun() = 0;
    virtual float DoSit() = 0;
    virtual float DoWound() = 0;
    virtual void DoDeath() = 0;
    // `actionID` is the jump animation to play (9 or 10).
    virtual float DoJump(std::int32_t actionID) = 0;
    virtual void DoLeap(float duration) = 0;
    // Ends a leap's flight at once (a drag takes the role over).
    virtual void StopLeap() = 0;
    // Plays an action at the target; gives `fixedAnimationDuration` when the model is ready and the value
    // is not -1, else the clip's length.
    virtual float DoAction(std::int32_t actionID, std::int32_t targetID, bool allowDeathTarget,
                           float fixedAnimationDuration, bool loop) = 0;
};

} // namespace Brannock::Game::Objects
