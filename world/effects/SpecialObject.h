#pragma once

#include "stage/routine/Routine.h"
#include "stage/scene/Component.h"

#include <cstdint>

namespace Stage
{
class CloneContext;
class FieldReader;
} // namespace Stage

namespace Brannock::Game::Components
{

// A timed object of the content: Play starts its animation players, and LifeTime seconds later the object
// removes itself. Content objects carry it (field "LifeTime") and bind Play.
class SpecialObject : public Stage::Component
{
public:
    void Play();
    void Destroy();

    // Seconds.
    std::int32_t LifeTime = 0;

    void Deserialize(const Stage::FieldReader& reader);
    void CloneFrom(const SpecialObject& original, Stage::CloneContext& context);

private:
    Stage::Routine PlayRoutine();
};

} // namespace Brannock::Game::Components
