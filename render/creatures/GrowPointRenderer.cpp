/*
 * Turns a grow point id into a scaled model with a collider and effects. Load picks the direct or
 * the routine path; both look the id up in the template table, make sure the prefab is in the
 * template cache, copy it and pass the copy to Dress. Table and caches live in two separate
 * client-state stores, so the caches can be emptied while ids still resolve. Awake has to run
 * before templates are loaded, because the shader they receive comes from the materials it loads.
 */
#include "render/creatures/GrowPointRenderer.h"

#include "data/settings/GameSetting.h"
#include "foundation/runtime/ClientState.h"
#include "render/ObjectLocations.h"
#include "render/ObjectRenderer.h"
#include "render/detail/AsyncCopies.h"
#include "stage/asset/BuiltinResources.h"
#include "stage/physics/BoxCollider.h"
#include "stage/render/Mesh.h"
#include "stage/render/MeshFilter.h"
#include "stage/render/Renderer.h"
#include "stage/render/SkinnedMeshRenderer.h"
#include "stage/scene/Instantiate.h"
#include "stage/scene/Scene.h"
#include "stage/scene/SceneObject.h"
#include "stage/scene/Transform.h"

namespace Brannock::Game::Renderers
{
namespace
{

struct GrowPointTemplateStore
{
    Engine::Templates::GrowPointTemplates Templates;
};

// Kept apart from the template table so that CollectGarbages can empty it as a whole. Everything
// in here can be loaded again from a ResName.
struct GrowPointAssetStore
{
    BundleCache Bundles;
    AssetCache<Stage::AssetPtr<Stage::Prefab>> Templates;
};

GrowPointTemplateStore& Tables()
{
    return Engine::Utilities::ClientState::Store<GrowPointTemplateStore>();
}

GrowPointAssetStore& Assets()
{
    return Engine::Utilities::ClientState::Store<GrowPointAssetStore>();
}

void Call(const GrowPointRenderer::ModelCallback& onDone, Stage::SceneObject* model)
{
    if (onDone)
    {
        onDone(model);
    }
}

// The mesh whose bounds a renderer's object gives the collider: its skinned mesh, else its mesh filter's.
const Stage::Mesh* ColliderMesh(const Stage::SceneObject& object)
{
    // A skinned renderer without a mesh does not end the search; the mesh filter on the same
    // object is tried next.
    if (const auto* skin = object.GetComponent<Stage::SkinnedMeshRenderer>(); skin != nullptr && skin->SharedMesh())
    {
        return skin->SharedMesh().get();
    }
    if (const auto* filter = object.GetComponent<Stage::MeshFilter>(); filter != nullptr && filter->SharedMesh())
    {
        return filter->SharedMesh().get();
    }
    return nullptr;
}

} // namespace

BundleCache& GrowPointRenderer::Bundles()
{
    return Assets().Bundles;
}

AssetCache<Stage::AssetPtr<Stage::Prefab>>& GrowPointRenderer::TemplateCache()
{
    return Assets().Templates;
}

void GrowPointRenderer::Awake()
{
    s_Instance = this;
    m_Material = Stage::BuiltinResources::Load<Stage::Material>(MaterialPath);
    m_AddativeMaterial = Stage::BuiltinResources::Load<Stage::Material>(AddativeMaterialPath);
}

void GrowPointRenderer::OnDestroy()
{
    // Only the current instance clears the pointer, so destroying an older component does not
    // unregister one that woke after it.
    if (s_Instance == this)
    {
        s_Instance = nullptr;
    }
}

// ---- Templates ----

void GrowPointRenderer::ReadData(const Bundle& config)
{
    Tables().Templates.ReadData(config);
}

const Engine::Templates::GrowPointTemplates& GrowPointRenderer::Templates()
{
    return Tables().Templates;
}

std::string GrowPointRenderer::GetName(std::int32_t id)
{
    const auto* point = Templates().Get(id);
    return point != nullptr ? point->Name : std::string();
}

// ---- Asset layer ----

std::string GrowPointRenderer::BundlePath(std::string_view resName)
{
    return "GrowPoints/" + std::string(resName) + ".native3d";
}

// The local prefab handle ends with this call, so the returned root is borrowed from the cached
// prefab. Code that suspends must hold it through a Ref, as InternalLoadBodyAsync does, since
// CollectGarbages can empty the cache in between.
Stage::SceneObject* GrowPointRenderer::GetTemplate(std::string_view path, std::string_view name)
{
    const Stage::AssetPtr<Stage::Prefab> prefab = TemplateCache().Get(AssetKey(path, name));
    return prefab ? prefab->Root() : nullptr;
}

bool GrowPointRenderer::HasTemplate(std::string_view path, std::string_view name)
{
    return TemplateCache().Has(AssetKey(path, name));
}

void GrowPointRenderer::ProcessTemplateResult(Stage::SceneObject& templateRoot, const std::string& name,
                                              bool useAdditiveShader)
{
    (void)name;
    const Stage::AssetPtr<Stage::Material>& source = useAdditiveShader ? m_AddativeMaterial : m_Material;
    // Without a loaded material there is no shader to hand over, and the template keeps the
    // shaders it came with.
    if (!source)
    {
        return;
    }
    for (Stage::Renderer* renderer : templateRoot.GetComponentsInChildren<Stage::Renderer>())
    {
        if (!renderer->SharedMaterial())
        {
            return;
        }
        // The change is made on the template's shared material when the prefab is loaded, so Dress
        // has no shader work to do for each copy.
        renderer->SharedMaterial()->SetShader(source->Shader());
    }
}

void GrowPointRenderer::InternalLoadTemplateSync(const std::string& path, const std::string& name,
                                                 bool useAdditiveShader)
{
    ReadAssetByPathSync<Stage::Prefab>(Bundles(), TemplateCache(), path, name,
                                       [this, name, useAdditiveShader](Stage::Prefab& prefab)
                                       {
                                           if (Stage::SceneObject* root = prefab.Root())
                                           {
                                               ProcessTemplateResult(*root, name, useAdditiveShader);
                                           }
                                       });
}

Stage::Routine GrowPointRenderer::InternalLoadTemplateAsync(std::string path, std::string name, bool useAdditiveShader)
{
    // The callback copies name here, before name is moved into the call below; swapping the two
    // steps would capture a moved-from string. It also captures this, so the component must still
    // exist when the prefab arrives.
    std::function<void(Stage::Prefab&)> process = [this, name, useAdditiveShader](Stage::Prefab& prefab)
    {
        if (Stage::SceneObject* root = prefab.Root())
        {
            ProcessTemplateResult(*root, name, useAdditiveShader);
        }
    };
    // The caches are passed as accessor functions, where the direct form passes references, so the
    // routine can ask for them when it runs.
    return ReadAssetByPathAsync<Stage::Prefab>(&GrowPointRenderer::Bundles, &GrowPointRenderer::TemplateCache,
                                               std::move(path), std::move(name), std::move(process));
}

void GrowPointRenderer::CollectGarbages()
{
    GrowPointAssetStore& assets = Assets();
    UnloadBundles(assets.Bundles);
    assets.Templates.Clear();
}

// ---- Models ----

void GrowPointRenderer::Dress(Stage::SceneObject& instance, const Stage::SceneObject& templateRoot,
                              const std::string& name)
{
    // The model scale is a percentage: 150 gives a factor of 1.5 on all three axes.
    const float scale = static_cast<float>(ObjectRenderer::GetModelScalePercent(name)) / 100.0f;
    instance.GetTransform().SetLocalScale(Stage::Vector3::One() * scale);
    // The template's renderers decide, the last one with a mesh winning; none keeps the default box.
    auto& collider = instance.AddComponent<Stage::BoxCollider>();
    for (const Stage::Renderer* renderer : templateRoot.GetComponentsInChildren<Stage::Renderer>())
    {
        if (const Stage::Mesh* mesh = ColliderMesh(renderer->GetSceneObject()))
        {
            const Stage::Bounds bounds = mesh->Bounds();
            collider.SetSize(bounds.size);
            collider.SetCenter(bounds.center);
        }
    }
    ObjectLocations::LoadFxs(instance, name);
}

// Returns null for an unknown id and also when the template is still absent after the load. The
// instance belongs to the caller, while the template stays cached for the next copy.
Stage::SceneObject* GrowPointRenderer::InternalLoadBodySync(std::int32_t id)
{
    const auto* point = Templates().Get(id);
    if (point == nullptr)
    {
        return nullptr;
    }
    // Path and name together form the cache key: a ResName of "Herb" gives the path
    // "GrowPoints/Herb.native3d" and the name "Herb".
    const std::string path = BundlePath(point->ResName);
    const std::string name = point->ResName;
    if (!HasTemplate(path, name))
    {
        InternalLoadTemplateSync(path, name, false);
    }
    // The load returns nothing itself; its result is picked up from the cache, and a null here
    // means that it failed.
    Stage::SceneObject* templateRoot = GetTemplate(path, name);
    if (templateRoot == nullptr)
    {
        return nullptr;
    }
    Stage::SceneObject& instance = Stage::Instantiate(*templateRoot);
    Dress(instance, *templateRoot, name);
    return &instance;
}

Stage::Routine GrowPointRenderer::InternalLoadBodyAsync(std::int32_t id, ModelCallback onDone)
{
    const auto* point = Templates().Get(id);
    if (point == nullptr)
    {
        co_return;
    }
    // Both strings are copied out of the template record before the first co_await, so nothing
    // after a suspension depends on the record pointer.
    const std::string path = BundlePath(point->ResName);
    const std::string name = point->ResName;
    if (!HasTemplate(path, name))
    {
        Stage::Routine load = InternalLoadTemplateAsync(path, name, false);
        co_await load;
    }
    Stage::SceneObject* templateRoot = GetTemplate(path, name);
    if (templateRoot == nullptr)
    {
        co_return;
    }
    // The copy is made over a suspension, during which the template can go. The Ref lets the code
    // below notice that instead of using a stale pointer.
    const Stage::Ref<Stage::SceneObject> original = Stage::Ref<Stage::SceneObject>::From(*templateRoot);
    // A holder shared with the copying routine, which puts the new object in it; it is read only
    // after the co_await.
    const detail::MadeObject made = detail::NewMadeObject();
    Stage::Routine copy = detail::InstantiateFirstAsync(original, made);
    co_await copy;
    Stage::SceneObject* model = made->Get();
    Stage::SceneObject* source = original.Get();
    if (model == nullptr)
    {
        co_return;
    }
    if (source == nullptr)
    {
        // The template went with the caches meanwhile: the copy has nothing to be fitted to.
        Stage::Destroy(*model);
        co_return;
    }
    // Dress reads the collider bounds from the template, which is why both the copy and the
    // template must have survived to this point.
    Dress(*model, *source, name);
    Call(onDone, model);
}

// In the direct form onDone runs before Load returns; in the routine form it can run later.
// Callers must not count on either order.
void GrowPointRenderer::Load(std::int32_t id, ModelCallback onDone)
{
    if (Engine::Logic::GameSetting::UseAsyncLoad())
    {
        (void)StartRoutine(InternalLoadBodyAsync(id, std::move(onDone)), "InternalLoadBodyAsync");
        return;
    }
    Stage::SceneObject* model = InternalLoadBodySync(id);
    Call(onDone, model);
}

} // namespace Brannock::Game::Renderers
