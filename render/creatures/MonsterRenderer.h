#pragma once

#include "data/creatures/CreatureTemplates.h"
#include "foundation/bundles/AssetBundleUtils.h"
#include "render/creatures/MonsterAction.h"
#include "render/loading/AssetLoadCache.h"
#include "stage/anim/AnimationClip.h"
#include "stage/asset/Prefab.h"
#include "stage/render/Material.h"
#include "stage/routine/Routine.h"
#include "stage/scene/Component.h"

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace Brannock::Game::Renderers
{

// Holds the monster, NPC and pet templates and builds their models from the bundles "Monsters/{ResName}"
// ".native3d", each holding the template named like the file and every clip of the creature. A model is
// an instance carrying the engine clip player with all the clips, scaled, with a box collider from its
// mesh bounds and the effects its model lists. Loaded at once or by routines on this component
// (GameSetting::UseAsyncLoad); the caches go at every map change, the clip lengths stay. A start-scene
// singleton.
class MonsterRenderer : public Stage::Component
{
public:
    using Bundle = Engine::Utilities::AssetBundlePtr;
    using ClipList = std::shared_ptr<const std::vector<Stage::AssetPtr<Stage::AnimationClip>>>;
    using ModelCallback = std::function<void(Stage::SceneObject*)>;

    static constexpr std::string_view MaterialPath = "Components/Objects/Materials/Object";
    static constexpr std::string_view AddativeMaterialPath = "Components/Objects/Materials/Object Addative";

    [[nodiscard]] static MonsterRenderer* Instance() { return s_Instance; }

    // ---- Templates ----
    // "Monsters", "NPCs" and "Pets" of the Config bundle, not emptied first.
    static void ReadData(const Bundle& config);
    [[nodiscard]] static const Engine::Templates::CreatureTemplates& Templates();
    [[nodiscard]] static std::string GetModelName(std::int32_t id);
    [[nodiscard]] static std::string GetMonsterName(std::int32_t id);
    [[nodiscard]] static std::string GetMonsterAvarta(std::int32_t id);
    [[nodiscard]] static std::string GetNPCModelName(std::int32_t id);
    [[nodiscard]] static std::string GetNPCAvarta(std::int32_t id);
    [[nodiscard]] static std::string GetPetModelName(std::int32_t id);
    [[nodiscard]] static std::string GetPetName(std::int32_t id);
    [[nodiscard]] static std::string GetPetAvarta(std::int32_t id);
    [[nodiscard]] static const Engine::Templates::PetTemplateData* GetPetTemplateData(std::int32_t id);
    [[nodiscard]] static std::vector<Engine::Templates::PetTemplateData> GetPetGenerations(std::int32_t groupID);

    // ---- Clips ----
    // The clip name of an action; "" for any other value.
    [[nodiscard]] static std::string GetAnimationName(Entities::MonsterAction action);
    // Seconds, known once the creature's clips were loaded; 0 before and for an unknown template.
    [[nodiscard]] static float GetAnimationTime(std::string_view resName, Entities::MonsterAction action);
    [[nodiscard]] static float GetMonsterAnimationTime(std::int32_t id, Entities::MonsterAction action);
    [[nodiscard]] static float GetNPCAnimationTime(std::int32_t id, Entities::MonsterAction action);
    [[nodiscard]] static float GetPetAnimationTime(std::int32_t id, Entities::MonsterAction action);

    // ---- Models ----
    // The monster's model at its template's scale; NPC and pet models at 100. Synchronous form: onDone
    // gets the model or null; routine form: no call when there is no model.
    void LoadMonster(std::int32_t id, ModelCallback onDone);
    void LoadNPC(std::int32_t id, ModelCallback onDone);
    void LoadPet(std::int32_t id, ModelCallback onDone);
    // "Monsters/" + resName + ".native3d".
    [[nodiscard]] static std::string BundlePath(std::string_view resName);

    Stage::SceneObject* InternalLoadBodySync(const std::string& path, float modelScale);
    Stage::Routine InternalLoadBodyAsync(std::string path, float modelScale, ModelCallback onDone);

    // ---- Asset layer ----
    [[nodiscard]] static Stage::SceneObject* GetTemplate(std::string_view path, std::string_view name);
    [[nodiscard]] static bool HasTemplate(std::string_view path, std::string_view name);
    [[nodiscard]] static ClipList GetAllAnimation(std::string_view path);
    [[nodiscard]] static bool HasAnimation(std::string_view path);
    void InternalLoadTemplateSync(const std::string& path, const std::string& name, bool useAdditiveShader);
    Stage::Routine InternalLoadTemplateAsync(std::string path, std::string name, bool useAdditiveShader);
    void InternalLoadAllAnimationsSync(const Bundle& bundle);
    void InternalLoadAllAnimationsSync(const std::string& path);
    Stage::Routine InternalLoadAllAnimationsAsync(Bundle bundle);
    Stage::Routine InternalLoadAllAnimationsByPathAsync(std::string path);
    // Only the root's renderer takes the role shader.
    void ProcessTemplateResult(Stage::SceneObject& templateRoot, const std::string& name, bool useAdditiveShader);
    // Unloads the bundles and empties the bundle, template and clip caches; clip lengths stay.
    void CollectGarbages();

    static BundleCache& Bundles();
    static AssetCache<Stage::AssetPtr<Stage::Prefab>>& TemplateCache();
    static AssetCache<ClipList>& Animations();

    void Awake() override;
    void OnDestroy() override;

private:
    Stage::Routine InternalLoadModelAsync(std::string resName, float modelScale, ModelCallback onDone);
    void LoadModel(const std::string* resName, float modelScale, ModelCallback onDone);
    // Clip player, scale, collider and attached effects of a new instance.
    void Dress(Stage::SceneObject& instance, const std::string& path, const std::string& name, float modelScale);
    static void StoreClips(const std::string& bundleName, std::vector<Stage::AssetPtr<Stage::AnimationClip>> clips);

    static inline MonsterRenderer* s_Instance = nullptr;

    Stage::AssetPtr<Stage::Material> m_Material;
    Stage::AssetPtr<Stage::Material> m_AddativeMaterial;
};

} // namespace Brannock::Game::Renderers
