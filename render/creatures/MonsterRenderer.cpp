/*
 * Builds monster, NPC and pet models from bundles and answers questions about their templates and
 * clip lengths. The Load methods turn an id into a ResName and scale for LoadModel, which takes
 * the direct or the routine path; each gets the template, copies it, makes sure the clips are
 * loaded and then lets Dress finish the copy. Dress only reads the clip cache, so the clips must
 * be stored first. Templates and clip lengths live in one client-state store and outlast
 * CollectGarbages, which empties the other store with bundles, prefabs and clips.
 */
#include "render/creatures/MonsterRenderer.h"

#include "data/settings/GameSetting.h"
#include "foundation/runtime/ClientState.h"
#include "render/ObjectLocations.h"
#include "render/ObjectRenderer.h"
#include "render/detail/AsyncCopies.h"
#include "stage/anim/ClipPlayer.h"
#include "stage/asset/BuiltinResources.h"
#include "stage/physics/BoxCollider.h"
#include "stage/render/Mesh.h"
#include "stage/render/Renderer.h"
#include "stage/render/SkinnedMeshRenderer.h"
#include "stage/scene/Instantiate.h"
#include "stage/scene/InstantiateOperation.h"
#include "stage/scene/SceneObject.h"
#include "stage/scene/Transform.h"

#include <array>
#include <map>

namespace Brannock::Game::Renderers
{
namespace
{

using Entities::MonsterAction;

// The templates and the clip lengths, which stay for the run.
struct CreatureTemplateStore
{
    Engine::Templates::CreatureTemplates Templates;
    // Keyed by bundle path and clip name. Lengths sit here rather than with the clips so that they
    // can still be asked for after the clips are unloaded.
    std::map<std::string, float, std::less<>> AnimationTimes;
};

struct CreatureAssetStore
{
    BundleCache Bundles;
    AssetCache<Stage::AssetPtr<Stage::Prefab>> Templates;
    // One list per bundle, keyed by the path alone, whereas a template is keyed by path and name.
    AssetCache<MonsterRenderer::ClipList> Animations;
};

CreatureTemplateStore& Tables()
{
    return Engine::Utilities::ClientState::Store<CreatureTemplateStore>();
}

CreatureAssetStore& Assets()
{
    return Engine::Utilities::ClientState::Store<CreatureAssetStore>();
}

// The file name of a path without directory and extension.
std::string TemplateName(std::string_view path)
{
    const std::size_t slash = path.rfind('/');
    // The directory is cut off before the dot is searched, so a dot in a directory name does not
    // count. "Monsters/Wolf.native3d" becomes "Wolf.native3d" and then "Wolf".
    std::string_view name = slash == std::string_view::npos ? path : path.substr(slash + 1);
    // Only the last dot ends the name: "Wolf.b.native3d" gives "Wolf.b". A name without a dot is
    // kept whole.
    if (const std::size_t dot = name.rfind('.'); dot != std::string_view::npos)
    {
        name = name.substr(0, dot);
    }
    return std::string(name);
}

// Reads one text field through a member pointer, so the getters below share a single null check.
// The result is a copy, and an unknown id yields an empty string.
template <class Record, class Field> std::string FieldOf(const Record* record, Field field)
{
    return record != nullptr ? record->*field : std::string();
}

void Call(const MonsterRenderer::ModelCallback& onDone, Stage::SceneObject* model)
{
    if (onDone)
    {
        onDone(model);
    }
}

} // namespace

BundleCache& MonsterRenderer::Bundles()
{
    return Assets().Bundles;
}
AssetCache<Stage::AssetPtr<Stage::Prefab>>& MonsterRenderer::TemplateCache()
{
    return Assets().Templates;
}
AssetCache<MonsterRenderer::ClipList>& MonsterRenderer::Animations()
{
    return Assets().Animations;
}

void MonsterRenderer::Awake()
{
    s_Instance = this;
    m_Material = Stage::BuiltinResources::Load<Stage::Material>(MaterialPath);
    m_AddativeMaterial = Stage::BuiltinResources::Load<Stage::Material>(AddativeMaterialPath);
}

void MonsterRenderer::OnDestroy()
{
    // A component that woke later has already replaced the pointer, and destroying this one must
    // not clear it.
    if (s_Instance == this)
    {
        s_Instance = nullptr;
    }
}

// ---- Templates ----

void MonsterRenderer::ReadData(const Bundle& config)
{
    Tables().Templates.ReadData(config);
}

const Engine::Templates::CreatureTemplates& MonsterRenderer::Templates()
{
    return Tables().Templates;
}

std::string MonsterRenderer::GetModelName(std::int32_t id)
{
    return FieldOf(Templates().GetMonster(id), &Engine::Templates::MonsterTemplateData::ResName);
}
std::string MonsterRenderer::GetMonsterName(std::int32_t id)
{
    return FieldOf(Templates().GetMonster(id), &Engine::Templates::MonsterTemplateData::Name);
}
std::string MonsterRenderer::GetMonsterAvarta(std::int32_t id)
{
    return FieldOf(Templates().GetMonster(id), &Engine::Templates::MonsterTemplateData::Avarta);
}
std::string MonsterRenderer::GetNPCModelName(std::int32_t id)
{
    return FieldOf(Templates().GetNPC(id), &Engine::Templates::NPCTemplateData::ResName);
}
std::string MonsterRenderer::GetNPCAvarta(std::int32_t id)
{
    return FieldOf(Templates().GetNPC(id), &Engine::Templates::NPCTemplateData::Avarta);
}
std::string MonsterRenderer::GetPetModelName(std::int32_t id)
{
    return FieldOf(Templates().GetPet(id), &Engine::Templates::PetTemplateData::ResName);
}
std::string MonsterRenderer::GetPetName(std::int32_t id)
{
    return FieldOf(Templates().GetPet(id), &Engine::Templates::PetTemplateData::Name);
}
std::string MonsterRenderer::GetPetAvarta(std::int32_t id)
{
    return FieldOf(Templates().GetPet(id), &Engine::Templates::PetTemplateData::Avarta);
}
const Engine::Templates::PetTemplateData* MonsterRenderer::GetPetTemplateData(std::int32_t id)
{
    return Templates().GetPet(id);
}
// Copies the records the table points to, in the table's order, so the caller's list does not
// depend on the table afterwards.
std::vector<Engine::Templates::PetTemplateData> MonsterRenderer::GetPetGenerations(std::int32_t groupID)
{
    std::vector<Engine::Templates::PetTemplateData> pets;
    for (const Engine::Templates::PetTemplateData* pet : Templates().GetPetGenerations(groupID))
    {
        pets.push_back(*pet);
    }
    return pets;
}

// ---- Clips ----

std::string MonsterRenderer::GetAnimationName(MonsterAction action)
{
    // The position in this array is the numeric value of MonsterAction, so both must change
    // together. Attack2 is 6 and gives "Action_Mele_SpecialAttack"; Magic is 7 and gives
    // "Action_Range_Attack".
    static constexpr std::array<std::string_view, 8> Names{
        "Action_NormalStand", "Action_SpecialStand",       "Action_Run",         "Action_Die", "Action_Wound",
        "Action_Mele_Attack", "Action_Mele_SpecialAttack", "Action_Range_Attack"};
    // An enum can hold a value outside its named ones through a cast; such a value gets an empty
    // name instead of reading past the array.
    const auto index = static_cast<std::int32_t>(action);
    return index >= 0 && index < static_cast<std::int32_t>(Names.size()) ? std::string(Names[index]) : std::string();
}

// Finds a length only after StoreClips has recorded the bundle's clips; until then, and for a clip
// the bundle lacks, the answer is 0. It does not start a load.
float MonsterRenderer::GetAnimationTime(std::string_view resName, MonsterAction action)
{
    const auto& times = Tables().AnimationTimes;
    const auto found = times.find(AssetKey(BundlePath(resName), GetAnimationName(action)));
    return found == times.end() ? 0.0f : found->second;
}

float MonsterRenderer::GetMonsterAnimationTime(std::int32_t id, MonsterAction action)
{
    const auto* monster = Templates().GetMonster(id);
    return monster != nullptr ? GetAnimationTime(monster->ResName, action) : 0.0f;
}

float MonsterRenderer::GetNPCAnimationTime(std::int32_t id, MonsterAction action)
{
    const auto* npc = Templates().GetNPC(id);
    return npc != nullptr ? GetAnimationTime(npc->ResName, action) : 0.0f;
}

float MonsterRenderer::GetPetAnimationTime(std::int32_t id, MonsterAction action)
{
    const auto* pet = Templates().GetPet(id);
    return pet != nullptr ? GetAnimationTime(pet->ResName, action) : 0.0f;
}

// Records the length of each clip, sets how it wraps and then caches the whole list under the
// bundle name. That name must equal the path from BundlePath, because HasAnimation and
// GetAnimationTime look things up by path.
void MonsterRenderer::StoreClips(const std::string& bundleName,
                                 std::vector<Stage::AssetPtr<Stage::AnimationClip>> clips)
{
    auto& times = Tables().AnimationTimes;
    for (const Stage::AssetPtr<Stage::AnimationClip>& clip : clips)
    {
        if (!clip)
        {
            continue;
        }
        // A bundle can be read again after CollectGarbages, so an existing entry is overwritten
        // rather than kept.
        times.insert_or_assign(AssetKey(bundleName, clip->Name()), clip->Length());
        // Standing and running repeat until another clip takes over. Every other clip plays once,
        // including the special stand.
        const bool loops = clip->Name() == "Action_NormalStand" || clip->Name() == "Action_Run";
        clip->SetWrapMode(loops ? Stage::WrapMode::Loop : Stage::WrapMode::Once);
    }
    // The list is moved only after the loop has finished with it. Null entries stay in it, which
    // is why Dress checks each clip again.
    Animations().Set(bundleName,
                     std::make_shared<const std::vector<Stage::AssetPtr<Stage::AnimationClip>>>(std::move(clips)));
}

// ---- Asset layer ----

std::string MonsterRenderer::BundlePath(std::string_view resName)
{
    return "Monsters/" + std::string(resName) + ".native3d";
}

Stage::SceneObject* MonsterRenderer::GetTemplate(std::string_view path, std::string_view name)
{
    const Stage::AssetPtr<Stage::Prefab> prefab = TemplateCache().Get(AssetKey(path, name));
    return prefab ? prefab->Root() : nullptr;
}

bool MonsterRenderer::HasTemplate(std::string_view path, std::string_view name)
{
    return TemplateCache().Has(AssetKey(path, name));
}

MonsterRenderer::ClipList MonsterRenderer::GetAllAnimation(std::string_view path)
{
    return Animations().Get(path);
}

bool MonsterRenderer::HasAnimation(std::string_view path)
{
    return Animations().Has(path);
}

void MonsterRenderer::ProcessTemplateResult(Stage::SceneObject& templateRoot, const std::string& name,
                                            bool useAdditiveShader)
{
    (void)name;
    const Stage::AssetPtr<Stage::Material>& source = useAdditiveShader ? m_AddativeMaterial : m_Material;
    // Only a renderer on the root object is considered here, whereas the grow point templates have
    // all their child renderers visited.
    auto* renderer = templateRoot.GetComponent<Stage::Renderer>();
    if (!source || renderer == nullptr || !renderer->SharedMaterial())
    {
        return;
    }
    renderer->SharedMaterial()->SetShader(source->Shader());
}

void MonsterRenderer::InternalLoadTemplateSync(const std::string& path, const std::string& name, bool useAdditiveShader)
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

Stage::Routine MonsterRenderer::InternalLoadTemplateAsync(std::string path, std::string name, bool useAdditiveShader)
{
    // name is copied into the callback before it is moved into the call below, and the order must
    // stay that way. The captured this requires the component to exist until the prefab has been
    // processed.
    std::function<void(Stage::Prefab&)> process = [this, name, useAdditiveShader](Stage::Prefab& prefab)
    {
        if (Stage::SceneObject* root = prefab.Root())
        {
            ProcessTemplateResult(*root, name, useAdditiveShader);
        }
    };
    return ReadAssetByPathAsync<Stage::Prefab>(&MonsterRenderer::Bundles, &MonsterRenderer::TemplateCache,
                                               std::move(path), std::move(name), std::move(process));
}

// The bundle must not be null, as it is dereferenced at once; the overload taking a path checks
// that before calling.
void MonsterRenderer::InternalLoadAllAnimationsSync(const Bundle& bundle)
{
    Animations().CountRead();
    StoreClips(bundle->Name(), bundle->LoadAllAssets<Stage::AnimationClip>());
}

void MonsterRenderer::InternalLoadAllAnimationsSync(const std::string& path)
{
    // A cached bundle is used as it is, and only a missing one is loaded. The null test below
    // covers a failed load, and cached clips end the call without a second read.
    const Bundle bundle = Bundles().Has(path) ? Bundles().Get(path) : LoadBundleSync(Bundles(), path);
    if (!bundle || HasAnimation(path))
    {
        return;
    }
    InternalLoadAllAnimationsSync(bundle);
}

Stage::Routine MonsterRenderer::InternalLoadAllAnimationsAsync(Bundle bundle)
{
    const std::string key = bundle->Name();
    // A refused request means that another routine is already reading this bundle. This one waits
    // for that reader and ends without storing anything, so callers take the clips from the cache.
    if (!Animations().TryRequest(key))
    {
        Stage::Routine wait = WaitForReader<ClipList>(&MonsterRenderer::Animations, key);
        co_await wait;
        co_return;
    }
    Animations().CountRead();
    auto request = Engine::Utilities::AssetBundleUtils::ReadAllAssetsAsync<Stage::AnimationClip>(bundle);
    Stage::Routine read = request->Read();
    co_await read;
    // There is no suspension between ending the request and storing the clips, so both happen in
    // the same resumption of this routine.
    Animations().EndRequest(key);
    StoreClips(key, request->Assets);
}

Stage::Routine MonsterRenderer::InternalLoadAllAnimationsByPathAsync(std::string path)
{
    if (!Bundles().Has(path))
    {
        Stage::Routine load = LoadBundleAsync(&MonsterRenderer::Bundles, path);
        co_await load;
    }
    // The loading routine leaves its result in the cache, so the bundle is fetched from there and
    // is null after a failed load.
    const Bundle bundle = Bundles().Get(path);
    // The clip check comes after the co_await because another routine may have stored the clips
    // while this one waited.
    if (!bundle || HasAnimation(path))
    {
        co_return;
    }
    Stage::Routine read = InternalLoadAllAnimationsAsync(bundle);
    co_await read;
}

// The template table and the clip lengths are left alone. Models asked for afterwards load their
// bundle, prefab and clips again.
void MonsterRenderer::CollectGarbages()
{
    CreatureAssetStore& assets = Assets();
    UnloadBundles(assets.Bundles);
    assets.Templates.Clear();
    assets.Animations.Clear();
}

// ---- Models ----

void MonsterRenderer::Dress(Stage::SceneObject& instance, const std::string& path, const std::string& name,
                            float modelScale)
{
    // The prefab may already bring a player, which is then reused; a new one is added only when it
    // is missing.
    auto* player = instance.GetComponent<Stage::ClipPlayer>();
    if (player == nullptr)
    {
        player = &instance.AddComponent<Stage::ClipPlayer>();
    }
    // The clip list is null when nothing was stored for this path. The model is then finished
    // without clips rather than given up.
    if (const ClipList clips = GetAllAnimation(path))
    {
        for (const Stage::AssetPtr<Stage::AnimationClip>& clip : *clips)
        {
            if (clip)
            {
                player->AddClip(clip, clip->Name());
            }
        }
    }
    // Both scales are percentages and are multiplied: a modelScale of 150 and a model percentage
    // of 80 give 1.5 x 0.8 = 1.2.
    const float scale = modelScale / 100.0f * static_cast<float>(ObjectRenderer::GetModelScalePercent(name)) / 100.0f;
    instance.GetTransform().SetLocalScale(Stage::Vector3::One() * scale);
    auto* skin = instance.GetComponent<Stage::SkinnedMeshRenderer>();
    // The box comes from the copy's own skinned mesh, so the template is not needed here. Without
    // such a mesh no collider is added at all, unlike for grow points, which keep a default box.
    if (skin != nullptr && skin->SharedMesh())
    {
        const Stage::Bounds bounds = skin->SharedMesh()->Bounds();
        auto& collider = instance.AddComponent<Stage::BoxCollider>();
        collider.SetSize(bounds.size);
        collider.SetCenter(bounds.center);
    }
    ObjectLocations::LoadFxs(instance, name);
}

Stage::SceneObject* MonsterRenderer::InternalLoadBodySync(const std::string& path, float modelScale)
{
    const std::string name = TemplateName(path);
    if (!HasTemplate(path, name))
    {
        InternalLoadTemplateSync(path, name, false);
    }
    Stage::SceneObject* templateRoot = GetTemplate(path, name);
    if (templateRoot == nullptr)
    {
        return nullptr;
    }
    Stage::SceneObject& instance = Stage::Instantiate(*templateRoot);
    // Clips are checked separately from the template, as the two have separate caches. This must
    // come before Dress, which takes whatever the clip cache holds at that moment.
    if (!HasAnimation(path))
    {
        InternalLoadAllAnimationsSync(path);
    }
    Dress(instance, path, name, modelScale);
    return &instance;
}

// Ends without calling onDone when the template or the copy is missing. The parameters are taken
// by value because they are used after suspensions, when the caller's own objects may be gone.
Stage::Routine MonsterRenderer::InternalLoadBodyAsync(std::string path, float modelScale, ModelCallback onDone)
{
    const std::string name = TemplateName(path);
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
    const detail::MadeObject made = detail::NewMadeObject();
    Stage::Routine copy = detail::InstantiateFirstAsync(Stage::Ref<Stage::SceneObject>::From(*templateRoot), made);
    co_await copy;
    // Kept as a Ref because loading the clips can suspend again, and the new object may be
    // destroyed in the meantime.
    const Stage::Ref<Stage::SceneObject> instance = *made;
    if (!HasAnimation(path))
    {
        Stage::Routine clips = InternalLoadAllAnimationsByPathAsync(path);
        co_await clips;
    }
    // Resolved only after the last co_await, so one null check covers both a failed copy and an
    // object that was destroyed during the clip load.
    Stage::SceneObject* model = instance.Get();
    if (model == nullptr)
    {
        co_return;
    }
    Dress(*model, path, name, modelScale);
    Call(onDone, model);
}

// resName is a copy: LoadModel receives a pointer into the template table, and the routine should
// not rely on that record after it has suspended.
Stage::Routine MonsterRenderer::InternalLoadModelAsync(std::string resName, float modelScale, ModelCallback onDone)
{
    Stage::Routine body = InternalLoadBodyAsync(BundlePath(resName), modelScale, std::move(onDone));
    co_await body;
}

// A null resName stands for an unknown id. The direct form then still calls onDone with null,
// while the routine form starts nothing and makes no call, so callers must not wait for an answer
// there.
void MonsterRenderer::LoadModel(const std::string* resName, float modelScale, ModelCallback onDone)
{
    if (Engine::Logic::GameSetting::UseAsyncLoad())
    {
        if (resName != nullptr)
        {
            (void)StartRoutine(InternalLoadModelAsync(*resName, modelScale, std::move(onDone)), "LoadModel");
        }
        return;
    }
    Call(onDone, resName != nullptr ? InternalLoadBodySync(BundlePath(*resName), modelScale) : nullptr);
}

void MonsterRenderer::LoadMonster(std::int32_t id, ModelCallback onDone)
{
    const auto* monster = Templates().GetMonster(id);
    // The 0 scale for an unknown id never reaches a model, since the null name already stops the
    // load.
    LoadModel(monster != nullptr ? &monster->ResName : nullptr, monster != nullptr ? monster->Scale : 0.0f,
              std::move(onDone));
}

void MonsterRenderer::LoadNPC(std::int32_t id, ModelCallback onDone)
{
    const auto* npc = Templates().GetNPC(id);
    // NPC models are passed a fixed 100 percent, a factor of 1, so their size depends only on the
    // model percentage that Dress looks up.
    LoadModel(npc != nullptr ? &npc->ResName : nullptr, 100.0f, std::move(onDone));
}

void MonsterRenderer::LoadPet(std::int32_t id, ModelCallback onDone)
{
    const auto* pet = Templates().GetPet(id);
    // Pets get the same fixed 100 percent as NPCs; only monsters bring a scale from their
    // template.
    LoadModel(pet != nullptr ? &pet->ResName : nullptr, 100.0f, std::move(onDone));
}

} // namespace Brannock::Game::Renderers
