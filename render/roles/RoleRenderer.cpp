/*
 * Holds the role configuration tables and the caches of bundles, templates, animations and
 * textures, and provides look-ups and loaders for them. Both live in client state, so the static
 * look-ups work without a renderer instance. A load starts at a part wrapper, which builds the
 * bundle path and asset name, and passes through a primitive to the shared readers that fill the
 * caches. The asset loaders do not hand back the asset; callers fetch it afterwards with the same
 * path and name. Awake has to run before templates are loaded, because it loads the materials
 * whose shaders they are given.
 */
#include "render/roles/RoleRenderer.h"

#include "foundation/runtime/ClientState.h"

#include "stage/asset/BuiltinResources.h"
#include "stage/render/Renderer.h"
#include "stage/scene/SceneObject.h"
#include <limits>
#include <optional>

namespace Brannock::Game::Renderers
{
namespace
{

// The last three caches are keyed by bundle path and asset name together, so equal names in
// different bundles do not collide. Bundles are found by path alone.
struct RoleAssetStore
{
    BundleCache Bundles;
    AssetCache<Stage::AssetPtr<Stage::Prefab>> Templates;
    AssetCache<Stage::AssetPtr<Stage::AnimationClip>> Animations;
    AssetCache<Stage::AssetPtr<Stage::Texture2D>> Textures;
};

// The store is picked by its type, so each static accessor below reaches the same caches.
RoleAssetStore& Store()
{
    return Engine::Utilities::ClientState::Store<RoleAssetStore>();
}

// The templates of the configuration; the asset release leaves them alone.
struct RoleTemplateStore
{
    Engine::Templates::RoleTemplates Templates;
};

// Kept in a store type of its own, apart from the caches, so that emptying those cannot touch the
// configuration.
Engine::Templates::RoleTemplates& RoleTables()
{
    return Engine::Utilities::ClientState::Store<RoleTemplateStore>().Templates;
}

// Maps id to name for the records of one sex; the others are left out. Which name is used is
// settled at compile time: a record type with an Icon member, such as an avarta, gives its icon,
// and any other gives its model.
template <class Records> std::map<std::int32_t, std::string> ModelsOf(const Records& records, Entities::Sex sex)
{
    std::map<std::int32_t, std::string> models;
    for (const auto& entry : records)
    {
        const auto id = entry.first;
        const auto& record = entry.second;
        if (record.Sex == sex)
        {
            if constexpr (requires { record.Icon; })
            {
                models.emplace(id, record.Icon);
            }
            else
            {
                models.emplace(id, record.Model);
            }
        }
    }
    return models;
}

} // namespace

// This and the three accessors below are static and return the live cache, so they can also be
// passed as plain functions to the asynchronous readers.
BundleCache& RoleRenderer::Bundles()
{
    return Store().Bundles;
}
AssetCache<Stage::AssetPtr<Stage::Prefab>>& RoleRenderer::TemplateCache()
{
    return Store().Templates;
}
AssetCache<Stage::AssetPtr<Stage::AnimationClip>>& RoleRenderer::Animations()
{
    return Store().Animations;
}
AssetCache<Stage::AssetPtr<Stage::Texture2D>>& RoleRenderer::Textures()
{
    return Store().Textures;
}

// The most recently awakened renderer becomes the instance. A material that fails to load is
// tolerated: ProcessTemplateResult then leaves the template's shaders as they are.
void RoleRenderer::Awake()
{
    s_Instance = this;
    m_Material = Stage::BuiltinResources::Load<Stage::Material>(MaterialPath);
    m_AddativeMaterial = Stage::BuiltinResources::Load<Stage::Material>(AddativeMaterialPath);
    m_WeaponTrailMaterial = Stage::BuiltinResources::Load<Stage::Material>(WeaponTrailMaterialPath);
}

void RoleRenderer::OnDestroy()
{
    // If a second renderer has awakened since, s_Instance already points to it, and destroying the
    // first must not clear it.
    if (s_Instance == this)
    {
        s_Instance = nullptr;
    }
}

// ---- Role templates ----

void RoleRenderer::ReadData(const Bundle& config)
{
    RoleTables().ReadData(config);
}

void RoleRenderer::ReadActionSets(const Bundle& actionConfig)
{
    RoleTables().ReadActionSets(actionConfig);
}

// Read-only view of the tables; they are filled through ReadData and ReadActionSets.
const Engine::Templates::RoleTemplates& RoleRenderer::Templates()
{
    return RoleTables();
}

// An unknown id gives an empty string, the same as a record whose icon is empty.
std::string RoleRenderer::GetAvartaIcon(std::int32_t avartaID)
{
    const auto& avartas = RoleTables().Avartas;
    const auto found = avartas.find(avartaID);
    return found == avartas.end() ? std::string() : found->second.Icon;
}

std::map<std::int32_t, std::string> RoleRenderer::GetAvartas(Entities::Sex sex)
{
    return ModelsOf(RoleTables().Avartas, sex);
}

std::map<std::int32_t, std::string> RoleRenderer::GetFaces(Entities::Sex sex)
{
    return ModelsOf(RoleTables().Faces, sex);
}

std::map<std::int32_t, std::string> RoleRenderer::GetHairs(Entities::Sex sex)
{
    return ModelsOf(RoleTables().Hairs, sex);
}

// The pointer leads into the table, so it should not be kept across a new read of the
// configuration.
const Engine::Templates::CharWing* RoleRenderer::GetWingData(std::int32_t id)
{
    const auto& wings = RoleTables().Wings;
    // Wings are keyed by 16-bit ids. Without this check the cast below would wrap, and 65537 would
    // be answered with wing 1.
    if (id < std::numeric_limits<std::int16_t>::min() || id > std::numeric_limits<std::int16_t>::max())
    {
        return nullptr;
    }
    const auto found = wings.find(static_cast<std::int16_t>(id));
    return found == wings.end() ? nullptr : &found->second;
}

std::map<std::int32_t, Engine::Templates::CharWing> RoleRenderer::GetAllWings()
{
    return FindWings([](const Engine::Templates::CharWing&) { return true; });
}

// The result holds copies under ids widened to 32 bits, so changing it leaves the tables alone.
// The predicate must not be empty, since it is called for each wing.
std::map<std::int32_t, Engine::Templates::CharWing>
RoleRenderer::FindWings(const std::function<bool(const Engine::Templates::CharWing&)>& predicate)
{
    std::map<std::int32_t, Engine::Templates::CharWing> found;
    for (const auto& [id, wing] : RoleTables().Wings)
    {
        if (predicate(wing))
        {
            found.emplace(id, wing);
        }
    }
    return found;
}

std::string RoleRenderer::GetMountResName(std::int32_t id)
{
    const auto& mounts = RoleTables().Mounts;
    const auto found = mounts.find(id);
    return found == mounts.end() ? std::string() : found->second.Model;
}

// A gear record carries one model name per sex. An unknown id gives an empty string, so callers
// should check before building a path from it.
std::string RoleRenderer::GetClothResName(std::int32_t id, Entities::Sex sex)
{
    const auto& gears = RoleTables().Gears;
    const auto found = gears.find(id);
    if (found == gears.end())
    {
        return {};
    }
    // Any value other than Man takes the woman's model, whereas GetBoneLocation below falls back
    // to the man's skeleton.
    return sex == Entities::Sex::Man ? found->second.Man : found->second.Woman;
}

const Engine::Templates::CharFashionGem* RoleRenderer::GetFashionGemData(std::int32_t gemID)
{
    const auto& gems = RoleTables().FashionGems;
    const auto found = gems.find(gemID);
    return found == gems.end() ? nullptr : &found->second;
}

// Null means either that the sex has no skeleton in the tables or that the skeleton has no
// location of that name. Callers have to handle it, as the wing preview does by leaving the
// transform alone.
const Engine::Templates::CharSkeleton::Location* RoleRenderer::GetBoneLocation(Entities::Sex sex,
                                                                               std::string_view locationName)
{
    const auto& tables = RoleTables();
    const std::optional<Engine::Templates::CharSkeleton>& skeleton =
        sex == Entities::Sex::Woman ? tables.WomanSkeleton : tables.ManSkeleton;
    if (!skeleton)
    {
        return nullptr;
    }
    const auto found = skeleton->Locations.find(locationName);
    return found == skeleton->Locations.end() ? nullptr : &found->second;
}

// ---- Look-ups ----

std::string RoleRenderer::BundlePath(std::string_view folder, std::string_view model)
{
    // The parts are simply joined, so the folder must end with its slash: "Roles/Faces/" and "f01"
    // give "Roles/Faces/f01.native3d". Loading and look-up must both build the path this way,
    // since it is part of the cache key.
    return std::string(folder) + std::string(model) + ".native3d";
}

// Reads the cache and starts no load; the bundle must have been loaded before.
RoleRenderer::Bundle RoleRenderer::GetAssetBundle(std::string_view assetBundlePath)
{
    return Bundles().Get(assetBundlePath);
}

// The root belongs to the cached prefab and is meant to be copied, not placed or changed. The
// local pointer is gone on return, so do not keep the root past CollectGarbages.
Stage::SceneObject* RoleRenderer::GetTemplate(std::string_view assetBundlePath, std::string_view templateName)
{
    const Stage::AssetPtr<Stage::Prefab> prefab = TemplateCache().Get(AssetKey(assetBundlePath, templateName));
    // Null covers both a template that is not cached and a prefab without a root.
    return prefab ? prefab->Root() : nullptr;
}

bool RoleRenderer::HasTemplate(std::string_view assetBundlePath, std::string_view templateName)
{
    return TemplateCache().Has(AssetKey(assetBundlePath, templateName));
}

Stage::AssetPtr<Stage::Texture2D> RoleRenderer::GetTexture(std::string_view assetBundlePath,
                                                           std::string_view textureName)
{
    return Textures().Get(AssetKey(assetBundlePath, textureName));
}

bool RoleRenderer::HasTexture(std::string_view assetBundlePath, std::string_view textureName)
{
    return Textures().Has(AssetKey(assetBundlePath, textureName));
}

Stage::AssetPtr<Stage::AnimationClip> RoleRenderer::GetAnimation(std::string_view assetBundlePath,
                                                                 std::string_view animationName)
{
    return Animations().Get(AssetKey(assetBundlePath, animationName));
}

bool RoleRenderer::HasAnimation(std::string_view assetBundlePath, std::string_view animationName)
{
    return Animations().Has(AssetKey(assetBundlePath, animationName));
}

// Lists the names of the .png and .jpg assets in a bundle that is already loaded, without folder
// or extension, in the bundle's own order. A bundle that is not cached gives an empty list, just
// like one without textures.
std::vector<std::string> RoleRenderer::GetAllTexturesName(std::string_view assetBundlePath)
{
    std::vector<std::string> names;
    const Bundle bundle = GetAssetBundle(assetBundlePath);
    if (!bundle)
    {
        return names;
    }
    for (const std::string& path : bundle->GetAllAssetNames())
    {
        // The last dot counts, so "a.b.png" is listed as "a.b".
        const std::size_t dot = path.rfind('.');
        if (dot == std::string::npos)
        {
            continue;
        }
        const std::string_view extension = std::string_view(path).substr(dot);
        // The comparison is case-sensitive. It also rejects a path whose last dot lies in a folder
        // name: "a.b/c" yields ".b/c". Past this point the dot therefore comes after the last
        // slash.
        if (extension != ".png" && extension != ".jpg")
        {
            continue;
        }
        const std::size_t slash = path.rfind('/');
        const std::size_t start = slash == std::string::npos ? 0 : slash + 1;
        // For "gears/body_01.png" start is 6 and dot is 13, so the 7 characters "body_01" are
        // taken.
        names.push_back(path.substr(start, dot - start));
    }
    return names;
}

// ---- Primitives ----

std::function<void(Stage::Prefab&)> RoleRenderer::Reshade(const std::string& templateName, bool useAdditiveShader)
{
    return [this, templateName, useAdditiveShader](Stage::Prefab& prefab)
    {
        // This runs when the reader hands over the prefab, which in the asynchronous forms can be
        // well after Reshade returned. The name and flag are captured by copy for that reason,
        // while the renderer is captured by pointer and must still exist.
        if (Stage::SceneObject* root = prefab.Root())
        {
            ProcessTemplateResult(*root, templateName, useAdditiveShader);
        }
    };
}

RoleRenderer::Bundle RoleRenderer::InternalLoadAssetBundleSync(const std::string& assetBundlePath)
{
    return LoadBundleSync(Bundles(), assetBundlePath);
}

// For a bundle the caller already holds; the overload below takes a path and works through the
// bundle cache as well.
void RoleRenderer::InternalLoadTemplateSync(const Bundle& bundle, const std::string& templateName,
                                            bool useAdditiveShader)
{
    ReadAssetSync<Stage::Prefab>(TemplateCache(), bundle, templateName, Reshade(templateName, useAdditiveShader));
}

void RoleRenderer::InternalLoadTemplateSync(const std::string& assetBundlePath, const std::string& templateName,
                                            bool useAdditiveShader)
{
    ReadAssetByPathSync<Stage::Prefab>(Bundles(), TemplateCache(), assetBundlePath, templateName,
                                       Reshade(templateName, useAdditiveShader));
}

void RoleRenderer::InternalLoadAnimationSync(const Bundle& bundle, const std::string& animationName)
{
    // Animations and textures need no step after reading; reshading applies to prefabs alone.
    ReadAssetSync<Stage::AnimationClip>(Animations(), bundle, animationName);
}

void RoleRenderer::InternalLoadAnimationSync(const std::string& assetBundlePath, const std::string& animationName)
{
    ReadAssetByPathSync<Stage::AnimationClip>(Bundles(), Animations(), assetBundlePath, animationName);
}

void RoleRenderer::InternalLoadTextureSync(const Bundle& bundle, const std::string& textureName)
{
    ReadAssetSync<Stage::Texture2D>(Textures(), bundle, textureName);
}

void RoleRenderer::InternalLoadTextureSync(const std::string& assetBundlePath, const std::string& textureName)
{
    ReadAssetByPathSync<Stage::Texture2D>(Bundles(), Textures(), assetBundlePath, textureName);
}

Stage::Routine RoleRenderer::InternalLoadAssetBundleAsync(std::string assetBundlePath)
{
    // The accessor is passed as a function instead of a reference to the cache, so the routine can
    // look up the store when it needs it.
    return LoadBundleAsync(&RoleRenderer::Bundles, std::move(assetBundlePath));
}

Stage::Routine RoleRenderer::InternalLoadTemplateAsync(Bundle bundle, std::string templateName, bool useAdditiveShader)
{
    // Built in its own statement because the name is moved in the call below, and the order in
    // which arguments are evaluated is not fixed.
    auto process = Reshade(templateName, useAdditiveShader);
    return ReadAssetAsync<Stage::Prefab>(&RoleRenderer::TemplateCache, std::move(bundle), std::move(templateName),
                                         std::move(process));
}

Stage::Routine RoleRenderer::InternalLoadTemplateAsync(std::string assetBundlePath, std::string templateName,
                                                       bool useAdditiveShader)
{
    // Made before the move of templateName, as in the overload above.
    auto process = Reshade(templateName, useAdditiveShader);
    return ReadAssetByPathAsync<Stage::Prefab>(&RoleRenderer::Bundles, &RoleRenderer::TemplateCache,
                                               std::move(assetBundlePath), std::move(templateName), std::move(process));
}

Stage::Routine RoleRenderer::InternalLoadAnimationAsync(Bundle bundle, std::string animationName)
{
    // The empty braces stand for no processing step.
    return ReadAssetAsync<Stage::AnimationClip>(&RoleRenderer::Animations, std::move(bundle), std::move(animationName),
                                                {});
}

Stage::Routine RoleRenderer::InternalLoadAnimationAsync(std::string assetBundlePath, std::string animationName)
{
    return ReadAssetByPathAsync<Stage::AnimationClip>(&RoleRenderer::Bundles, &RoleRenderer::Animations,
                                                      std::move(assetBundlePath), std::move(animationName), {});
}

Stage::Routine RoleRenderer::InternalLoadTextureAsync(Bundle bundle, std::string textureName)
{
    return ReadAssetAsync<Stage::Texture2D>(&RoleRenderer::Textures, std::move(bundle), std::move(textureName), {});
}

Stage::Routine RoleRenderer::InternalLoadTextureAsync(std::string assetBundlePath, std::string textureName)
{
    return ReadAssetByPathAsync<Stage::Texture2D>(&RoleRenderer::Bundles, &RoleRenderer::Textures,
                                                  std::move(assetBundlePath), std::move(textureName), {});
}

// ---- Part wrappers ----

std::string RoleRenderer::SkeletonName(Entities::Sex sex)
{
    // The name serves twice: as the skeleton's own template and as the folder of that sex's
    // animations. Any value other than Man gets the second name.
    return sex == Entities::Sex::Man ? "NanZhuJiao" : "NuZhuJiao";
}

void RoleRenderer::InternalLoadSkeletonSync(Entities::Sex sex)
{
    const std::string skeleton = SkeletonName(sex);
    // Bundle file and template share one name here, as they do for the other part templates, so a
    // single string gives both halves of the cache key.
    InternalLoadTemplateSync(BundlePath("Roles/Actions/Skeletons/", skeleton), skeleton, false);
}

Stage::Routine RoleRenderer::InternalLoadSkeletonAsync(Entities::Sex sex)
{
    const std::string skeleton = SkeletonName(sex);
    // The local string may end with this call, since the primitive takes its strings by value.
    return InternalLoadTemplateAsync(BundlePath("Roles/Actions/Skeletons/", skeleton), skeleton, false);
}

void RoleRenderer::InternalLoadFaceSync(const std::string& resName)
{
    // False selects the plain material's shader; of the part wrappers, mounts and wings can ask
    // for the additive one.
    InternalLoadTemplateSync(BundlePath("Roles/Faces/", resName), resName, false);
}

Stage::Routine RoleRenderer::InternalLoadFaceAsync(std::string resName)
{
    return InternalLoadTemplateAsync(BundlePath("Roles/Faces/", resName), resName, false);
}

void RoleRenderer::InternalLoadHairSync(const std::string& resName)
{
    InternalLoadTemplateSync(BundlePath("Roles/Hairs/", resName), resName, false);
}

Stage::Routine RoleRenderer::InternalLoadHairAsync(std::string resName)
{
    return InternalLoadTemplateAsync(BundlePath("Roles/Hairs/", resName), resName, false);
}

void RoleRenderer::InternalLoadGearSync(const std::string& resName)
{
    InternalLoadTemplateSync(BundlePath("Roles/Gears/", resName), resName, false);
}

Stage::Routine RoleRenderer::InternalLoadGearAsync(std::string resName)
{
    return InternalLoadTemplateAsync(BundlePath("Roles/Gears/", resName), resName, false);
}

void RoleRenderer::InternalLoadRoleAnimationSync(const std::string& animationName, Entities::Sex sex)
{
    // Each animation has a bundle of its own under its skeleton's folder, for example
    // "Roles/Actions/NanZhuJiao/run.native3d" for "run". The same animation name for the other sex
    // is therefore a separate cache entry.
    InternalLoadAnimationSync(BundlePath("Roles/Actions/" + SkeletonName(sex) + "/", animationName), animationName);
}

Stage::Routine RoleRenderer::InternalLoadRoleAnimationAsync(std::string animationName, Entities::Sex sex)
{
    // The name is needed for both arguments, so it is copied and not moved.
    return InternalLoadAnimationAsync(BundlePath("Roles/Actions/" + SkeletonName(sex) + "/", animationName),
                                      animationName);
}

void RoleRenderer::InternalLoadGearTextureSync(const std::string& assetBundlePath, const std::string& textureName)
{
    // The caller supplies the whole path, so the texture's name need not match the bundle's, as it
    // does for the other parts.
    InternalLoadTextureSync(assetBundlePath, textureName);
}

Stage::Routine RoleRenderer::InternalLoadGearTextureAsync(std::string assetBundlePath, std::string textureName)
{
    return InternalLoadTextureAsync(std::move(assetBundlePath), std::move(textureName));
}

void RoleRenderer::InternalLoadMountSync(const Engine::Templates::CharMount& data)
{
    // The record's flag picks the shader when the template is loaded, so copies made from it need
    // no choice of their own.
    InternalLoadTemplateSync(BundlePath("Roles/Mounts/", data.Model), data.Model, data.Addative);
}

Stage::Routine RoleRenderer::InternalLoadMountAsync(Engine::Templates::CharMount data)
{
    return InternalLoadTemplateAsync(BundlePath("Roles/Mounts/", data.Model), data.Model, data.Addative);
}

void RoleRenderer::InternalLoadSoulSync(const Engine::Templates::CharSoul& data)
{
    InternalLoadTemplateSync(BundlePath("Roles/Souls/", data.Model), data.Model, false);
}

Stage::Routine RoleRenderer::InternalLoadSoulAsync(Engine::Templates::CharSoul data)
{
    return InternalLoadTemplateAsync(BundlePath("Roles/Souls/", data.Model), data.Model, false);
}

void RoleRenderer::InternalLoadLeftWeaponSync(const Engine::Templates::CharWeapon& data)
{
    // Left and right weapons share one folder. When both hands name the same model they also share
    // one cache key, and so one template.
    InternalLoadTemplateSync(BundlePath("Roles/Weapons/", data.LeftModel), data.LeftModel, false);
}

Stage::Routine RoleRenderer::InternalLoadLeftWeaponAsync(Engine::Templates::CharWeapon data)
{
    return InternalLoadTemplateAsync(BundlePath("Roles/Weapons/", data.LeftModel), data.LeftModel, false);
}

void RoleRenderer::InternalLoadRightWeaponSync(const Engine::Templates::CharWeapon& data)
{
    InternalLoadTemplateSync(BundlePath("Roles/Weapons/", data.RightModel), data.RightModel, false);
}

Stage::Routine RoleRenderer::InternalLoadRightWeaponAsync(Engine::Templates::CharWeapon data)
{
    return InternalLoadTemplateAsync(BundlePath("Roles/Weapons/", data.RightModel), data.RightModel, false);
}

void RoleRenderer::InternalLoadWingSync(const Engine::Templates::CharWing& data)
{
    // The same flag is tested again when a wing preview is dressed, where it decides whether the
    // record's Alpha is applied.
    InternalLoadTemplateSync(BundlePath("Roles/Wings/", data.Model), data.Model, data.UseAdditiveShader);
}

Stage::Routine RoleRenderer::InternalLoadWingAsync(Engine::Templates::CharWing data)
{
    return InternalLoadTemplateAsync(BundlePath("Roles/Wings/", data.Model), data.Model, data.UseAdditiveShader);
}

// ---- Shaders and release ----

void RoleRenderer::ProcessTemplateResult(Stage::SceneObject& templateRoot, const std::string& templateName,
                                         bool useAdditiveShader)
{
    (void)templateName;
    const Stage::AssetPtr<Stage::Material>& source = useAdditiveShader ? m_AddativeMaterial : m_Material;
    // Without a source material, for instance before Awake, the template keeps the shaders it was
    // built with.
    if (!source)
    {
        return;
    }
    for (Stage::Renderer* renderer : templateRoot.GetComponentsInChildren<Stage::Renderer>())
    {
        // Renderers without a material are passed over.
        if (const Stage::AssetPtr<Stage::Material>& shared = renderer->SharedMaterial())
        {
            // The shader is replaced on the template's shared material itself, so this belongs to
            // loading and is not repeated for each copy.
            shared->SetShader(source->Shader());
        }
    }
}

// Afterwards the Has look-ups answer false and the next request loads again. Template pointers
// obtained earlier must not be used any more, while records from the configuration tables stay
// valid.
void RoleRenderer::CollectGarbages()
{
    RoleAssetStore& store = Store();
    UnloadBundles(store.Bundles);
    store.Templates.Clear();
    store.Animations.Clear();
    store.Textures.Clear();
}

} // namespace Brannock::Game::Renderers
