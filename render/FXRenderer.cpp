/*
 * Loads effect prefabs from cached bundles, adapts their materials and makes instances for
 * objects, monsters, maps and skills; it also makes shadows and clears the temporary templates.
 * Map effects are made at once, while the other loaders and MakeShadow run at once or as a
 * routine, as UseAsyncLoad() decides. Bundle effects on both paths look in m_Templates, load on a
 * miss and copy the template's root. Process changes a template right after loading, so later
 * instances start with the adapted materials. Awake must run first, because it loads the materials
 * and the shadow template used here.
 */
#include "render/FXRenderer.h"

#include "data/session/Global.h"
#include "data/settings/GameSetting.h"
#include "data/skills/SkillFx.h"
#include "data/skills/SkillManager.h"
#include "foundation/bundles/AssetBundleUtils.h"
#include "foundation/runtime/BKDebug.h"
#include "render/ObjectRenderer.h"
#include "render/detail/AsyncCopies.h"
#include "render/detail/LayerUtils.h"
#include "stage/anim/ClipPlayer.h"
#include "stage/asset/BuiltinResources.h"
#include "stage/render/MaterialPropertyBlock.h"
#include "stage/render/ParticleSystem.h"
#include "stage/render/ParticleSystemRenderer.h"
#include "stage/render/SkinnedMeshRenderer.h"
#include "stage/render/TrailRenderer.h"
#include "stage/scene/Instantiate.h"
#include "stage/scene/InstantiateOperation.h"
#include "stage/scene/Scene.h"
#include "stage/scene/SceneObject.h"
#include "stage/scene/Transform.h"

#include <fmt/format.h>

#include <memory>

namespace Brannock::Game::Renderers
{
namespace
{

using Engine::Logic::GameSetting;
using Engine::Logic::Global;
using Engine::Utilities::AssetBundleUtils;
using Engine::Utilities::BKDebug;

// What a skill effect's record says about its instance, copied so that routines hold no pointer into
// the skill tables across their waits.
struct SkillFxLook
{
    bool Additive = true;
    bool IsMesh = false;
    bool Loop = false;
    // In milliseconds: FinishSkillFx divides it by 1000 to get seconds.
    std::int32_t AnimationTime = 0;
    std::int32_t ScaleP = 0;
    Stage::Color Color;
    float Alpha = 0.0f;
};

// Copies the record's values instead of passing its pointer on. The mesh fields are filled only
// for a mesh effect; otherwise they keep their defaults, and FinishSkillFx does not read them
// because IsMesh stays false.
std::optional<SkillFxLook> LookOf(const std::string& resName)
{
    const Engine::Templates::SkillFx* fx = Engine::Managers::SkillManager::GetSkillFx(resName);
    if (fx == nullptr)
    {
        return std::nullopt;
    }
    SkillFxLook look;
    look.Additive = fx->UseAdditiveShader;
    look.Loop = fx->Loop;
    if (const auto* mesh = dynamic_cast<const Engine::Templates::SkillMeshFx*>(fx))
    {
        look.IsMesh = true;
        look.AnimationTime = mesh->AnimationTime;
        look.ScaleP = mesh->ScaleP;
        look.Color = mesh->Color;
        look.Alpha = mesh->Alpha;
    }
    return look;
}

// Works on a copy, because the original may be shared by renderers that must keep their shader.
Stage::AssetPtr<Stage::Material> CopyWithShader(const Stage::Material& original,
                                                const Stage::AssetPtr<Stage::Shader>& shader)
{
    Stage::AssetPtr<Stage::Material> copy = Stage::Material::CopyOf(original);
    copy->SetShader(shader);
    return copy;
}

// The container: a new object named after the effect holding the activated instance, whose own root
// goes on the "Object Fx" layer.
Stage::SceneObject& Wrap(Stage::SceneObject& instance, const std::string& resName)
{
    // Callers get the container, so they can move or scale the effect without touching the
    // transform the instance has from its template.
    Stage::SceneObject& container = Stage::Scene::CreateObject(resName);
    detail::SetLayer(instance, Global::ObjectFxLayer());
    instance.SetActive(true);
    instance.GetTransform().SetParent(&container.GetTransform(), false);
    return container;
}

// Mesh clips last the record's time, scaled by the world scale and the mesh effect's own scale.
Stage::SceneObject& FinishSkillFx(Stage::SceneObject& instance, const std::string& resName, const SkillFxLook& look)
{
    // Wrapping comes first because it activates the instance, and the layer call further down
    // deals with active parts.
    Stage::SceneObject& container = Wrap(instance, resName);
    float scale = 1.0f;
    if (look.IsMesh)
    {
        for (Stage::ClipPlayer* player : instance.GetComponentsInChildren<Stage::ClipPlayer>())
        {
            const Stage::AssetPtr<Stage::AnimationClip>& clip = player->Clip();
            // The clip is tested before its name is used. A player without a clip, or without a
            // state for it, is left as it is.
            Stage::ClipState* state = clip ? (*player)[clip->Name()] : nullptr;
            if (state == nullptr)
            {
                continue;
            }
            // A time of zero or less keeps the clip's own speed rather than an infinite one.
            if (look.AnimationTime > 0)
            {
                // Speed is clip length over wanted time: a clip of 2 s with a time of 500 ms gets
                // 2 / 0.5 = 4 and so ends after half a second.
                state->SetSpeed(clip->Length() / (static_cast<float>(look.AnimationTime) / 1000.0f));
            }
            state->SetWrapMode(look.Loop ? Stage::WrapMode::Loop : Stage::WrapMode::Once);
            player->Sample();
        }
        // Colour and alpha go through a property block, so the materials that instances of one
        // template share are not changed.
        Stage::MaterialPropertyBlock block;
        block.SetColor("_BlendColor", look.Color);
        block.SetFloat("_Alpha", look.Alpha);
        for (Stage::SkinnedMeshRenderer* renderer : instance.GetComponentsInChildren<Stage::SkinnedMeshRenderer>())
        {
            renderer->SetPropertyBlock(block);
        }
        scale = static_cast<float>(look.ScaleP);
    }
    detail::SetLayerOfActiveParts(instance, Global::SkillFxLayer());
    container.GetTransform().SetLocalScale(Stage::Vector3::One() * (scale * ObjectRenderer::WorldScale()));
    return container;
}

// The callback may be empty. On the synchronous path a failed load still calls it, with null; the
// routines call it only for an instance that was made, so a caller must not count on a call after
// each request.
void Call(const FXRenderer::FxCallback& onDone, Stage::SceneObject* result)
{
    if (onDone)
    {
        onDone(result);
    }
}

} // namespace

// Loads what the later methods need once. A resource can be missing, so its users test it before
// they dereference it.
void FXRenderer::Awake()
{
    s_Instance = this;
    m_TransparentMaterial = Stage::BuiltinResources::Load<Stage::Material>(TransparentMaterialPath);
    m_AdditiveMaterial = Stage::BuiltinResources::Load<Stage::Material>(AdditiveMaterialPath);
    m_MeshFxMaterial = Stage::BuiltinResources::Load<Stage::Material>(MeshFxMaterialPath);
    m_ShadowTemplate = Stage::BuiltinResources::Load<Stage::Prefab>(ShadowTemplatePath);
    m_WeaponTransparentMaterial = Stage::BuiltinResources::Load<Stage::Material>(WeaponTransparentMaterialPath);
    m_WeaponGemFxNormalTemplate = Stage::BuiltinResources::Load<Stage::Prefab>(WeaponGemFxNormalPath);
    m_WeaponGemFxSeriesTemplate = Stage::BuiltinResources::Load<Stage::Prefab>(WeaponGemFxSeriesPath);
    m_WeaponGemFxBrightTemplate = Stage::BuiltinResources::Load<Stage::Prefab>(WeaponGemFxBrightPath);
    m_ClothGemFxNormalTemplate = Stage::BuiltinResources::Load<Stage::Prefab>(ClothGemFxNormalPath);
    m_ClothGemFxBrightTemplate = Stage::BuiltinResources::Load<Stage::Prefab>(ClothGemFxBrightPath);
    Stage::SceneObject* temporary = Stage::Scene::FindObject(TemporaryTemplatesName);
    // The search among root objects is a second try, made only when the first finds nothing.
    if (temporary == nullptr)
    {
        temporary = Stage::Scene::FindRootObject(TemporaryTemplatesName);
    }
    if (temporary != nullptr)
    {
        // Kept as a reference, so CollectGarbages can notice that the object has gone since.
        m_TemporaryTemplateRoot = Stage::Ref<Stage::SceneObject>::From(*temporary);
    }
}

void FXRenderer::OnDestroy()
{
    // Leaves the pointer alone when another renderer has taken it over.
    if (s_Instance == this)
    {
        s_Instance = nullptr;
    }
}

// Bundle "fx" and resource "Fire" give "fx_Fire", so equal names in two bundles stay apart. The
// additive flag is not part of the key: the first load of an effect fixes its shaders for later
// requests too.
std::string FXRenderer::Key(std::string_view bundleName, std::string_view resName)
{
    return fmt::format("{0}_{1}", bundleName, resName);
}

// Also true for an entry whose prefab could not be read. Such an effect counts as tried, and the
// create methods do not read it again.
bool FXRenderer::HasTemplate(std::string_view bundleName, std::string_view resName) const
{
    return m_Templates.find(Key(bundleName, resName)) != m_Templates.end();
}

// Null both for an unknown key and for an entry without a usable prefab, so callers need only one
// test.
Stage::SceneObject* FXRenderer::GetTemplate(std::string_view bundleName, std::string_view resName) const
{
    const auto found = m_Templates.find(Key(bundleName, resName));
    return found == m_Templates.end() || !found->second ? nullptr : found->second->Root();
}

// Changes the template itself, once after loading, instead of each instance. Materials are
// replaced by copies with the new shader, so their other settings are kept. The additive flag
// chooses the shader for particles and trails; skinned meshes get the mesh shader either way.
void FXRenderer::Process(Stage::SceneObject& templateRoot, bool additive)
{
    const Stage::AssetPtr<Stage::Material>& blendMaterial = additive ? m_AdditiveMaterial : m_TransparentMaterial;
    // The shader stays null when its material could not be loaded.
    const Stage::AssetPtr<Stage::Shader> blendShader = blendMaterial ? blendMaterial->Shader() : nullptr;
    const Stage::AssetPtr<Stage::Shader> meshShader = m_MeshFxMaterial ? m_MeshFxMaterial->Shader() : nullptr;

    for (Stage::SkinnedMeshRenderer* renderer : templateRoot.GetComponentsInChildren<Stage::SkinnedMeshRenderer>())
    {
        if (const Stage::AssetPtr<Stage::Material>& shared = renderer->SharedMaterial())
        {
            renderer->SetSharedMaterial(CopyWithShader(*shared, meshShader));
        }
    }
    for (Stage::ParticleSystemRenderer* renderer :
         templateRoot.GetComponentsInChildren<Stage::ParticleSystemRenderer>())
    {
        renderer->SetEnableGpuInstancing(true);
        // A renderer may come without a particle system, so the pointer is tested at both uses.
        auto* system = renderer->GetComponent<Stage::ParticleSystem>();
        if (system != nullptr)
        {
            system->SetEmitterVelocityMode(Stage::ParticleSystemEmitterVelocityMode::Transform);
        }
        if (const Stage::AssetPtr<Stage::Material>& shared = renderer->SharedMaterial())
        {
            renderer->SetSharedMaterial(CopyWithShader(*shared, blendShader));
        }
        else if (system != nullptr && system->TextureSheetAnimation().Enabled)
        {
            // Reached when the renderer has no material but its sheet animation is on. The blend
            // material is used as it is, without a copy, because nothing on it is changed; other
            // renderers without a material stay without one.
            renderer->SetSharedMaterial(blendMaterial);
        }
        // The trail material is separate from the shared one and needs its own copy.
        if (const Stage::AssetPtr<Stage::Material>& trail = renderer->TrailMaterial())
        {
            renderer->SetTrailMaterial(CopyWithShader(*trail, blendShader));
        }
    }
    for (Stage::TrailRenderer* renderer : templateRoot.GetComponentsInChildren<Stage::TrailRenderer>())
    {
        if (const Stage::AssetPtr<Stage::Material>& shared = renderer->SharedMaterial())
        {
            renderer->SetSharedMaterial(CopyWithShader(*shared, blendShader));
        }
    }
}

// ---- Templates and instances ----

void FXRenderer::InternalLoadFxSync(const std::string& bundleName, const std::string& resName, bool additive)
{
    // Works only with a bundle that is already in the cache. Otherwise nothing is stored, so a
    // later request for the same effect tries again.
    const Engine::Utilities::AssetBundlePtr bundle = AssetBundleUtils::GetFromCache(bundleName);
    if (!bundle)
    {
        return;
    }
    ++m_TemplateReads;
    Stage::AssetPtr<Stage::Prefab> prefab = AssetBundleUtils::ReadAsset<Stage::Prefab>(bundle, resName);
    // Stored before the prefab is tested, so that a failed read leaves an entry behind and is not
    // repeated.
    m_Templates.insert_or_assign(Key(bundleName, resName), prefab);
    if (prefab && prefab->Root() != nullptr)
    {
        Process(*prefab->Root(), additive);
    }
}

// The names are taken by value because they are needed again after the wait. As in the synchronous
// version, a missing bundle stores nothing and a failed read stores an empty entry.
Stage::Routine FXRenderer::InternalLoadFxAsync(std::string bundleName, std::string resName, bool additive)
{
    const Engine::Utilities::AssetBundlePtr bundle = AssetBundleUtils::GetFromCache(bundleName);
    if (!bundle)
    {
        co_return;
    }
    ++m_TemplateReads;
    auto request = AssetBundleUtils::ReadAssetAsync<Stage::Prefab>(bundle, resName);
    Stage::Routine read = request->Read();
    co_await read;
    // Two routines can wait for the same effect at once, since each found no entry when it began.
    // The later result then replaces the earlier one instead of being refused.
    m_Templates.insert_or_assign(Key(bundleName, resName), request->Asset);
    if (request->Asset && request->Asset->Root() != nullptr)
    {
        Process(*request->Asset->Root(), additive);
    }
}

// Returns an instance without a parent; attaching, activating and choosing layers are left to the
// caller. Null means that there is no usable template, and the caller does the logging.
Stage::SceneObject* FXRenderer::InternalCreateFxSync(const std::string& bundleName, const std::string& resName,
                                                     bool additive)
{
    if (!HasTemplate(bundleName, resName))
    {
        InternalLoadFxSync(bundleName, resName, additive);
    }
    Stage::SceneObject* templateRoot = GetTemplate(bundleName, resName);
    if (templateRoot == nullptr)
    {
        return nullptr;
    }
    return &Stage::Instantiate(*templateRoot, nullptr);
}

// Calls onCreated only when there is an instance and reports a failure in no other way. Its
// callers pass KeepIn and afterwards look whether their holder is still empty.
Stage::Routine FXRenderer::InternalCreateFxAsync(std::string bundleName, std::string resName, bool additive,
                                                 std::function<void(Stage::SceneObject&)> onCreated)
{
    // With the template at hand the load and its wait are skipped; only the copying is waited for.
    if (!HasTemplate(bundleName, resName))
    {
        Stage::Routine load = InternalLoadFxAsync(bundleName, resName, additive);
        co_await load;
    }
    // Looked up after the load and not before, since the load may have stored a new entry, an
    // empty one or none.
    Stage::SceneObject* templateRoot = GetTemplate(bundleName, resName);
    if (templateRoot == nullptr)
    {
        co_return;
    }
    const detail::MadeObject made = detail::NewMadeObject();
    Stage::Routine copy = detail::InstantiateFirstAsync(Stage::Ref<Stage::SceneObject>::From(*templateRoot), made);
    co_await copy;
    if (Stage::SceneObject* instance = made->Get())
    {
        onCreated(*instance);
    }
}

// ---- Object, monster and map effects ----

Stage::SceneObject* FXRenderer::InternalLoadObjectFxSync(const std::string& bundleName, const std::string& resName,
                                                         bool additive)
{
    Stage::SceneObject* instance = InternalCreateFxSync(bundleName, resName, additive);
    if (instance == nullptr)
    {
        BKDebug::LogError("Fx {0} not found!", resName);
        return nullptr;
    }
    return &Wrap(*instance, resName);
}

// The names stay in the routine because the container is named after the wait. A failed creation
// ends it without a log entry or a callback.
Stage::Routine FXRenderer::InternalLoadObjectFxAsync(std::string bundleName, std::string resName, bool additive,
                                                     FxCallback onDone)
{
    const detail::MadeObject created = detail::NewMadeObject();
    Stage::Routine create = InternalCreateFxAsync(bundleName, resName, additive, detail::KeepIn(created));
    co_await create;
    if (Stage::SceneObject* instance = created->Get())
    {
        Call(onDone, &Wrap(*instance, resName));
    }
}

// Shares its whole path with LoadMonsterFx; only the bundle differs. In the synchronous case the
// callback has already run when this returns, in the other it may come later.
void FXRenderer::LoadObjectFx(const std::string& resName, bool additive, FxCallback onDone)
{
    if (GameSetting::UseAsyncLoad())
    {
        (void)StartRoutine(InternalLoadObjectFxAsync(std::string(ObjectFxBundle), resName, additive, std::move(onDone)),
                           "LoadObjectFx");
        return;
    }
    Call(onDone, InternalLoadObjectFxSync(std::string(ObjectFxBundle), resName, additive));
}

void FXRenderer::LoadMonsterFx(const std::string& resName, bool additive, FxCallback onDone)
{
    if (GameSetting::UseAsyncLoad())
    {
        (void)StartRoutine(
            InternalLoadObjectFxAsync(std::string(MonsterFxBundle), resName, additive, std::move(onDone)),
            "LoadMonsterFx");
        return;
    }
    Call(onDone, InternalLoadObjectFxSync(std::string(MonsterFxBundle), resName, additive));
}

// Does not ask UseAsyncLoad(), because the result is handed back directly. The instance ends up
// two levels deep: the outer object holds the container from Wrap, which holds the instance.
Stage::SceneObject* FXRenderer::LoadMapFx(const std::string& resName)
{
    Stage::SceneObject* inner = InternalLoadObjectFxSync(std::string(MapFxBundle), resName, true);
    if (inner == nullptr)
    {
        return nullptr;
    }
    Stage::SceneObject& outer = Stage::Scene::CreateObject(resName);
    inner->GetTransform().SetParent(&outer.GetTransform(), false);
    inner->SetActive(true);
    // Applied last, after Wrap has activated the instance and the container is active too.
    detail::SetLayerOfActiveParts(*inner, Global::MapFxLayer());
    return &outer;
}

// ---- Skill effects ----

Stage::SceneObject* FXRenderer::InternalLoadSkillFxSync(const std::string& resName)
{
    // The record is read before anything is loaded, since it decides the shader. An effect without
    // a record gives null without a log entry.
    const std::optional<SkillFxLook> look = LookOf(resName);
    if (!look)
    {
        return nullptr;
    }
    Stage::SceneObject* instance = InternalCreateFxSync(std::string(SkillFxBundle), resName, look->Additive);
    if (instance == nullptr)
    {
        BKDebug::LogError("Fx {0} not found!", resName);
        return nullptr;
    }
    return &FinishSkillFx(*instance, resName, *look);
}

Stage::Routine FXRenderer::InternalLoadSkillFxAsync(std::string resName, FxCallback onDone)
{
    // The copied look lives in the routine, so it stays valid during the wait even if the skill
    // tables change.
    const std::optional<SkillFxLook> look = LookOf(resName);
    if (!look)
    {
        co_return;
    }
    const detail::MadeObject created = detail::NewMadeObject();
    Stage::Routine create =
        InternalCreateFxAsync(std::string(SkillFxBundle), resName, look->Additive, detail::KeepIn(created));
    co_await create;
    if (Stage::SceneObject* instance = created->Get())
    {
        // The finishing steps are the same as on the synchronous path and run before the callback
        // sees the container.
        Call(onDone, &FinishSkillFx(*instance, resName, *look));
    }
}

// A caller must cope with both orders: the callback runs before this returns, or later from the
// routine.
void FXRenderer::LoadSkillFx(const std::string& resName, FxCallback onDone)
{
    if (GameSetting::UseAsyncLoad())
    {
        (void)StartRoutine(InternalLoadSkillFxAsync(resName, std::move(onDone)), "LoadSkillFx");
        return;
    }
    Call(onDone, InternalLoadSkillFxSync(resName));
}

// ---- Shadows and clean-up ----

void FXRenderer::InternalCreateShadowSync(Stage::SceneObject& owner)
{
    // Without the template the owner simply gets no shadow.
    if (!m_ShadowTemplate || m_ShadowTemplate->Root() == nullptr)
    {
        return;
    }
    Stage::SceneObject& shadow = Stage::Instantiate(*m_ShadowTemplate->Root(), &owner.GetTransform());
    Stage::Transform& transform = shadow.GetTransform();
    // Raised by one unit in world space, on top of the place it has under its owner. An owner at
    // height 3 and a template without an offset put the shadow at height 4.
    transform.SetPosition(transform.Position() + Stage::Vector3::Up());
}

// Holds the owner as a reference, since the owner can be destroyed while the shadow is being
// copied.
Stage::Routine FXRenderer::InternalCreateShadowAsync(Stage::Ref<Stage::SceneObject> owner)
{
    if (!m_ShadowTemplate || m_ShadowTemplate->Root() == nullptr)
    {
        co_return;
    }
    const detail::MadeObject made = detail::NewMadeObject();
    Stage::Routine copy =
        detail::InstantiateFirstAsync(Stage::Ref<Stage::SceneObject>::From(*m_ShadowTemplate->Root()), made);
    co_await copy;
    Stage::SceneObject* shadow = made->Get();
    if (shadow == nullptr)
    {
        co_return;
    }
    Stage::SceneObject* holder = owner.Get();
    // An object marked for destruction can still be reached through the reference, so the mark is
    // tested as well. The copy has no parent yet and must be destroyed here, or it would stay
    // behind.
    if (holder == nullptr || holder->IsPendingDestroy())
    {
        Stage::Destroy(*shadow);
        co_return;
    }
    Stage::Transform& transform = shadow->GetTransform();
    // Attached before it is raised, so that the world position read below already includes the
    // owner's.
    transform.SetParent(&holder->GetTransform(), false);
    transform.SetPosition(transform.Position() + Stage::Vector3::Up());
}

void FXRenderer::MakeShadow(Stage::SceneObject& owner)
{
    if (GameSetting::UseAsyncLoad())
    {
        (void)StartRoutine(InternalCreateShadowAsync(Stage::Ref<Stage::SceneObject>::From(owner)), "MakeShadow");
        return;
    }
    InternalCreateShadowSync(owner);
}

// Destroys the objects directly under the temporary template root and keeps the root itself. Does
// nothing when Awake found no such object or when it has gone since.
void FXRenderer::CollectGarbages()
{
    Stage::SceneObject* root = m_TemporaryTemplateRoot.Get();
    if (root == nullptr)
    {
        return;
    }
    for (std::size_t i = 0; i < root->ChildObjectCount(); ++i)
    {
        Stage::Destroy(root->ChildObject(i));
    }
}

} // namespace Brannock::Game::Renderers
