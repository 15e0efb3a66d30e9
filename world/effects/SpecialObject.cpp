/*
 * Starts the object's animation players and destroys the object after LifeTime seconds, whatever
 * durations the players report. LifeTime comes from the content field or from the cloned original.
 */
#include "world/effects/SpecialObject.h"

#include "stage/routine/Awaitables.h"
#include "stage/scene/FieldReader.h"
#include "stage/scene/Scene.h"
#include "world/effects/EffectSteps.h"

namespace Brannock::Game::Components
{

void SpecialObject::Play()
{
    // A repeated Play begins the countdown afresh; the earlier one would otherwise still remove
    // the object.
    StopAllRoutines();
    (void)StartRoutine(PlayRoutine(), "Play");
}

void SpecialObject::Destroy()
{
    Stage::Destroy(GetSceneObject());
}

Stage::Routine SpecialObject::PlayRoutine()
{
    (void)EffectSteps::StartPlayers(GetSceneObject());
    co_await Stage::WaitForSeconds{static_cast<double>(LifeTime)};
    Destroy();
}

void SpecialObject::Deserialize(const Stage::FieldReader& reader)
{
    reader.ReadInto(reader.Int("LifeTime"), LifeTime);
}

void SpecialObject::CloneFrom(const SpecialObject& original, Stage::CloneContext& context)
{
    (void)context;
    // Only the setting is copied; a countdown running on the original does not carry over.
    LifeTime = original.LifeTime;
}

} // namespace Brannock::Game::Components
