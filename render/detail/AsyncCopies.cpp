/*
 * Copies a template over several frames and leaves the first copy in a holder shared with the
 * caller.
 */
#include "render/detail/AsyncCopies.h"

#include "stage/scene/Instantiate.h"
#include "stage/scene/InstantiateOperation.h"

namespace Brannock::Game::Renderers::detail
{

Stage::Routine InstantiateFirstAsync(Stage::Ref<Stage::SceneObject> original, MadeObject made)
{
    const Stage::SceneObject* source = original.Get();
    if (source == nullptr)
    {
        co_return;
    }
    // The routine holds the operation through the wait, so its result can still be read
    // afterwards.
    const std::shared_ptr<Stage::InstantiateOperation> operation = Stage::InstantiateAsync(*source);
    co_await operation;
    if (!operation->Result().empty())
    {
        *made = operation->Result().front();
    }
}

} // namespace Brannock::Game::Renderers::detail
