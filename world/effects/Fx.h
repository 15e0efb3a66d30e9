#pragma once

#include "stage/routine/Routine.h"
#include "stage/scene/Component.h"

#include <cstdint>
#include <functional>
#include <string>

namespace Brannock::Game::Components
{

// An effect that stays at a place or on a character, optionally following one of its bones. Its holder
// carries the effect proper as its first child, hidden until the delay has passed. It lives as long as the
// last animation player it started, else MaxLifeTime; a looping effect whose lifetime nobody set stays
// until its owner destroys it.
class Fx : public Stage::Component
{
public:
    static constexpr std::int32_t DefaultMaxLifeTime = 2000;

    // Restarts the effect: the delay, the first child shown, its players started, the lifetime.
    void Play();
    // Destroys the effect's own scene object.
    void Destroy();

    std::string BoneName;
    bool Loop = false;
    // Milliseconds before the effect shows.
    std::int32_t DelayTicks = 0;
    // Called when the effect's object is destroyed; an exception from it is logged.
    std::function<void()> OnDestroyed;

    // Milliseconds, used when the effect has no animation players that play.
    [[nodiscard]] float MaxLifeTime() const { return m_MaxLifeTime; }
    // Setting a lifetime, whatever its value, makes a looping effect go after it too.
    void SetMaxLifeTime(float milliseconds);
    [[nodiscard]] bool HasMaxLifeTime() const { return m_MaxLifeTimeSet; }

    void OnDestroy() override;

private:
    Stage::Routine PlayRoutine();
    Stage::Routine FollowRoutine();

    float m_MaxLifeTime = static_cast<float>(DefaultMaxLifeTime);
    bool m_MaxLifeTimeSet = false;
};

} // namespace Brannock::Game::Components
