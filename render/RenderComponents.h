#pragma once

namespace Brannock::Game::Renderers
{

// Registers the renderers' components with the engine under their type names ("FXRenderer",
// "MapTextRenderer", "FPSCounter", "AnimationPlayer", "AudioPlayer", "AudioRecorder",
// "AudioRecorderAndPlayer", "MapRenderer", "ObjectChainingLine", "ChainingLine", "WeaponTrailRenderer",
// "SwipeHandler", "DoubleTouchHandler", "WorldSpaceCanvas"), so the start scene and content templates can
// name them. Safe to call more than once.
class RenderComponents
{
public:
    static void Register();
};

} // namespace Brannock::Game::Renderers
