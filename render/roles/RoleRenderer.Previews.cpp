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

void DressMount(Stage::SceneObject& instance, const CharMount& data)
{
    Name(instance, "Mount");
    ObjectLocations::LoadMountFxs(instance, data.Model);
    const float scale = static_cast<float>(ObjectRenderer::GetModelScalePercent("Default")) / 100.0f;
    instance.GetTransform().SetLocalScale({scale, scale, scale});
}

void DressSoul(Stage::SceneObject& instance, const CharSoul& data)
{
    Name(instance, "Soul");
    ObjectLocations::LoadEquipFx(instance, data.Model);
}

void DressWing(Stage::SceneObject& instance, const CharWing& data)
{
    instance.SetName("Wing");
    Stage::Transform& transform = instance.GetTransform();
    // The man's skeleton places every preview wing, whatever the role's sex.
    if (const auto* location = RoleRenderer::GetBoneLocation(Entities::Sex::Man, "Wing"))
    {
        transform.SetLocalPosition(location->Position + data.ManPosition);
        transform.SetLocalRotation(Stage::Quaternion::Euler(location->Rotation + data.ManRotation));
    }
    transform.SetLocalScale(data.ScaleP / 100.0f);
    if (data.UseAdditiveShader && data.Alpha != 100)
    {
        for (Stage::SkinnedMeshRenderer* skinned : instance.GetComponentsInChildren<Stage::SkinnedMeshRenderer>(true))
        {
            Stage::MaterialPropertyBlock block;
            block.SetFloat("_Alpha", static_cast<float>(data.Alpha) / 100.0f);
            skinned->SetPropertyBlock(block);
        }
    }
    ObjectLocations::LoadEquipFx(instance, data.Model);
}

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
    instance.SetActive(true);
    return &instance;
}

// The same by routine, with the engine's asynchronous copy; `made` stays empty without a template.
Stage::Routine CopyAsync(std::string path, std::string model, std::function<Stage::Routine()> load,
                         detail::MadeObject made)
{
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
    if (Stage::SceneObject* instance = made->Get())
    {
        instance->SetActive(true);
    }
}

template <class Record>
Stage::Routine LoadPreviewAsync(std::string path, Record data, std::function<Stage::Routine()> load,
                                void (*dress)(Stage::SceneObject&, const Record&), RoleRenderer::ModelCallback onDone)
{
    const detail::MadeObject made = detail::NewMadeObject();
    Stage::Routine copy = CopyAsync(path, data.Model, std::move(load), made);
    co_await copy;
    Stage::SceneObject* instance = made->Get();
    if (instance != nullptr)
    {
        dress(*instance, data);
    }
    Call(onDone, instance);
}

} // namespace

// ---- Synchronous forms ----

Stage::SceneObject* RoleRenderer::InternalLoadMountPreviewSync(const CharMount& data)
{
    Stage::SceneObject* instance =
        CopySync(BundlePath("Roles/Mounts/", data.Model), data.Model, [&] { InternalLoadMountSync(data); });
    if (instance != nullptr)
    {
        DressMount(*instance, data);
    }
    return instance;
}

Stage::SceneObject* RoleRenderer::InternalLoadSoulPreviewSync(const CharSoul& data)
{
    Stage::SceneObject* instance =
        CopySync(BundlePath("Roles/Souls/", data.Model), data.Model, [&] { InternalLoadSoulSync(data); });
    if (instance != nullptr)
    {
        DressSoul(*instance, data);
    }
    return instance;
}

Stage::SceneObject* RoleRenderer::InternalLoadWingPreviewSync(const CharWing& data)
{
    Stage::SceneObject* instance =
        CopySync(BundlePath("Roles/Wings/", data.Model), data.Model, [&] { InternalLoadWingSync(data); });
    if (instance != nullptr)
    {
        DressWing(*instance, data);
    }
    return instance;
}

// ---- Routine forms ----

Stage::Routine RoleRenderer::InternalLoadMountPreviewAsync(CharMount data, ModelCallback onDone)
{
    const std::string path = BundlePath("Roles/Mounts/", data.Model);
    auto load = [this, data] { return InternalLoadMountAsync(data); };
    return LoadPreviewAsync<CharMount>(path, std::move(data), std::move(load), &DressMount, std::move(onDone));
}

Stage::Routine RoleRenderer::InternalLoadSoulPreviewAsync(CharSoul data, ModelCallback onDone)
{
    const std::string path = BundlePath("Roles/Souls/", data.Model);
    auto load = [this, data] { return InternalLoadSoulAsync(data); };
    return LoadPreviewAsync<CharSoul>(path, std::move(data), std::move(load), &DressSoul, std::move(onDone));
}

Stage::Routine RoleRenderer::InternalLoadWingPreviewAsync(CharWing data, ModelCallback onDone)
{
    const std::string path = BundlePath("Roles/Wings/", data.Model);
    auto load = [this, data] { return InternalLoadWingAsync(data); };
    return LoadPreviewAsync<CharWing>(path, std::move(data), std::move(load), &DressWing, std::move(onDone));
}

// ---- The loaders ----

void RoleRenderer::LoadMountForPreview(std::int32_t id, ModelCallback onDone)
{
    const CharMount* data = Find(Templates().Mounts, id);
    const bool async = GameSetting::UseAsyncLoad();
    if (data == nullptr)
    {
        if (!async)
        {
            Call(onDone, nullptr);
        }
        return;
    }
    if (async)
    {
        (void)StartRoutine(InternalLoadMountPreviewAsync(*data, std::move(onDone)), "InternalLoadMountPreviewAsync");
        return;
    }
    Call(onDone, InternalLoadMountPreviewSync(*data));
}

void RoleRenderer::LoadSoulForPreview(std::int32_t id, ModelCallback onDone)
{
    const CharSoul* data = Find(Templates().Souls, id);
    const bool async = GameSetting::UseAsyncLoad();
    if (data == nullptr)
    {
        if (!async)
        {
            Call(onDone, nullptr);
        }
        return;
    }
    if (async)
    {
        (void)StartRoutine(InternalLoadSoulPreviewAsync(*data, std::move(onDone)), "InternalLoadSoulPreviewAsync");
        return;
    }
    Call(onDone, InternalLoadSoulPreviewSync(*data));
}

void RoleRenderer::LoadWingForPreview(std::int32_t id, ModelCallback onDone)
{
    const CharWing* data = Find(Templates().Wings, id);
    const bool async = GameSetting::UseAsyncLoad();
    if (data == nullptr)
    {
        if (!async)
        {
            Call(onDone, nullptr);
        }
        return;
    }
    if (async)
    {
        (void)StartRoutine(InternalLoadWingPreviewAsync(*data, std::move(onDone)), "InternalLoadWingPreviewAsync");
        return;
    }
    Call(onDone, InternalLoadWingPreviewSync(*data));
}

} // namespace Brannock::Game::Renderers
