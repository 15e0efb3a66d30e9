// Single mount, soul and wing models for the interface's previews: built from the same templates as the
// attachments but free-standing, for the preview to place and own. The synchronous form always calls
// back (null for an unknown id); the routine form calls back at its end, and not at all for an unknown id.

#include "render/roles/RoleRenderer.h"
#include "data/settings/GameSetting.h"
#include "render/ObjectLocations.h"
#include "render/ObjectRenderer.h"
#include "render/detail/AsyncCopies.h"
#include "stage/math/Quaternion.h"
#include "stage/render/MaterialPropertyBlock.h"
#include "stage/render/SkinnedMeshRenderer.h"
#include "stage/scene/Instantiate.h"
#include "stage/scene/SceneObject.h"
#include "stage/scene/Transform.h"

namespace Brannock::Game::Renderers
{
namespace
{

using Engine::Logic::GameSetting;
using Engine::Templates::CharMount;
using Engine::Templates::CharSoul;
using Engine::Templates::CharWing;
using ObjectRef = Stage::Ref<Stage::SceneObject>;

// Looks the id up without inserting. The result points at the map's own record, so it is good only
// while that entry stays in the table.
template <class Key, class Record> const Record* Find(const std::map<Key, Record>& records, std::int32_t id)
{
    const auto found = records.find(static_cast<Key>(id));
    return found == records.end() ? nullptr : &found->second;
}

// A fresh copy named for the preview, at the origin with no rotation.
void Name(Stage::SceneObject& instance, const char* name)
{
    instance.SetName(name);
    instance.GetTransform().SetLocalPosition(Stage::Vector3::Zero());
    instance.GetTransform().SetLocalRotation(Stage::Quaternion::Identity());
}

// The scale is the percentage held under "Default", not one chosen by the mount's model: 150 gives
// 1.5 on all three axes, replacing whatever scale the template had.
void DressMount(Stage::SceneObject& instance, const CharMount& data)
{
    Name(instance, "Mount");
    ObjectLocations::LoadMountFxs(instance, data.Model);
    const float scale = static_cast<float>(ObjectRenderer::GetModelScalePercent("Default")) / 100.0f;
    instance.GetTransform().SetLocalScale({scale, scale, scale});
}

// No scale is set here, so a soul keeps the one its template was built with.
void DressSoul(Stage::SceneObject& instance, const CharSoul& data)
{
    Name(instance, "Soul");
    ObjectLocations::LoadEquipFx(instance, data.Model);
}

// Unlike the other two kinds, a wing does not go through Name, because its place comes from the
// skeleton. When the man's skeleton or its "Wing" location is missing, the copy keeps the position
// and rotation it was made with.
void DressWing(Stage::SceneObject& instance, const CharWing& data)
{
    instance.SetName("Wing");
    Stage::Transform& transform = instance.GetTransform();
    // The man's skeleton places every preview wing, whatever the role's sex.
    if (const auto* location = RoleRenderer::GetBoneLocation(Entities::Sex::Man, "Wing"))
    {
        // The wing's own offset is added to the bone location. Rotations are added as Euler angles
        // before one conversion, so 90 and 15 about the same axis make 105; this is not the same
        // as multiplying two quaternions.
        transform.SetLocalPosition(location->Position + data.ManPosition);
        transform.SetLocalRotation(Stage::Quaternion::Euler(location->Rotation + data.ManRotation));
    }
    // ScaleP is a percentage for each axis: 100, 100, 50 gives 1, 1, 0.5.
    transform.SetLocalScale(data.ScaleP / 100.0f);
    // An Alpha of 100 needs no override, so the loop is skipped. Otherwise the percentage becomes
    // a fraction, 60 giving 0.6, and is set through a property block on each renderer instead of
    // on the material that other copies may share.
    if (data.UseAdditiveShader && data.Alpha != 100)
    {
        for (Stage::SkinnedMeshRenderer* skinned : instance.GetComponentsInChildren<Stage::SkinnedMeshRenderer>(true))
        {
            Stage::MaterialPropertyBlock block;
            block.SetFloat("_Alpha", static_cast<float>(data.Alpha) / 100.0f);
            skinned->SetPropertyBlock(block);
        }
    }
    // Loaded after the alpha loop, which therefore meets the renderers of the wing copy and not
    // those of its effects.
    ObjectLocations::LoadEquipFx(instance, data.Model);
}

// Calling an empty std::function throws, so a caller that passes no callback is let through here.
void Call(const RoleRenderer::ModelCallback& onDone, Stage::SceneObject* model)
{
    if (onDone)
    {
        onDone(model);
    }
}

// The template's copy at once (loaded first when not cached), or null.
Stage::SceneObject* CopySync(const std::string& path, const std::string& model, const std::function<void()>& load)
{
    // The loader's work is not returned but left in the template cache, so the look-up below
    // serves both a cached and a newly loaded template. A load that failed shows up there as null.
    if (!RoleRenderer::HasTemplate(path, model))
    {
        load();
    }
    Stage::SceneObject* source = RoleRenderer::GetTemplate(path, model);
    if (source == nullptr)
    {
        return nullptr;
    }
    Stage::SceneObject& instance = Stage::Instantiate(*source);
    // The copy is switched on, not the source, which is the cached template that later copies
    // start from.
    instance.SetActive(true);
    return &instance;
}

// The same by routine, with the engine's asynchronous copy; `made` stays empty without a template.
Stage::Routine CopyAsync(std::string path, std::string model, std::function<Stage::Routine()> load,
                         detail::MadeObject made)
{
    // The strings, the loader and the holder are taken by value because the routine can outlive
    // the caller's own variables while it waits.
    if (!RoleRenderer::HasTemplate(path, model))
    {
        Stage::Routine loading = load();
        co_await loading;
    }
    Stage::SceneObject* source = RoleRenderer::GetTemplate(path, model);
    if (source == nullptr)
    {
        co_return;
    }
    Stage::Routine copy = detail::InstantiateFirstAsync(ObjectRef::From(*source), made);
    co_await copy;
    // The holder is shared with LoadPreviewAsync, which reads the finished copy from it; it can
    // still be empty here if no copy was made.
    if (Stage::SceneObject* instance = made->Get())
    {
        instance->SetActive(true);
    }
}

// What sets one preview kind apart: its bundle folder, its template loads, its dressing and its two forms.
template <class Record> struct PreviewKind
{
    // Must equal the folder used by the matching LoadTemplate method. The path is part of the
    // cache key, so with a different folder the load would fill one key and the copy would look
    // under another and find nothing.
    const char* Folder;
    void (RoleRenderer::*LoadTemplateSync)(const Record&);
    Stage::Routine (RoleRenderer::*LoadTemplateAsync)(Record);
    void (*Dress)(Stage::SceneObject&, const Record&);
    // LoadForPreview goes through these two members, which lead back to LoadPreviewSync and
    // LoadPreviewAsync with the same kind.
    Stage::SceneObject* (RoleRenderer::*PreviewSync)(const Record&);
    Stage::Routine (RoleRenderer::*PreviewAsync)(Record, RoleRenderer::ModelCallback);
    const char* RoutineName;
};

constexpr PreviewKind<CharMount> MountPreview{
    "Roles/Mounts/",
    &RoleRenderer::InternalLoadMountSync,
    &RoleRenderer::InternalLoadMountAsync,
    &DressMount,
    &RoleRenderer::InternalLoadMountPreviewSync,
    &RoleRenderer::InternalLoadMountPreviewAsync,
    "InternalLoadMountPreviewAsync",
};

constexpr PreviewKind<CharSoul> SoulPreview{
    "Roles/Souls/",
    &RoleRenderer::InternalLoadSoulSync,
    &RoleRenderer::InternalLoadSoulAsync,
    &DressSoul,
    &RoleRenderer::InternalLoadSoulPreviewSync,
    &RoleRenderer::InternalLoadSoulPreviewAsync,
    "InternalLoadSoulPreviewAsync",
};

constexpr PreviewKind<CharWing> WingPreview{
    "Roles/Wings/",
    &RoleRenderer::InternalLoadWingSync,
    &RoleRenderer::InternalLoadWingAsync,
    &DressWing,
    &RoleRenderer::InternalLoadWingPreviewSync,
    &RoleRenderer::InternalLoadWingPreviewAsync,
    "InternalLoadWingPreviewAsync",
};

template <class Record>
Stage::SceneObject* LoadPreviewSync(RoleRenderer& roles, const PreviewKind<Record>& kind, const Record& data)
{
    // Capturing by reference is enough because CopySync calls the loader before it returns, if at
    // all.
    Stage::SceneObject* instance = CopySync(RoleRenderer::BundlePath(kind.Folder, data.Model), data.Model,
                                            [&] { (roles.*kind.LoadTemplateSync)(data); });
    if (instance != nullptr)
    {
        kind.Dress(*instance, data);
    }
    return instance;
}

// The kind, record and callback are copied into the routine, but the renderer is a plain pointer
// and must stay alive until the routine ends.
template <class Record>
Stage::Routine LoadPreviewAsync(RoleRenderer* roles, PreviewKind<Record> kind, Record data,
                                RoleRenderer::ModelCallback onDone)
{
    const detail::MadeObject made = detail::NewMadeObject();
    auto load = [roles, kind, data] { return (roles->*kind.LoadTemplateAsync)(data); };
    Stage::Routine copy = CopyAsync(RoleRenderer::BundlePath(kind.Folder, data.Model), data.Model, load, made);
    co_await copy;
    Stage::SceneObject* instance = made->Get();
    if (instance != nullptr)
    {
        kind.Dress(*instance, data);
    }
    // Reached without a model too, so a template that fails to load still reports null.
    Call(onDone, instance);
}

// The form by the setting; an unknown id calls back null at once in the synchronous form, never in the routine.
template <class Record>
void LoadForPreview(RoleRenderer& roles, const PreviewKind<Record>& kind, const Record* data,
                    RoleRenderer::ModelCallback onDone)
{
    const bool async = GameSetting::UseAsyncLoad();
    if (data == nullptr)
    {
        if (!async)
        {
            Call(onDone, nullptr);
        }
        return;
    }
    // The record is copied into the routine's parameter here, so nothing in the routine depends on
    // the table entry later.
    if (async)
    {
        (void)roles.StartRoutine((roles.*kind.PreviewAsync)(*data, std::move(onDone)), kind.RoutineName);
        return;
    }
    // The callback runs before the loader returns to its caller.
    Call(onDone, (roles.*kind.PreviewSync)(*data));
}

} // namespace

// ---- Synchronous forms ----

Stage::SceneObject* RoleRenderer::InternalLoadMountPreviewSync(const CharMount& data)
{
    return LoadPreviewSync(*this, MountPreview, data);
}

Stage::SceneObject* RoleRenderer::InternalLoadSoulPreviewSync(const CharSoul& data)
{
    return LoadPreviewSync(*this, SoulPreview, data);
}

Stage::SceneObject* RoleRenderer::InternalLoadWingPreviewSync(const CharWing& data)
{
    return LoadPreviewSync(*this, WingPreview, data);
}

// ---- Routine forms ----

Stage::Routine RoleRenderer::InternalLoadMountPreviewAsync(CharMount data, ModelCallback onDone)
{
    // Not a coroutine itself: it moves its arguments into LoadPreviewAsync and returns that
    // routine.
    return LoadPreviewAsync(this, MountPreview, std::move(data), std::move(onDone));
}

Stage::Routine RoleRenderer::InternalLoadSoulPreviewAsync(CharSoul data, ModelCallback onDone)
{
    return LoadPreviewAsync(this, SoulPreview, std::move(data), std::move(onDone));
}

Stage::Routine RoleRenderer::InternalLoadWingPreviewAsync(CharWing data, ModelCallback onDone)
{
    return LoadPreviewAsync(this, WingPreview, std::move(data), std::move(onDone));
}

// ---- The loaders ----

void RoleRenderer::LoadMountForPreview(std::int32_t id, ModelCallback onDone)
{
    // An unknown id travels on as a null record, and LoadForPreview decides whether the callback
    // hears of it.
    LoadForPreview(*this, MountPreview, Find(Templates().Mounts, id), std::move(onDone));
}

void RoleRenderer::LoadSoulForPreview(std::int32_t id, ModelCallback onDone)
{
    LoadForPreview(*this, SoulPreview, Find(Templates().Souls, id), std::move(onDone));
}

void RoleRenderer::LoadWingForPreview(std::int32_t id, ModelCallback onDone)
{
    LoadForPreview(*this, WingPreview, Find(Templates().Wings, id), std::move(onDone));
}

} // namespace Brannock::Game::Renderers
