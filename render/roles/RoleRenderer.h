#pragma once

#include "data/appearance/RoleTemplates.h"
#include "data/entities/Sex.h"
#include "foundation/bundles/AssetBundleUtils.h"
#include "render/loading/AssetLoadCache.h"
#include "stage/anim/AnimationClip.h"
#include "stage/asset/Prefab.h"
#include "stage/render/Material.h"
#include "stage/render/Texture2D.h"
#include "stage/routine/Routine.h"
#include "stage/scene/Component.h"

#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace Brannock::Game::Renderers
{

// Builds the models of player characters from the bundles under "Roles/". It holds the role templates
// and action sets read at start-up (kept for the run), and its asset layer: bundles by path and the
// templates, clips and textures read out of them, cached under "{bundle path}_{asset name}" until
// CollectGarbages (every map change), loaded at once or by routines on this component. Loaded templates
// take the role shaders. A start-scene singleton.
class RoleRenderer : public Stage::Component
{
public:
    using Bundle = Engine::Utilities::AssetBundlePtr;

    static constexpr std::string_view MaterialPath = "Components/Objects/Materials/Object";
    static constexpr std::string_view AddativeMaterialPath = "Components/Objects/Materials/Object Addative";
    static constexpr std::string_view WeaponTrailMaterialPath = "Components/EquipFx/Weapon Trail";

    [[nodiscard]] static RoleRenderer* Instance() { return s_Instance; }

    // ---- Role templates ----
    // The appearance documents of the Config bundle; a failure throws, keeping what was read before it.
    static void ReadData(const Bundle& config);
    // Every action set of the "Roles/Actions/ActionConfig.native3d" bundle.
    static void ReadActionSets(const Bundle& actionConfig);
    [[nodiscard]] static const Engine::Templates::RoleTemplates& Templates();

    // The portrait's icon, or "".
    [[nodiscard]] static std::string GetAvartaIcon(std::int32_t avartaID);
    // Id to icon (or model) of that sex, in id order.
    [[nodiscard]] static std::map<std::int32_t, std::string> GetAvartas(Entities::Sex sex);
    [[nodiscard]] static std::map<std::int32_t, std::string> GetFaces(Entities::Sex sex);
    [[nodiscard]] static std::map<std::int32_t, std::string> GetHairs(Entities::Sex sex);
    [[nodiscard]] static const Engine::Templates::CharWing* GetWingData(std::int32_t id);
    [[nodiscard]] static std::map<std::int32_t, Engine::Templates::CharWing> GetAllWings();
    [[nodiscard]] static std::map<std::int32_t, Engine::Templates::CharWing>
    FindWings(const std::function<bool(const Engine::Templates::CharWing&)>& predicate);
    // The mount's model, or "".
    [[nodiscard]] static std::string GetMountResName(std::int32_t id);
    // The costume's man model for a man, its woman model for any other sex; "" for an unknown id.
    [[nodiscard]] static std::string GetClothResName(std::int32_t id, Entities::Sex sex);
    [[nodiscard]] static const Engine::Templates::CharFashionGem* GetFashionGemData(std::int32_t gemID);
    // The woman skeleton's location for a woman, the man's for any other sex; null when absent.
    [[nodiscard]] static const Engine::Templates::CharSkeleton::Location*
    GetBoneLocation(Entities::Sex sex, std::string_view locationName);

    // ---- Look-ups ----
    [[nodiscard]] static Bundle GetAssetBundle(std::string_view assetBundlePath);
    [[nodiscard]] static Stage::SceneObject* GetTemplate(std::string_view assetBundlePath,
                                                         std::string_view templateName);
    // True when the key is cached, also as a failed read.
    [[nodiscard]] static bool HasTemplate(std::string_view assetBundlePath, std::string_view templateName);
    [[nodiscard]] static Stage::AssetPtr<Stage::Texture2D> GetTexture(std::string_view assetBundlePath,
                                                                      std::string_view textureName);
    [[nodiscard]] static bool HasTexture(std::string_view assetBundlePath, std::string_view textureName);
    [[nodiscard]] static Stage::AssetPtr<Stage::AnimationClip> GetAnimation(std::string_view assetBundlePath,
                                                                            std::string_view animationName);
    [[nodiscard]] static bool HasAnimation(std::string_view assetBundlePath, std::string_view animationName);
    // The cached bundle's ".png" and ".jpg" assets (exact extension), without directory and extension.
    [[nodiscard]] static std::vector<std::string> GetAllTexturesName(std::string_view assetBundlePath);

    // ---- Loading primitives ----
    Bundle InternalLoadAssetBundleSync(const std::string& assetBundlePath);
    void InternalLoadTemplateSync(const Bundle& bundle, const std::string& templateName, bool useAdditiveShader);
    void InternalLoadTemplateSync(const std::string& assetBundlePath, const std::string& templateName,
                                  bool useAdditiveShader);
    void InternalLoadAnimationSync(const Bundle& bundle, const std::string& animationName);
    void InternalLoadAnimationSync(const std::string& assetBundlePath, const std::string& animationName);
    void InternalLoadTextureSync(const Bundle& bundle, const std::string& textureName);
    void InternalLoadTextureSync(const std::string& assetBundlePath, const std::string& textureName);

    Stage::Routine InternalLoadAssetBundleAsync(std::string assetBundlePath);
    Stage::Routine InternalLoadTemplateAsync(Bundle bundle, std::string templateName, bool useAdditiveShader);
    Stage::Routine InternalLoadTemplateAsync(std::string assetBundlePath, std::string templateName,
                                             bool useAdditiveShader);
    Stage::Routine InternalLoadAnimationAsync(Bundle bundle, std::string animationName);
    Stage::Routine InternalLoadAnimationAsync(std::string assetBundlePath, std::string animationName);
    Stage::Routine InternalLoadTextureAsync(Bundle bundle, std::string textureName);
    Stage::Routine InternalLoadTextureAsync(std::string assetBundlePath, std::string textureName);

    // ---- Part wrappers ----
    // "NanZhuJiao" for a man, "NuZhuJiao" otherwise.
    [[nodiscard]] static std::string SkeletonName(Entities::Sex sex);
    void InternalLoadSkeletonSync(Entities::Sex sex);
    Stage::Routine InternalLoadSkeletonAsync(Entities::Sex sex);
    void InternalLoadFaceSync(const std::string& resName);
    Stage::Routine InternalLoadFaceAsync(std::string resName);
    void InternalLoadHairSync(const std::string& resName);
    Stage::Routine InternalLoadHairAsync(std::string resName);
    void InternalLoadGearSync(const std::string& resName);
    Stage::Routine InternalLoadGearAsync(std::string resName);
    void InternalLoadRoleAnimationSync(const std::string& animationName, Entities::Sex sex);
    Stage::Routine InternalLoadRoleAnimationAsync(std::string animationName, Entities::Sex sex);
    void InternalLoadGearTextureSync(const std::string& assetBundlePath, const std::string& textureName);
    Stage::Routine InternalLoadGearTextureAsync(std::string assetBundlePath, std::string textureName);
    void InternalLoadMountSync(const Engine::Templates::CharMount& data);
    Stage::Routine InternalLoadMountAsync(Engine::Templates::CharMount data);
    void InternalLoadSoulSync(const Engine::Templates::CharSoul& data);
    Stage::Routine InternalLoadSoulAsync(Engine::Templates::CharSoul data);
    void InternalLoadLeftWeaponSync(const Engine::Templates::CharWeapon& data);
    Stage::Routine InternalLoadLeftWeaponAsync(Engine::Templates::CharWeapon data);
    void InternalLoadRightWeaponSync(const Engine::Templates::CharWeapon& data);
    Stage::Routine InternalLoadRightWeaponAsync(Engine::Templates::CharWeapon data);
    void InternalLoadWingSync(const Engine::Templates::CharWing& data);
    Stage::Routine InternalLoadWingAsync(Engine::Templates::CharWing data);

    // The shared materials of the template's renderers (root and active parts) take the additive or the
    // opaque role shader; every instance and every template sharing a material shows it.
    void ProcessTemplateResult(Stage::SceneObject& templateRoot, const std::string& templateName,
                               bool useAdditiveShader);
    // Unloads every bundle with its assets and empties the caches; the requests in flight stay.
    void CollectGarbages();

    [[nodiscard]] const Stage::AssetPtr<Stage::Material>& Material() const { return m_Material; }
    [[nodiscard]] const Stage::AssetPtr<Stage::Material>& WeaponTrailMaterial() const { return m_WeaponTrailMaterial; }

    // The asset caches (tests and benchmarks).
    static BundleCache& Bundles();
    static AssetCache<Stage::AssetPtr<Stage::Prefab>>& TemplateCache();
    static AssetCache<Stage::AssetPtr<Stage::AnimationClip>>& Animations();
    static AssetCache<Stage::AssetPtr<Stage::Texture2D>>& Textures();

    void Awake() override;
    void OnDestroy() override;

private:
    // The path's template read, re-shaded by this renderer.
    std::function<void(Stage::Prefab&)> Reshade(const std::string& templateName, bool useAdditiveShader);

    static inline RoleRenderer* s_Instance = nullptr;

    Stage::AssetPtr<Stage::Material> m_Material;
    Stage::AssetPtr<Stage::Material> m_AddativeMaterial;
    Stage::AssetPtr<Stage::Material> m_WeaponTrailMaterial;
};

} // namespace Brannock::Game::Renderers
