#pragma once

#include "data/creatures/CreatureTemplates.h"
#include "foundation/bundles/AssetBundleUtils.h"
#include "render/loading/AssetLoadCache.h"
#include "stage/asset/Prefab.h"
#include "stage/render/Material.h"
#include "stage/routine/Routine.h"
#include "stage/scene/Component.h"

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

namespace Brannock::Game::Renderers
{

// Holds the gather-point templates and builds their models from the bundles "GrowPoints/{ResName}.native3d",
// each holding the template named like its ResName. A model is an instance scaled by its model parameters,
// with a box collider fitted to the template's last renderer that has a mesh and the effects its model
// lists. Loaded at once or by routines on this component (GameSetting::UseAsyncLoad); the bundle and
// template caches go at every map change, the templates stay. A start-scene singleton.
class GrowPointRenderer : public Stage::Component
{
public:
    using Bundle = Engine::Utilities::AssetBundlePtr;
    using ModelCallback = std::function<void(Stage::SceneObject*)>;

    static constexpr std::string_view MaterialPath = "Components/Objects/Materials/Object";
    static constexpr std::string_view AddativeMaterialPath = "Components/Objects/Materials/Object Addative";

    [[nodiscard]] static GrowPointRenderer* Instance() { return s_Instance; }

    // ---- Templates ----
    // "GrowPoints" of the Config bundle, not emptied first.
    static void ReadData(const Bundle& config);
    [[nodiscard]] static const Engine::Templates::GrowPointTemplates& Templates();
    // The template's Name; empty for an id without a template.
    [[nodiscard]] static std::string GetName(std::int32_t id);

    // ---- Models ----
    // Synchronous form: onDone gets the model or null; routine form: no call when there is no model.
    void Load(std::int32_t id, ModelCallback onDone);
    Stage::SceneObject* InternalLoadBodySync(std::int32_t id);
    Stage::Routine InternalLoadBodyAsync(std::int32_t id, ModelCallback onDone);
    // "GrowPoints/" + resName + ".native3d".
    [[nodiscard]] static std::string BundlePath(std::string_view resName);

    // ---- Asset layer ----
    [[nodiscard]] static Stage::SceneObject* GetTemplate(std::string_view path, std::string_view name);
    [[nodiscard]] static bool HasTemplate(std::string_view path, std::string_view name);
    void InternalLoadTemplateSync(const std::string& path, const std::string& name, bool useAdditiveShader);
    Stage::Routine InternalLoadTemplateAsync(std::string path, std::string name, bool useAdditiveShader);
    // The template's renderers take the object shader, in hierarchy order, up to the first without a
    // material.
    void ProcessTemplateResult(Stage::SceneObject& templateRoot, const std::string& name, bool useAdditiveShader);
    // Unloads the bundles and empties the bundle and template caches; the templates and requests stay.
    void CollectGarbages();

    static BundleCache& Bundles();
    static AssetCache<Stage::AssetPtr<Stage::Prefab>>& TemplateCache();

    void Awake() override;
    void OnDestroy() override;

private:
    // Scale, collider and attached effects of a new instance of the template.
    static void Dress(Stage::SceneObject& instance, const Stage::SceneObject& templateRoot, const std::string& name);

    static inline GrowPointRenderer* s_Instance = nullptr;

    Stage::AssetPtr<Stage::Material> m_Material;
    Stage::AssetPtr<Stage::Material> m_AddativeMaterial;
};

} // namespace Brannock::Game::Renderers
