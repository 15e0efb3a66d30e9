#pragma once

#include "stage/core/Ref.h"
#include "stage/routine/Routine.h"
#include "stage/scene/SceneObject.h"

#include <functional>
#include <memory>

namespace Brannock::Game::Renderers::detail
{

// Where a routine leaves the object it made; empty when nothing came.
using MadeObject = std::shared_ptr<Stage::Ref<Stage::SceneObject>>;

inline MadeObject NewMadeObject()
{
    return std::make_shared<Stage::Ref<Stage::SceneObject>>();
}

// A completion that keeps the object it is given in `made`.
inline std::function<void(Stage::SceneObject&)> KeepIn(MadeObject made)
{
    return [made](Stage::SceneObject& object) { *made = Stage::Ref<Stage::SceneObject>::From(object); };
}

// Whether a referenced object is destroyed or about to be: what a routine checks after each wait.
inline bool Gone(const Stage::Ref<Stage::SceneObject>& object)
{
    return object.Get() == nullptr || object.Get()->IsPendingDestroy();
}

// The engine's asynchronous copy of a template: `made` gets the first copy, and stays empty when the
// template went meanwhile.
Stage::Routine InstantiateFirstAsync(Stage::Ref<Stage::SceneObject> original, MadeObject made);

} // namespace Brannock::Game::Renderers::detail
