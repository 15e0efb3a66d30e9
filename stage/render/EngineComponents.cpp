/*
 * Fills the component registry with the engine's own component types, each under a text name.
 * Register may be called any number of times and from several threads: the first call does the
 * work, and calls that arrive meanwhile wait until it has finished.
 */
#include "stage/render/EngineComponents.h"

#include "stage/anim/ClipPlayer.h"
#include "stage/audio/AudioSource.h"
#include "stage/physics/BoxCollider.h"
#include "stage/physics/MeshCollider.h"
#include "stage/render/Camera.h"
#include "stage/render/Light.h"
#include "stage/render/LineRenderer.h"
#include "stage/render/MeshFilter.h"
#include "stage/render/MeshRenderer.h"
#include "stage/render/ParticleSystem.h"
#include "stage/render/ParticleSystemRenderer.h"
#include "stage/render/SkinnedMeshRenderer.h"
#include "stage/render/SpriteRenderer.h"
#include "stage/render/TextLabel3D.h"
#include "stage/render/TrailRenderer.h"
#include "stage/scene/ComponentRegistry.h"

#include <mutex>

namespace Stage
{

void EngineComponents::Register()
{
    // If a registration throws, the flag stays unset and the next call runs the whole list again
    // from the top, including the entries that had already succeeded.
    static std::once_flag s_Once;
    std::call_once(s_Once,
                   []
                   {
                       // The string is the name by which templates refer to the type, so renaming
                       // the C++ class must not change it. A new component type that templates
                       // should carry needs its own line in this list.
                       ComponentRegistry::Register<Camera>("Camera");
                       ComponentRegistry::Register<MeshFilter>("MeshFilter");
                       ComponentRegistry::Register<MeshRenderer>("MeshRenderer");
                       ComponentRegistry::Register<SkinnedMeshRenderer>("SkinnedMeshRenderer");
                       ComponentRegistry::Register<SpriteRenderer>("SpriteRenderer");
                       ComponentRegistry::Register<LineRenderer>("LineRenderer");
                       ComponentRegistry::Register<TrailRenderer>("TrailRenderer");
                       ComponentRegistry::Register<TextLabel3D>("TextLabel3D");
                       ComponentRegistry::Register<Light>("Light");
                       ComponentRegistry::Register<ParticleSystem>("ParticleSystem");
                       ComponentRegistry::Register<ParticleSystemRenderer>("ParticleSystemRenderer");
                       ComponentRegistry::Register<ClipPlayer>("ClipPlayer");
                       ComponentRegistry::Register<AudioSource>("AudioSource");
                       ComponentRegistry::Register<BoxCollider>("BoxCollider");
                       ComponentRegistry::Register<MeshCollider>("MeshCollider");
                   });
}

} // namespace Stage
