#pragma once

#include "data/entities/Sex.h"
#include "data/gems/GemFxTemplates.h"
#include "foundation/bundles/AssetBundleUtils.h"
#include "stage/Fwd.h"
#include "stage/asset/Prefab.h"
#include "stage/core/Ref.h"
#include "stage/math/Color.h"
#include "stage/render/Material.h"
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
class ObjectChainingLine;

// Turns effect names into live effect objects from the effect bundles the configuration load keeps
// open ("SkillFx", "ObjectFx", "MonsterFx", "Fx"), makes the blob shadows of world objects, and
// re-shades every effect template once onto the client's effect shaders. Templates are cached under
// "{bundle}_{resource}" for the run; a template the bundle lacks is cached as missing. Each request
// gets a new container object named after the effect, which the caller owns. It also makes the glows of
// gems set into weapons and costumes (FXRenderer.Gems.cpp). A start-scene singleton.
class FXRenderer : public Stage::Component
{
public:
    using FxCallback = std::function<void(Stage::SceneObject*)>;

    static constexpr std::string_view SkillFxBundle = "SkillFx";
    static constexpr std::string_view ObjectFxBundle = "ObjectFx";
    static constexpr std::string_view MonsterFxBundle = "MonsterFx";
    static constexpr std::string_view MapFxBundle = "Fx";

    static constexpr std::string_view TransparentMaterialPath = "Components/Objects/Materials/Fx Transparent";
    static constexpr std::string_view AdditiveMaterialPath = "Components/Objects/Materials/Fx Additive";
    static constexpr std::string_view MeshFxMaterialPath = "Components/Objects/Materials/Mesh Fx";
    static constexpr std::string_view ShadowTemplatePath = "Components/Shadow/Shadow";
    static constexpr std::string_view TemporaryTemplatesName = "Temporary Templates";
    static constexpr std::string_view WeaponVisualGemFxBundle = "WeaponVisualGemFx";
    static constexpr std::string_view FashionGemFxBundle = "FashionGemFx";
    static constexpr std::string_view WeaponGemFxNormalPath = "Components/EquipFx/Weapon Fx Normal";
    static constexpr std::string_view WeaponGemFxSeriesPath = "Components/EquipFx/Weapon Fx Series";
    static constexpr std::string_view WeaponGemFxBrightPath = "Components/EquipFx/Weapon Fx Bright";
    static constexpr std::string_view ClothGemFxNormalPath = "Components/EquipFx/Cloth Fx Normal";
    static constexpr std::string_view ClothGemFxBrightPath = "Components/EquipFx/Cloth Fx Bright";
    static constexpr std::string_view WeaponTransparentMaterialPath = "Components/EquipFx/Weapon Fx Gem Transparent Fx";

    // A role's bones by name, in the order the composer found them (the first is the default bone).
    using BoneTable = std::vector<std::pair<std::string, Stage::Ref<Stage::SceneObject>>>;

    [[nodiscard]] static FXRenderer* Instance() { return s_Instance; }

    // A skill effect of the skill tables, scaled by the world scale (and a mesh effect's own scale).
    // Synchronous form: the callback always runs, with null when the record or the template is missing.
    void LoadSkillFx(const std::string& resName, FxCallback onDone);
    // An equipment or mount effect; the callback gets the container (null in the synchronous form when
    // the template is missing; never called by the routine form then).
    void LoadObjectFx(const std::string& resName, bool additive, FxCallback onDone);
    // An effect of a monster or gather-point body, as LoadObjectFx.
    void LoadMonsterFx(const std::string& resName, bool additive, FxCallback onDone);
    // A map effect, always at once and additive: an outer object holding the inner container, all on the
    // "Map Fx" layer; null when missing.
    Stage::SceneObject* LoadMapFx(const std::string& resName);
    // The blob shadow under a world object.
    void MakeShadow(Stage::SceneObject& owner);
    // Destroys what the "Temporary Templates" object holds; the template cache stays.
    void CollectGarbages();

    // ---- Gem glows ----
    // "GemColors", "WeaponGemFxs", "ClothGemFxs" and "WeaponVisualGemsFx" of the Config bundle.
    static void ReadData(const Engine::Utilities::AssetBundlePtr& config);
    [[nodiscard]] static const Engine::Templates::GemFxTables& GemTables();
    // The glow's alpha at a gem level: the level's threshold / 255, the last threshold for any level
    // outside the list, 0 for an empty list.
    [[nodiscard]] static float GemAlpha(const std::vector<std::int32_t>& thresholds, std::int32_t level);
    // Whether a weapon model has ready-made gem effects (else it takes particle glows).
    [[nodiscard]] static bool IsWeaponVisual(std::string_view weaponModel);
    void MakeWeaponGemFx(Stage::SceneObject& weapon, const std::string& weaponModel, std::int32_t gemID);
    void MakeWeaponVisualGemFx(Stage::SceneObject& weapon, const std::string& weaponModel, std::int32_t gemID);
    void CreateClothGemFx(Entities::Sex sex, const BoneTable& bones, const std::string& costumeModel,
                          std::int32_t gemID);
    void CreateFashionGemsFx(Entities::Sex sex, const BoneTable& bones, std::int32_t firstGemID,
                             std::int32_t secondGemID, std::int32_t thirdGemID);
    // Where the weapon's swing trail runs; false (both zero) when the weapon has none.
    static bool MakeWeaponTrailLocation(std::string_view weaponModel, Stage::Vector3& lowerPosition,
                                        Stage::Vector3& upperPosition);

    // ---- Chaining lines (FXRenderer.Lines.cpp) ----
    static constexpr std::string_view ChainingLineTemplatePath = "Templates/Component/Objects Chaining Line";
    // A new line between two objects, from the template (read with the first line, then kept); without the
    // template (logged then) a bare line that draws nothing but lives, sounds and goes as any other. A
    // duration of 0 or less keeps it until it is removed or an end goes.
    ObjectChainingLine* MakeChainingLine(Stage::SceneObject& source, Stage::SceneObject& target, Stage::Color color,
                                         const std::string& soundName, const std::string& sourceBone,
                                         const std::string& targetBone, std::int32_t durationTicks);
    // Every line from or to the object.
    void DestroyAllChainingLines(const Stage::SceneObject& object);
    // The first line, in the order made, from the source to the target.
    void DestroyChainingLine(const Stage::SceneObject& source, const Stage::SceneObject& target);
    // Every line from the source whose target is gone.
    void DestroyChainingLine(const Stage::SceneObject& source);
    // The live lines in the order made.
    [[nodiscard]] std::vector<ObjectChainingLine*> ChainingLines() const;

    [[nodiscard]] bool HasTemplate(std::string_view bundleName, std::string_view resName) const;
    // The cached template's root, or null.
    [[nodiscard]] Stage::SceneObject* GetTemplate(std::string_view bundleName, std::string_view resName) const;
    // Moves the template's materials onto the effect shaders (the blend shader by the flag).
    void Process(Stage::SceneObject& templateRoot, bool additive);

    // How many template reads went to a bundle (tests and benchmarks).
    [[nodiscard]] int TemplateReads() const { return m_TemplateReads; }

    void Awake() override;
    void OnDestroy() override;

private:
    static std::string Key(std::string_view bundleName, std::string_view resName);

    void InternalLoadFxSync(const std::string& bundleName, const std::string& resName, bool additive);
    Stage::Routine InternalLoadFxAsync(std::string bundleName, std::string resName, bool additive);
    Stage::SceneObject* InternalCreateFxSync(const std::string& bundleName, const std::string& resName, bool additive);
    Stage::Routine InternalCreateFxAsync(std::string bundleName, std::string resName, bool additive,
                                         std::function<void(Stage::SceneObject&)> onCreated);
    Stage::SceneObject* InternalLoadObjectFxSync(const std::string& bundleName, const std::string& resName,
                                                 bool additive);
    Stage::Routine InternalLoadObjectFxAsync(std::string bundleName, std::string resName, bool additive,
                                             FxCallback onDone);
    Stage::SceneObject* InternalLoadSkillFxSync(const std::string& resName);
    Stage::Routine InternalLoadSkillFxAsync(std::string resName, FxCallback onDone);
    void InternalCreateShadowSync(Stage::SceneObject& owner);
    Stage::Routine InternalCreateShadowAsync(Stage::Ref<Stage::SceneObject> owner);

    // One particle glow to make: its template, the object it goes under, placement, colour and lifetime.
    struct Glow
    {
        Stage::AssetPtr<Stage::Prefab> Template;
        Stage::Ref<Stage::SceneObject> Parent;
        Stage::Vector3 Position;
        // Weapon glows are turned; cloth glows keep their template's rotation.
        std::optional<Stage::Vector3> Rotation;
        std::optional<float> LifeTime;
        std::optional<float> Radius;
        Stage::Color StartColor;
        bool TransparentMaterial = false;
    };
    std::vector<Glow> WeaponGlows(Stage::SceneObject& weapon, const std::string& weaponModel, std::int32_t gemID) const;
    std::vector<Glow> ClothGlows(Entities::Sex sex, const BoneTable& bones, const std::string& costumeModel,
                                 std::int32_t gemID) const;
    // Places and colours a new glow instance under its parent.
    void Dress(Stage::SceneObject& instance, const Glow& glow) const;
    // The glows at once, or by routine one asynchronous copy at a time (a glow whose parent went ends it).
    void MakeGlows(std::vector<Glow> glows, const char* routineName);
    Stage::Routine InternalCreateGlowsAsync(std::vector<Glow> glows);
    void InternalCreateWeaponVisualGemFxSync(Stage::SceneObject& weapon, const std::string& weaponModel,
                                             std::int32_t gemID);
    Stage::Routine InternalCreateWeaponVisualGemFxAsync(Stage::Ref<Stage::SceneObject> weapon, std::string weaponModel,
                                                        std::int32_t gemID);
    void InternalCreateFashionGemFxSync(Entities::Sex sex, const BoneTable& bones, std::int32_t gemID);
    Stage::Routine InternalCreateFashionGemsFxAsync(Entities::Sex sex, BoneTable bones,
                                                    std::vector<std::int32_t> gemIDs);

    static inline FXRenderer* s_Instance = nullptr;

    // Null value: cached as missing.
    std::map<std::string, Stage::AssetPtr<Stage::Prefab>, std::less<>> m_Templates;
    Stage::AssetPtr<Stage::Material> m_TransparentMaterial;
    Stage::AssetPtr<Stage::Material> m_AdditiveMaterial;
    Stage::AssetPtr<Stage::Material> m_MeshFxMaterial;
    Stage::AssetPtr<Stage::Prefab> m_ShadowTemplate;
    Stage::AssetPtr<Stage::Material> m_WeaponTransparentMaterial;
    Stage::AssetPtr<Stage::Prefab> m_WeaponGemFxNormalTemplate;
    Stage::AssetPtr<Stage::Prefab> m_WeaponGemFxSeriesTemplate;
    Stage::AssetPtr<Stage::Prefab> m_WeaponGemFxBrightTemplate;
    Stage::AssetPtr<Stage::Prefab> m_ClothGemFxNormalTemplate;
    Stage::AssetPtr<Stage::Prefab> m_ClothGemFxBrightTemplate;
    Stage::Ref<Stage::SceneObject> m_TemporaryTemplateRoot;
    Stage::AssetPtr<Stage::Prefab> m_ChainingLineTemplate;
    bool m_ChainingLineTemplateRead = false;
    std::vector<Stage::Ref<ObjectChainingLine>> m_ChainingLines;
    std::uint64_t m_NextLineSerial = 0;
    int m_TemplateReads = 0;
};

} // namespace Brannock::Game::Renderers
