#pragma once

#include "stage/Fwd.h"
#include "stage/asset/Prefab.h"
#include "stage/core/Ref.h"
#include "stage/render/Material.h"
#include "stage/routine/Routine.h"
#include "stage/scene/Component.h"

#include <functional>
#include <map>
#include <string>
#include <string_view>

namespace Brannock::Game::Renderers
{

// Turns effect names into live effect objects from the effect bundles the configuration load keeps
// open ("SkillFx", "ObjectFx", "MonsterFx", "Fx"), makes the blob shadows of world objects, and
// re-shades every effect template once onto the client's effect shaders. Templates are cached under
// "{bundle}_{resource}" for the run; a template the bundle lacks is cached as missing. Each request
// gets a new container object named after the effect, which the caller owns. A start-scene singleton.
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

    static inline FXRenderer* s_Instance = nullptr;

    // Null value: cached as missing.
    std::map<std::string, Stage::AssetPtr<Stage::Prefab>, std::less<>> m_Templates;
    Stage::AssetPtr<Stage::Material> m_TransparentMaterial;
    Stage::AssetPtr<Stage::Material> m_AdditiveMaterial;
    Stage::AssetPtr<Stage::Material> m_MeshFxMaterial;
    Stage::AssetPtr<Stage::Prefab> m_ShadowTemplate;
    Stage::Ref<Stage::SceneObject> m_TemporaryTemplateRoot;
    int m_TemplateReads = 0;
};

} // namespace Brannock::Game::Renderers
