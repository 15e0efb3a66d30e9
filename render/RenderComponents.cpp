#include "render/RenderComponents.h"

#include "render/AnimationPlayer.h"
#include "render/FPSCounter.h"
#include "render/FXRenderer.h"
#include "render/MapTextRenderer.h"
#include "render/audio/AudioPlayer.h"
#include "render/audio/AudioRecorder.h"
#include "render/map/MapRenderer.h"
#include "stage/scene/ComponentRegistry.h"

namespace Brannock::Game::Renderers
{

void RenderComponents::Register()
{
    Stage::ComponentRegistry::Register<FXRenderer>("FXRenderer");
    Stage::ComponentRegistry::Register<MapTextRenderer>("MapTextRenderer");
    Stage::ComponentRegistry::Register<FPSCounter>("FPSCounter");
    Stage::ComponentRegistry::Register<Components::AnimationPlayer>("AnimationPlayer");
    Stage::ComponentRegistry::Register<Components::AudioPlayer>("AudioPlayer");
    Stage::ComponentRegistry::Register<Components::AudioRecorder>("AudioRecorder");
    Stage::ComponentRegistry::Register<Components::AudioRecorderAndPlayer>("AudioRecorderAndPlayer");
    Stage::ComponentRegistry::Register<MapRenderer>("MapRenderer");
}

} // namespace Brannock::Game::Renderers
