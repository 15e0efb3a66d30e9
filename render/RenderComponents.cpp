/*
 * Binds each component class to the string by which scene data refers to it, in one pass over the
 * engine's component registry. It has to run before any scene or template that uses these names is
 * loaded.
 */
#include "render/RenderComponents.h"

#include "render/AnimationPlayer.h"
#include "render/FPSCounter.h"
#include "render/FXRenderer.h"
#include "render/MapTextRenderer.h"
#include "render/audio/AudioPlayer.h"
#include "render/audio/AudioRecorder.h"
#include "render/lines/ObjectChainingLine.h"
#include "render/lines/WeaponTrailRenderer.h"
#include "render/input/DoubleTouchHandler.h"
#include "render/input/SwipeHandler.h"
#include "render/input/WorldSpaceCanvas.h"
#include "render/map/MapRenderer.h"
#include "stage/scene/ComponentRegistry.h"

namespace Brannock::Game::Renderers
{

// The names are plain literals, independent of the C++ identifiers: a class can be renamed freely,
// but changing a string breaks the data that uses it. A new component that data should name needs
// its own line here.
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
    Stage::ComponentRegistry::Register<ObjectChainingLine>("ObjectChainingLine");
    Stage::ComponentRegistry::Register<ChainingLine>("ChainingLine");
    Stage::ComponentRegistry::Register<WeaponTrailRenderer>("WeaponTrailRenderer");
    Stage::ComponentRegistry::Register<SwipeHandler>("SwipeHandler");
    Stage::ComponentRegistry::Register<DoubleTouchHandler>("DoubleTouchHandler");
    Stage::ComponentRegistry::Register<WorldSpaceCanvas>("WorldSpaceCanvas");
}

} // namespace Brannock::Game::Renderers
