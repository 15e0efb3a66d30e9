#pragma once

#include "data/maps/MapData.h"
#include "data/maps/SceneData.h"
#include "foundation/bundles/BundleLog.h"
#include "stage/anim/ClipPlayer.h"
#include "stage/core/Ref.h"
#include "stage/math/Color.h"
#include "stage/math/Vector3.h"
#include "stage/render/Material.h"
#include "stage/scene/Component.h"
#include "stage/scene/SceneObject.h"

#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace Brannock::Game::Renderers
{

enum class LoginMapType : std::int32_t
{
    Login = 0,
    SelectRole = 1,
    CreateRole = 2,
};

// Holds the map and login-scenery templates and builds a map's visible scene from its bundles: the
// scenery of the kept "MapObjects" bundle, map effects, height planes, waters and the terrain with its
// collider. Answers the planes' heights, lists the animated scenery for the scene's background work,
// draws the auto-fight ring and runs every renderer's per-map release. A start-scene singleton.
class MapRenderer : public Stage::Component
{
public:
    using Bundle = Engine::Utilities::AssetBundlePtr;

    static constexpr std::string_view ObjectMaterialPath = "Components/Objects/Materials/Static Object";
    static constexpr std::string_view WaterPath = "Components/Water/Water";
    static constexpr std::string_view RingShaderName = "Brannock/FX/Chaining Line Fx Shader";
    static constexpr std::string_view MapObjectsBundle = "MapObjects";
    static constexpr std::int32_t NoPlaneHeight = -9990;

    struct SceneObjectTemplate
    {
        Stage::Ref<Stage::SceneObject> Template;
        bool HasAnimation = false;
    };
    struct SceneAnimatedObject
    {
        Stage::Ref<Stage::SceneObject> Object;
        Stage::Ref<Stage::ClipPlayer> Animation;
    };
    // What the world above lends the builder: the current scene's ground height (the ring), the game
    // camera's placement and the sky's colours (the login scenery). An unset hook does nothing; without
    // a ground height the ring lies at its own height.
    struct WorldHooks
    {
        std::function<float(Stage::Vector3)> GroundHeight;
        std::function<void(Stage::Vector3 position, Stage::Vector3 rotation)> PlaceCamera;
        std::function<void(Stage::Color day, Stage::Color night)> SetSkyColors;
    };

    [[nodiscard]] static MapRenderer* Instance() { return s_Instance; }

    // ---- Templates ----
    // "Maps" (emptied first) and "LoginMaps" of the Config bundle.
    static void ReadData(const Bundle& config);
    [[nodiscard]] static const Engine::Templates::MapData* GetMap(std::int32_t mapID);
    [[nodiscard]] static std::string GetMapName(std::int32_t mapID);
    [[nodiscard]] static std::string GetResName(std::int32_t mapID);
    [[nodiscard]] static std::string GetMapMusic(std::int32_t mapID);
    [[nodiscard]] static std::string GetLoginMapMusic();
    [[nodiscard]] static const Engine::Templates::LoginMapData& LoginMaps();
    static void SetWorldHooks(WorldHooks hooks);

    // ---- Building ----
    // The built map's root, or null for an id without a template (or a bundle that cannot be read).
    // `terrain` gets the terrain object, or null. The data bundle is unloaded with its assets on every
    // path, also when the caller passed it in.
    Stage::SceneObject* Load(std::int32_t mapID, Bundle mapDataAssetBundle, Stage::SceneObject*& terrain);
    Stage::SceneObject* LoadMap(const std::string& resName, Bundle mapDataAssetBundle, Stage::SceneObject*& terrain);
    // The login scenery of that kind, placed with the camera and the sky's colours; null for another value.
    Stage::SceneObject* LoadLoginMap(LoginMapType type, Stage::SceneObject*& terrain);

    // The height of the first plane whose rectangle holds the point (bounds included), else -9990.
    [[nodiscard]] std::int32_t GetMinHeight(std::int32_t posX, std::int32_t posY) const;
    [[nodiscard]] const std::vector<SceneAnimatedObject>& SceneAnimatedObjects() const { return m_Animated; }
    [[nodiscard]] const std::vector<Engine::Templates::PlaneData>& Planes() const { return m_Planes; }

    // Replaces the auto-fight ring: n outer and n inner vertices on the ground, 6n indices.
    void DrawCicleAutoFight(int numberOfVertices, int outerRadius, int innerRadius, float x, float y, float z);
    void RemoveAutoFightMark();
    [[nodiscard]] Stage::SceneObject* AutoCircle() const { return m_AutoCircle.Get(); }

    // The per-map release of this builder and of every renderer's caches.
    void CollectGarbages();

    // A scenery template (cached for the build); null, logging "Missing object: {0}", when the kept
    // "MapObjects" bundle lacks it.
    Stage::SceneObject* GetTemplate(const std::string& name, bool& hasAnimation);
    // An inactive copy of a template of the kept "MapObjects" bundle, or null.
    static Stage::SceneObject* LoadPart(const std::string& templateName);

    void Awake() override;
    void OnDestroy() override;

private:
    void BuildScene(Stage::SceneObject& root, const Bundle& bundle, const std::string& resName);
    template <class Record> void PlaceScenery(Stage::SceneObject& group, const std::vector<Record>& records);
    void PlaceFxs(Stage::SceneObject& group, const std::vector<Engine::Templates::FxData>& records);
    void BuildWaters(Stage::SceneObject& root, const Engine::Templates::WaterData& waters);
    Stage::SceneObject* BuildTerrain(Stage::SceneObject& root, const std::string& resName);
    void DestroyTemplates();

    static inline MapRenderer* s_Instance = nullptr;

    Stage::AssetPtr<Stage::Material> m_ObjectMaterial;
    std::map<std::string, SceneObjectTemplate, std::less<>> m_ObjectTemplates;
    std::vector<Engine::Templates::PlaneData> m_Planes;
    std::vector<SceneAnimatedObject> m_Animated;
    Stage::Ref<Stage::SceneObject> m_AutoCircle;
};

} // namespace Brannock::Game::Renderers
