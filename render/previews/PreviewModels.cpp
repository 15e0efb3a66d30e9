/*
 * Turns a record id into a dressed model. Each loader looks its id up in the role renderer's
 * tables and packs a PreviewPiece whose closures carry their own copy of the record. Run then
 * loads the template if it is absent, either at once or in a routine, and Build copies and dresses
 * it. Mount, soul and wing differ only in their piece, so the rules on calling back live in Run
 * alone.
 */
#include "render/previews/PreviewModels.h"

#include "data/settings/GameSetting.h"
#include "render/ObjectLocations.h"
#include "render/ObjectRenderer.h"
#include "render/roles/RoleRenderer.h"
#include "stage/render/MaterialPropertyBlock.h"
#include "stage/render/SkinnedMeshRenderer.h"
#include "stage/scene/Instantiate.h"
#include "stage/scene/Transform.h"

#include <optional>
#include <string>

namespace Brannock::Game::Renderers
{
namespace
{

using Engine::Templates::CharMount;
using Engine::Templates::CharSoul;
using Engine::Templates::CharWing;

// One preview model: where its template lives and how a fresh copy is dressed.
struct PreviewPiece
{
    // Together with Template this is the key under which the role renderer is asked for the
    // template, so it must match what the loaders below store.
    std::string BundlePath;
    std::string Template;
    std::string Name;
    // Run calls one of the two loaders, and only when the template is not there yet. Neither
    // result is checked: Build finds out by looking the template up again.
    std::function<void(RoleRenderer&)> LoadSync;
    std::function<Stage::Routine(RoleRenderer&)> LoadAsync;
    // Runs last in Build, after the position and rotation are reset, so it may replace them, as
    // the wing's does.
    std::function<void(Stage::SceneObject&)> Dress;
};

Stage::SceneObject* Build(const PreviewPiece& piece)
{
    Stage::SceneObject* source = RoleRenderer::GetTemplate(piece.BundlePath, piece.Template);
    if (source == nullptr)
    {
        return nullptr;
    }
    Stage::SceneObject& instance = Stage::Instantiate(*source);
    instance.SetName(piece.Name);
    // Activated before Dress, because the mount's effects look up their bones among active objects
    // only.
    instance.SetActive(true);
    instance.GetTransform().SetLocalPosition(Stage::Vector3::Zero());
    instance.GetTransform().SetLocalRotation(Stage::Quaternion::Identity());
    piece.Dress(instance);
    return &instance;
}

void Run(std::optional<PreviewPiece> piece, const PreviewModels::ModelCallback& onDone)
{
    RoleRenderer* roles = RoleRenderer::Instance();
    const bool async = Engine::Logic::GameSetting::UseAsyncLoad();
    // Checked before the two forms part, since both use the renderer. A missing renderer is thus
    // treated just like an unknown id.
    if (!piece || roles == nullptr)
    {
        if (!async && onDone)
        {
            onDone(nullptr);
        }
        return;
    }
    if (!async)
    {
        if (!RoleRenderer::HasTemplate(piece->BundlePath, piece->Template))
        {
            piece->LoadSync(*roles);
        }
        Stage::SceneObject* model = Build(*piece);
        if (onDone)
        {
            onDone(model);
        }
        return;
    }
    // The lambda captures nothing and takes its data by value: parameters are moved into the
    // coroutine's frame, while captures would vanish with the lambda when Run returns.
    auto routine = [](RoleRenderer* self, PreviewPiece job, PreviewModels::ModelCallback done) -> Stage::Routine
    {
        if (!RoleRenderer::HasTemplate(job.BundlePath, job.Template))
        {
            Stage::Routine load = job.LoadAsync(*self);
            co_await load;
        }
        // Looked up only after the wait. If the load brought no template, the model is null and
        // the callback still runs.
        Stage::SceneObject* model = Build(job);
        if (done)
        {
            done(model);
        }
    };
    roles->StartRoutine(routine(roles, std::move(*piece), onDone), "PreviewModels.Load");
}

// The cast lets one function serve maps with different key types. The result points into the map,
// so the loaders copy the record before handing it to a closure.
template <class Key, class Record> const Record* Find(const std::map<Key, Record>& records, std::int32_t id)
{
    const auto found = records.find(static_cast<Key>(id));
    return found == records.end() ? nullptr : &found->second;
}

} // namespace

void PreviewModels::LoadMountForPreview(std::int32_t id, ModelCallback onDone)
{
    const CharMount* mount = Find(RoleRenderer::Templates().Mounts, id);
    std::optional<PreviewPiece> piece;
    if (mount != nullptr)
    {
        // Copied because the closures may run in a routine long after this function has returned.
        const CharMount data = *mount;
        piece = PreviewPiece{RoleRenderer::BundlePath("Roles/Mounts/", data.Model),
                             data.Model,
                             "Mount",
                             [data](RoleRenderer& roles) { roles.InternalLoadMountSync(data); },
                             [data](RoleRenderer& roles) { return roles.InternalLoadMountAsync(data); },
                             [data](Stage::SceneObject& instance)
                             {
                                 ObjectLocations::LoadMountFxs(instance, data.Model);
                                 // The scale is a percentage: 80 gives 0.8 on each axis.
                                 const float scale =
                                     static_cast<float>(ObjectRenderer::GetModelScalePercent("Default")) / 100.0f;
                                 instance.GetTransform().SetLocalScale({scale, scale, scale});
                             }};
    }
    Run(std::move(piece), onDone);
}

void PreviewModels::LoadSoulForPreview(std::int32_t id, ModelCallback onDone)
{
    const CharSoul* soul = Find(RoleRenderer::Templates().Souls, id);
    std::optional<PreviewPiece> piece;
    if (soul != nullptr)
    {
        const CharSoul data = *soul;
        piece =
            PreviewPiece{RoleRenderer::BundlePath("Roles/Souls/", data.Model),
                         data.Model,
                         "Soul",
                         [data](RoleRenderer& roles) { roles.InternalLoadSoulSync(data); },
                         [data](RoleRenderer& roles) { return roles.InternalLoadSoulAsync(data); },
                         [data](Stage::SceneObject& instance) { ObjectLocations::LoadEquipFx(instance, data.Model); }};
    }
    Run(std::move(piece), onDone);
}

void PreviewModels::LoadWingForPreview(std::int32_t id, ModelCallback onDone)
{
    const CharWing* wing = Find(RoleRenderer::Templates().Wings, id);
    std::optional<PreviewPiece> piece;
    if (wing != nullptr)
    {
        const CharWing data = *wing;
        piece = PreviewPiece{RoleRenderer::BundlePath("Roles/Wings/", data.Model),
                             data.Model,
                             "Wing",
                             [data](RoleRenderer& roles) { roles.InternalLoadWingSync(data); },
                             [data](RoleRenderer& roles) { return roles.InternalLoadWingAsync(data); },
                             [data](Stage::SceneObject& instance)
                             {
                                 Stage::Transform& transform = instance.GetTransform();
                                 // The man's skeleton places every preview wing, whatever the role's sex.
                                 if (const auto* location = RoleRenderer::GetBoneLocation(Entities::Sex::Man, "Wing"))
                                 {
                                     // Replaces the origin and identity rotation set by Build.
                                     // Without a "Wing" location the model stays there, but is
                                     // still scaled and given its effects.
                                     transform.SetLocalPosition(location->Position + data.ManPosition);
                                     transform.SetLocalRotation(
                                         Stage::Quaternion::Euler(location->Rotation + data.ManRotation));
                                 }
                                 // ScaleP is in percent, so a component of 150 becomes 1.5.
                                 transform.SetLocalScale(data.ScaleP / 100.0f);
                                 // An alpha of 100 leaves the material's own value alone; 60 sets
                                 // "_Alpha" to 0.6. The property block applies it to this copy's
                                 // renderers without editing the material they share with the
                                 // template.
                                 if (data.UseAdditiveShader && data.Alpha != 100)
                                 {
                                     for (Stage::SkinnedMeshRenderer* skinned :
                                          instance.GetComponentsInChildren<Stage::SkinnedMeshRenderer>(true))
                                     {
                                         Stage::MaterialPropertyBlock block;
                                         block.SetFloat("_Alpha", static_cast<float>(data.Alpha) / 100.0f);
                                         skinned->SetPropertyBlock(block);
                                     }
                                 }
                                 ObjectLocations::LoadEquipFx(instance, data.Model);
                             }};
    }
    Run(std::move(piece), onDone);
}

} // namespace Brannock::Game::Renderers
