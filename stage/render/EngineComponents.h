#pragma once

namespace Stage
{

// Registers the rendering, animation, audio and physics components by type name ("Camera",
// "MeshRenderer", "AudioSource", "BoxCollider"...) so that templates can carry them. Runs once; the
// bundle readers call it before the first template is read.
struct EngineComponents
{
    static void Register();
};

} // namespace Stage
