/*
 * Holds one non-owning pointer to the preview builders in the client state store; it is null until
 * set, and setting null clears it.
 */
#include "gui/widgets/ModelPreviews.h"

#include "foundation/runtime/ClientState.h"

namespace Brannock::LuaSystem::GUI
{
namespace
{
struct PreviewSeam
{
    IModelPreviews* Builders = nullptr;
};
} // namespace

IModelPreviews* ModelPreviews::Builders()
{
    return Engine::Utilities::ClientState::Store<PreviewSeam>().Builders;
}

void ModelPreviews::SetBuilders(IModelPreviews* builders)
{
    Engine::Utilities::ClientState::Store<PreviewSeam>().Builders = builders;
}
} // namespace Brannock::LuaSystem::GUI
