#pragma once

#include "data/appearance/CharActionSet.h"
#include "data/appearance/RoleTemplates.h"
#include "data/entities/Sex.h"
#include "foundation/bundles/AssetBundleUtils.h"
#include "render/loading/AssetLoadCache.h"
#include "stage/anim/AnimationClip.h"
#include "stage/asset/Prefab.h"
#include "stage/core/Ref.h"
#include "stage/render/Material.h"
#include "stage/render/Texture2D.h"
#include "stage/routine/Routine.h"
#include "stage/scene/Component.h"

#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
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
    // A role piece's bundle: folder ("Roles/Wings/" ...) + model + ".native3d".
    [[nodiscard]] static std::string BundlePath(std::string_view folder, std::string_view model);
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

    // ---- Composer (RoleRenderer.Composer.cpp) ----
    // Receives the built root: child 0 the skeleton, child 1 "Body" with face, hair and the costume.
    using ModelCallback = std::function<void(Stage::SceneObject*)>;

    // A role in four costume pieces (-1 or an unknown id: no piece). At once only with a callback; the
    // routine form builds and calls back at its end (unless its model went meanwhile).
    void LoadRoleWithGears(Entities::Sex sex, bool isRiding, std::int32_t faceID, std::int32_t hairID,
                           const std::string& hairColorHex, std::int32_t hatID, std::int32_t clothID,
                           std::int32_t glovesID, std::int32_t shoesID, std::int32_t clothFirstGemID,
                           ModelCallback onDone);
    // A role in a fashion costume, with its colour (texture index) and up to three gems.
    void LoadRoleWithFashion(Entities::Sex sex, bool isRiding, std::int32_t faceID, std::int32_t hairID,
                             const std::string& hairColorHex, std::int32_t fashionID, std::int32_t fashionColorIndex,
                             std::int32_t firstGemID, std::int32_t secondGemID, std::int32_t lastGemID,
                             ModelCallback onDone);
    // The head alone ("Model": skeleton, "Body" with "Hair" and the face); built at once even without a
    // callback.
    void LoadHeadForPreview(Entities::Sex sex, std::int32_t faceID, std::int32_t hairID,
                            const std::string& hairColorHex, ModelCallback onDone);
    // ---- Preview models (RoleRenderer.Previews.cpp) ----
    // Free-standing models for the interface's previews, which place and own them. At once (always
    // calling back, with null for an unknown id) or by routine (calling back at its end, never for an
    // unknown id), by the choice of form.
    // "Mount" at the origin, scaled by the "Default" model scale, with its effects; no rider seat.
    void LoadMountForPreview(std::int32_t id, ModelCallback onDone);
    // "Soul" at the origin at its template's scale, with its effects.
    void LoadSoulForPreview(std::int32_t id, ModelCallback onDone);
    // "Wing" placed by the man's "Wing" location and the record's man offsets, at the record's scale.
    void LoadWingForPreview(std::int32_t id, ModelCallback onDone);
    Stage::SceneObject* InternalLoadMountPreviewSync(const Engine::Templates::CharMount& data);
    Stage::SceneObject* InternalLoadSoulPreviewSync(const Engine::Templates::CharSoul& data);
    Stage::SceneObject* InternalLoadWingPreviewSync(const Engine::Templates::CharWing& data);
    Stage::Routine InternalLoadMountPreviewAsync(Engine::Templates::CharMount data, ModelCallback onDone);
    Stage::Routine InternalLoadSoulPreviewAsync(Engine::Templates::CharSoul data, ModelCallback onDone);
    Stage::Routine InternalLoadWingPreviewAsync(Engine::Templates::CharWing data, ModelCallback onDone);

    // A role model goes with its owner's scene object; nothing to release here.
    static void DestroyRole(Stage::SceneObject* model) { (void)model; }

    // One costume piece to dress: its model and its texture ("" for none).
    struct CostumePiece
    {
        std::string Model;
        std::string TextureName;
    };
    // The gem effects of the costume, asked for once the body is dressed.
    using GemStep = std::function<void(const std::vector<std::pair<std::string, Stage::Ref<Stage::SceneObject>>>&)>;

    Stage::SceneObject* InternalLoadRoleSync(Entities::Sex sex, std::int32_t faceID, std::int32_t hairID,
                                             const std::string& hairColorHex, std::vector<CostumePiece> pieces,
                                             const GemStep& gems);
    Stage::Routine InternalLoadRoleAsync(Entities::Sex sex, std::int32_t faceID, std::int32_t hairID,
                                         std::string hairColorHex, std::vector<CostumePiece> pieces, GemStep gems,
                                         ModelCallback onDone);
    // The body at once (only with a callback) or by routine, by the choice of form.
    void BuildRole(Entities::Sex sex, std::int32_t faceID, std::int32_t hairID, const std::string& hairColorHex,
                   std::vector<CostumePiece> pieces, GemStep gems, ModelCallback onDone, const char* routineName);
    Stage::SceneObject* InternalLoadHeadPreviewSync(Entities::Sex sex, std::int32_t faceID, std::int32_t hairID,
                                                    const std::string& hairColorHex);
    Stage::Routine InternalLoadHeadPreviewAsync(Entities::Sex sex, std::int32_t faceID, std::int32_t hairID,
                                                std::string hairColorHex, ModelCallback onDone);

    // ---- Attachments and clips (RoleRenderer.Attachments.cpp) ----
    // Receives the left and the right weapon (each may be null).
    using WeaponCallback = std::function<void(Stage::SceneObject* left, Stage::SceneObject* right)>;
    // Receives the clip (null when its read failed), the mount's clip for the action (none without a
    // mount; "" for a mount action without a clip) and whether the action hides the weapon.
    using AnimationCallback = std::function<void(Stage::AssetPtr<Stage::AnimationClip> clip,
                                                 const std::optional<std::string>& mountClip, bool hideWeapon)>;
    using ActionSounds = std::vector<Engine::Templates::CharActionSet::ActionWeapon::ActionSound>;

    // Each removes the old attachment first. A location, bone or template that is missing leaves that
    // attachment out (the callback gets null) and the role as it is.
    void SetWeapon(Stage::SceneObject& go, Entities::Sex sex, std::int32_t id, std::int32_t firstGemID,
                   WeaponCallback onDone);
    void SetWing(Stage::SceneObject& go, Entities::Sex sex, std::int32_t id, ModelCallback onDone);
    void SetSubWing(Stage::SceneObject& go, Entities::Sex sex, std::int32_t id, ModelCallback onDone);
    void SetSoul(Stage::SceneObject& go, Entities::Sex sex, std::int32_t id, ModelCallback onDone);
    // The mount ("Mount" under `go`, inactive, with its "Rider Container" seat).
    void SetMount(Stage::SceneObject& go, std::int32_t id, ModelCallback onDone);
    // The clip of an action by action set, sex, weapon type and mount; no callback when not found.
    void GetAnimation(std::int32_t actionSetID, Entities::Sex sex, Engine::Templates::WeaponType weaponType,
                      std::int32_t mountID, AnimationCallback onDone);

    static void SetWeaponVisible(Stage::SceneObject& go, Entities::Sex sex, bool isVisible, bool activeTrail);
    // Seconds; 0 when the action or its clip length is unknown.
    [[nodiscard]] static float GetAnimationTime(std::int32_t actionSetID, Entities::Sex sex,
                                                Engine::Templates::WeaponType weaponType, std::int32_t mountID);
    // The action's timed sounds, or null when it has none.
    [[nodiscard]] static const ActionSounds* GetActionSetSounds(Entities::Sex sex,
                                                                Engine::Templates::WeaponType weaponType,
                                                                std::int32_t actionSetID, std::int32_t mountID);
    // The clip the mount plays while its rider performs the action; "" for most actions.
    [[nodiscard]] static std::string GetMountActionName(std::int32_t roleActionID);
    // The action's weapon variant through the mount's action set, else the skeleton's; null when either
    // the action or the variant is missing.
    [[nodiscard]] static const Engine::Templates::CharActionSet::ActionWeapon*
    FindAction(std::int32_t actionSetID, Entities::Sex sex, Engine::Templates::WeaponType weaponType,
               std::int32_t mountID, bool* hideWeapon = nullptr);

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
