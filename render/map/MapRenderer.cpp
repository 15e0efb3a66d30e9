/*
 * Builds a map's object tree from parsed templates and asset bundles, and answers questions about
 * the maps. ReadData must fill the template store first; Load then looks a map up and passes to
 * LoadMap, which runs BuildScene for scenery, effects, planes and waters, and BuildTerrain for the
 * ground. Scenery is copied from inactive templates that live only as long as the build. The
 * planes and the list of animated parts outlive it, until CollectGarbages clears them between
 * maps.
 */
#include "render/map/MapRenderer.h"

#include "data/cache/ResourcesManager.h"
#include "data/session/Global.h"
#include "data/sound/SoundManager.h"
#include "data/templates/TemplateException.h"
#include "data/templates/TemplateReader.h"
#include "foundation/bundles/AssetBundleUtils.h"
#include "foundation/runtime/BKDebug.h"
#include "foundation/runtime/ClientState.h"
#include "render/FXRenderer.h"
#include "render/MapTextRenderer.h"
#include "render/NativeHelper.h"
#include "render/creatures/GrowPointRenderer.h"
#include "render/creatures/MonsterRenderer.h"
#include "render/roles/RoleRenderer.h"
#include "stage/asset/BuiltinResources.h"
#include "stage/asset/Prefab.h"
#include "stage/bundle/Bundle.h"
#include "stage/physics/MeshCollider.h"
#include "stage/render/MaterialPropertyBlock.h"
#include "stage/render/Mesh.h"
#include "stage/render/MeshFilter.h"
#include "stage/render/MeshRenderer.h"
#include "stage/render/Shader.h"
#include "stage/render/SkinnedMeshRenderer.h"
#include "stage/render/StaticBatching.h"
#include "stage/render/Texture.h"
#include "stage/scene/Instantiate.h"
#include "stage/scene/Scene.h"
#include "stage/scene/Transform.h"

#include <fmt/format.h>
#include <pugixml.hpp>

#include <algorithm>
#include <cmath>
#include <numbers>

namespace Brannock::Game::Renderers
{
namespace
{

using Engine::Templates::DynamicObjectData;
using Engine::Templates::FxData;
using Engine::Templates::LoginMapData;
using Engine::Templates::MapData;
using Engine::Templates::PlaneData;
using Engine::Templates::StaticObjectData;
using Engine::Templates::WaterData;
using Engine::Utilities::AssetBundleUtils;
using Engine::Utilities::BKDebug;
using Engine::Utilities::TemplateReader;

// Lives in the client state and not in the component, so the static lookups work without a
// MapRenderer instance.
struct MapTemplateStore
{
    std::map<std::int32_t, MapData> Maps;
    LoginMapData LoginMaps;
    MapRenderer::WorldHooks Hooks;
};

MapTemplateStore& Templates()
{
    return Engine::Utilities::ClientState::Store<MapTemplateStore>();
}

// The file name of a path without directory and extension.
std::string FileNameWithoutExtension(std::string_view path)
{
    const std::size_t slash = path.find_last_of("/\\");
    std::string_view name = slash == std::string_view::npos ? path : path.substr(slash + 1);
    // Only the last dot counts: "Trees/Oak.01.prefab" gives "Oak.01". A name without a dot is
    // returned whole.
    if (const std::size_t dot = name.rfind('.'); dot != std::string_view::npos)
    {
        name = name.substr(0, dot);
    }
    return std::string(name);
}

Stage::SceneObject& CreateGroup(Stage::SceneObject& root, std::string name)
{
    Stage::SceneObject& group = Stage::Scene::CreateObject(std::move(name));
    Stage::Transform& transform = group.GetTransform();
    // The group gets a neutral transform, so the records' local positions count from the map root.
    transform.SetParent(&root.GetTransform(), false);
    transform.SetLocalPosition(Stage::Vector3::Zero());
    transform.SetLocalRotation(Stage::Quaternion::Identity());
    transform.SetLocalScale({1.0f, 1.0f, 1.0f});
    return group;
}

// Local position and rotation of a record, then the half turn about the world X axis every map part takes.
void Place(Stage::Transform& transform, Stage::Vector3 position, Stage::Vector3 rotation)
{
    // The half turn must come last, since setting the local rotation after it would overwrite it.
    transform.SetLocalPosition(position);
    transform.SetLocalRotation(Stage::Quaternion::Euler(rotation));
    transform.Rotate({1.0f, 0.0f, 0.0f}, -180.0f, Stage::Space::World);
}

template <class Record> std::vector<Record> ReadAll(const pugi::xml_node& root, const char* name)
{
    std::vector<Record> records;
    // Takes direct children only, in document order. An exception from Parse is not handled here;
    // during a build it travels up to LoadMap.
    for (const pugi::xml_node& child : root.children(name))
    {
        records.push_back(Record{Record::Parse(child)});
    }
    return records;
}

// Mesh colliders on the parts of a reachable scenery object: the named ones, or every part with a mesh.
void AddColliders(Stage::SceneObject& instance, const std::vector<std::string>& parts)
{
    for (Stage::Renderer* renderer : instance.GetComponentsInChildren<Stage::Renderer>(true))
    {
        Stage::SceneObject& part = renderer->GetSceneObject();
        // An empty list means no filter. Otherwise the part's name must match an entry exactly.
        if (!parts.empty() && std::find(parts.begin(), parts.end(), part.Name()) == parts.end())
        {
            continue;
        }
        Stage::AssetPtr<Stage::Mesh> mesh;
        // A mesh filter is preferred over a skinned renderer; a part with neither has no shape to
        // collide with and is passed over.
        if (const auto* filter = part.GetComponent<Stage::MeshFilter>())
        {
            mesh = filter->SharedMesh();
        }
        else if (const auto* skinned = part.GetComponent<Stage::SkinnedMeshRenderer>())
        {
            mesh = skinned->SharedMesh();
        }
        else
        {
            continue;
        }
        // Keeps a collider the part already has, and avoids a second one when two renderers sit on
        // the same object.
        if (part.GetComponent<Stage::MeshCollider>() == nullptr)
        {
            part.AddComponent<Stage::MeshCollider>().SetSharedMesh(mesh);
        }
    }
}

} // namespace

// ---- Templates ----

void MapRenderer::ReadData(const Bundle& config)
{
    MapTemplateStore& store = Templates();
    const Engine::Utilities::XmlDocumentPtr maps = TemplateReader::ReadDocument(config, "Maps");
    // Clearing the maps ends the life of every pointer GetMap has handed out, so callers must not
    // keep one across a reload.
    store.Maps.clear();
    for (const pugi::xml_node& element : maps->document_element().children("Map"))
    {
        MapData map = MapData::Parse(element);
        // The key is read before the assignment empties the record, because std::move by itself
        // moves nothing. With a duplicate ID, the later element wins.
        store.Maps[map.ID] = std::move(map);
    }
    const Engine::Utilities::XmlDocumentPtr login = TemplateReader::ReadDocument(config, "LoginMaps");
    store.LoginMaps = LoginMapData::Parse(login->document_element());
}

const MapData* MapRenderer::GetMap(std::int32_t mapID)
{
    const auto& maps = Templates().Maps;
    const auto found = maps.find(mapID);
    return found == maps.end() ? nullptr : &found->second;
}

std::string MapRenderer::GetMapName(std::int32_t mapID)
{
    const MapData* map = GetMap(mapID);
    // An unknown map still gets a displayable name, while GetResName and GetMapMusic answer the
    // same miss with an empty string.
    return map != nullptr ? map->Name : std::string("Bản đồ không xác định");
}

std::string MapRenderer::GetResName(std::int32_t mapID)
{
    const MapData* map = GetMap(mapID);
    return map != nullptr ? map->ResName : std::string();
}

std::string MapRenderer::GetMapMusic(std::int32_t mapID)
{
    const MapData* map = GetMap(mapID);
    return map != nullptr ? map->Music : std::string();
}

std::string MapRenderer::GetLoginMapMusic()
{
    return Templates().LoginMaps.Music;
}

const LoginMapData& MapRenderer::LoginMaps()
{
    return Templates().LoginMaps;
}

void MapRenderer::SetWorldHooks(WorldHooks hooks)
{
    // Replaces all hooks together. Any of them may be left empty, as each is tested before it is
    // called.
    Templates().Hooks = std::move(hooks);
}

// ---- Life cycle ----

void MapRenderer::Awake()
{
    s_Instance = this;
    m_ObjectMaterial = Stage::BuiltinResources::Load<Stage::Material>(ObjectMaterialPath);
}

void MapRenderer::OnDestroy()
{
    DestroyTemplates();
    RemoveAutoFightMark();
    // Another instance may have registered itself in its own Awake since; only the current one may
    // clear the pointer.
    if (s_Instance == this)
    {
        s_Instance = nullptr;
    }
}

// ---- Building ----

Stage::SceneObject* MapRenderer::Load(std::int32_t mapID, Bundle mapDataAssetBundle, Stage::SceneObject*& terrain)
{
    terrain = nullptr;
    const MapData* map = GetMap(mapID);
    if (map == nullptr)
    {
        // Load takes charge of the bundle it is given. For an unknown map LoadMap is never
        // reached, so it has to be unloaded here.
        if (mapDataAssetBundle != nullptr)
        {
            mapDataAssetBundle->Unload(true);
        }
        return nullptr;
    }
    return LoadMap(map->ResName, std::move(mapDataAssetBundle), terrain);
}

Stage::SceneObject* MapRenderer::LoadMap(const std::string& resName, Bundle bundle, Stage::SceneObject*& terrain)
{
    terrain = nullptr;
    // The caller may hand in a bundle loaded earlier; with null it is read here, for "Forest" from
    // "Maps/Forest/Data.native3d".
    if (bundle == nullptr)
    {
        bundle = AssetBundleUtils::LoadWithCrypto(fmt::format("Maps/{0}/Data.native3d", resName));
    }
    if (bundle == nullptr)
    {
        return nullptr;
    }
    // Created only once the bundle is there, so a null result leaves no empty object in the scene.
    Stage::SceneObject& root = Stage::Scene::CreateObject(resName);
    try
    {
        BuildScene(root, bundle, resName);
        terrain = BuildTerrain(root, resName);
    }
    catch (const std::exception& exception)
    {
        // A malformed element stops the build; what was built so far stays under the root.
        BKDebug::LogError(fmt::format("Load map {0} failed: {1}", resName, exception.what()));
        // The exception may have come before BuildScene reached its own cleanup, which would leave
        // the inactive templates in the scene.
        DestroyTemplates();
    }
    // Reached after success and after a caught failure alike, so the data bundle is released
    // either way.
    bundle->Unload(true);
    return &root;
}

void MapRenderer::BuildScene(Stage::SceneObject& root, const Bundle& bundle, const std::string& resName)
{
    const Engine::Utilities::XmlDocumentPtr document = AssetBundleUtils::ReadXML(bundle, "Scene");
    const pugi::xml_node scene = document != nullptr ? document->document_element() : pugi::xml_node();
    if (!scene)
    {
        BKDebug::LogError(fmt::format("Map {0} has no Scene document; its scenery is skipped", resName));
        // The planes belong to the map loaded before; leaving them would let GetMinHeight answer
        // with that map's heights.
        m_Planes.clear();
        return;
    }
    const auto statics = ReadAll<StaticObjectData>(scene, "StaticObject");
    PlaceScenery(CreateGroup(root, "Static Objects"), statics);
    const auto dynamics = ReadAll<DynamicObjectData>(scene, "DynamicObject");
    PlaceScenery(CreateGroup(root, "Dynamic Objects"), dynamics);
    // Static and dynamic objects share the template cache, so it is emptied only after both have
    // been placed.
    DestroyTemplates();

    std::vector<FxData> fxs = ReadAll<FxData>(scene, "Particle");
    std::vector<FxData> effects = ReadAll<FxData>(scene, "Effect");
    // Both element names hold the same kind of record and end up in one group, particles before
    // effects.
    fxs.insert(fxs.end(), effects.begin(), effects.end());
    PlaceFxs(CreateGroup(root, "FXs"), fxs);

    m_Planes.clear();
    // Read ahead of the waters because a map without a Waters element returns early below and
    // still needs its planes.
    m_Planes = ReadAll<PlaneData>(scene, "Plane");

    const pugi::xml_node waters = scene.child("Waters");
    if (!waters)
    {
        BKDebug::LogError(fmt::format("Map {0} has no Waters element; its waters are skipped", resName));
        return;
    }
    BuildWaters(root, WaterData::Parse(waters));
}

template <class Record> void MapRenderer::PlaceScenery(Stage::SceneObject& group, const std::vector<Record>& records)
{
    for (const Record& record : records)
    {
        bool hasAnimation = false;
        Stage::SceneObject* sceneTemplate = GetTemplate(record.Name, hasAnimation);
        // GetTemplate has already logged the missing object; the other records are still placed.
        if (sceneTemplate == nullptr)
        {
            continue;
        }
        Stage::SceneObject& instance = Stage::Instantiate(*sceneTemplate);
        // The template is kept inactive, so its copy has to be switched on.
        instance.SetActive(true);
        Stage::Transform& transform = instance.GetTransform();
        Place(transform, record.Position, record.Rotation);
        // The negative Y scale works together with the half turn in Place. For an unrotated part
        // of scale 1, the point (1, 2, 3) becomes (1, -2, 3) by scaling and (1, 2, -3) by turning:
        // upright again, but mirrored along Z.
        transform.SetLocalScale({record.Scale.x, -record.Scale.y, record.Scale.z});
        if (record.Reachable)
        {
            AddColliders(instance, record.ReachableParts);
        }
        instance.SetStatic(true);
        transform.SetParent(&group.GetTransform(), false);
        if (hasAnimation)
        {
            // Holds refs and does not own the instances; the list grows over the static and the
            // dynamic pass and is emptied by CollectGarbages.
            m_Animated.push_back(
                {Stage::Ref<Stage::SceneObject>(&instance),
                 Stage::Ref<Stage::ClipPlayer>(instance.GetComponentInChildren<Stage::ClipPlayer>(true))});
        }
    }
    // Takes the whole group, so it waits until the last instance has been marked static and
    // parented.
    Stage::StaticBatching::Combine(group);
}

void MapRenderer::PlaceFxs(Stage::SceneObject& group, const std::vector<FxData>& records)
{
    FXRenderer* fx = FXRenderer::Instance();
    for (const FxData& record : records)
    {
        // Without an FXRenderer every record is skipped, and the map is built with an empty
        // effects group.
        Stage::SceneObject* effect = fx != nullptr ? fx->LoadMapFx(record.Name) : nullptr;
        if (effect == nullptr)
        {
            continue;
        }
        Stage::Transform& transform = effect->GetTransform();
        transform.SetParent(&group.GetTransform(), false);
        Place(transform, record.Position, record.Rotation);
        NativeHelper::SetFxScale(*effect, record.Scale);
    }
}

void MapRenderer::BuildWaters(Stage::SceneObject& root, const WaterData& waters)
{
    Stage::SceneObject& group = CreateGroup(root, "Waters");
    const auto prefab = Stage::BuiltinResources::Load<Stage::Prefab>(WaterPath);
    const Stage::SceneObject* waterTemplate = prefab != nullptr ? prefab->Root() : nullptr;
    // A missing prefab leaves the "Waters" group empty and the rest of the map untouched.
    if (waterTemplate == nullptr)
    {
        return;
    }
    for (const WaterData::LocationData& location : waters.Locations)
    {
        Stage::SceneObject& water = Stage::Instantiate(*waterTemplate);
        Stage::Transform& transform = water.GetTransform();
        transform.SetLocalPosition(location.Position);
        // A location of width 12 and height 5 gets the scale (120, 50, 1).
        transform.SetLocalScale(
            {static_cast<float>(location.Width * 10), static_cast<float>(location.Height * 10), 1.0f});
        if (auto* renderer = water.GetComponent<Stage::Renderer>())
        {
            Stage::MaterialPropertyBlock block;
            // Starts from the values the renderer already carries, so that writing the block back
            // changes only the four set here.
            renderer->GetPropertyBlock(block);
            block.SetColor("_WaveColor", location.FoamColor);
            block.SetColor("_WaterColor", location.Color);
            // The record's flag says "not affected", the shader property says "affected", so the
            // value is inverted: true gives 0.
            block.SetFloat("_WaveAffectedByLight", location.FoamColorNoAffectedByLight ? 0.0f : 1.0f);
            block.SetFloat("_WaveColorMultiple", location.FoamColorMultiple);
            renderer->SetPropertyBlock(block);
        }
        water.SetStatic(true);
        transform.SetParent(&group.GetTransform(), false);
    }
    Stage::StaticBatching::Combine(group);
}

Stage::SceneObject* MapRenderer::BuildTerrain(Stage::SceneObject& root, const std::string& resName)
{
    const Bundle bundle = AssetBundleUtils::LoadWithCrypto(fmt::format("Maps/{0}/Terrain.native3d", resName));
    if (bundle == nullptr)
    {
        BKDebug::LogError(fmt::format("Map {0} has no terrain bundle; its terrain is skipped", resName));
        return nullptr;
    }
    const auto mesh = AssetBundleUtils::ReadAsset<Stage::Mesh>(bundle, "Mesh");
    const auto layers = AssetBundleUtils::ReadAsset<Stage::Texture>(bundle, "Layers");
    // Passes false, unlike the other unloads here: the terrain goes on using the mesh and the
    // texture just read. It must also stay after both reads.
    bundle->Unload(false);
    if (mesh == nullptr)
    {
        BKDebug::LogError(fmt::format("Map {0} has no terrain mesh; its terrain is skipped", resName));
        return nullptr;
    }
    Stage::SceneObject& terrain = Stage::Scene::CreateObject("Terrain");
    terrain.GetTransform().SetParent(&root.GetTransform(), false);
    terrain.SetLayer(Engine::Logic::Global::TerrainObjectsLayer());
    terrain.AddComponent<Stage::MeshFilter>().SetSharedMesh(mesh);
    auto& renderer = terrain.AddComponent<Stage::MeshRenderer>();
    if (m_ObjectMaterial != nullptr)
    {
        renderer.SetSharedMaterial(m_ObjectMaterial);
        // The texture is set on the shared material itself, so each terrain built replaces the one
        // before. The scenery takes only the shader from this material and is not affected.
        m_ObjectMaterial->SetMainTexture(layers);
    }
    Stage::MaterialPropertyBlock block;
    // Set on this renderer alone, which leaves the shared material's own value as it is.
    block.SetFloat("_UseUVScaling", 0.0f);
    renderer.SetPropertyBlock(block);
    terrain.AddComponent<Stage::MeshCollider>().SetSharedMesh(mesh);
    return &terrain;
}

Stage::SceneObject* MapRenderer::LoadLoginMap(LoginMapType type, Stage::SceneObject*& terrain)
{
    terrain = nullptr;
    const LoginMapData& login = LoginMaps();
    const LoginMapData::MapData* entry = nullptr;
    switch (type)
    {
    case LoginMapType::Login:
        entry = &login.LoginMap;
        break;
    case LoginMapType::SelectRole:
        entry = &login.SelectRoleMap;
        break;
    case LoginMapType::CreateRole:
        entry = &login.CreateRoleMap;
        break;
    }
    // Reached with null only for a value outside the three enumerators.
    if (entry == nullptr)
    {
        return nullptr;
    }
    // Works on a copy, so the steps after the load do not depend on a reference into the template
    // store.
    const LoginMapData::MapData place = *entry;
    Stage::SceneObject* root = LoadMap(place.ResName, nullptr, terrain);
    if (root == nullptr)
    {
        return nullptr;
    }
    // The root is moved only after the build. Effects are already under it when Place turns them
    // about the world X axis, so an earlier rotation of the root would alter their result.
    root->GetTransform().SetLocalPosition(place.Position);
    root->GetTransform().SetLocalRotation(Stage::Quaternion::Euler(place.Rotation));
    const WorldHooks& hooks = Templates().Hooks;
    if (hooks.PlaceCamera)
    {
        hooks.PlaceCamera(place.CameraPosition, place.CameraRotation);
    }
    if (hooks.SetSkyColors)
    {
        hooks.SetSkyColors(place.DayColor, place.NightColor);
    }
    return root;
}

// ---- Queries ----

std::int32_t MapRenderer::GetMinHeight(std::int32_t posX, std::int32_t posY) const
{
    for (const PlaneData& plane : m_Planes)
    {
        // Both edges count as inside: PosX 100 with Horizontal 50 covers 100 to 150. Where planes
        // overlap or touch, the first in document order gives the height.
        if (posX >= plane.PosX && posX <= plane.PosX + plane.Horizontal && posY >= plane.PosY &&
            posY <= plane.PosY + plane.Vertical)
        {
            return plane.Height;
        }
    }
    return NoPlaneHeight;
}

// ---- Scenery templates ----

Stage::SceneObject* MapRenderer::LoadPart(const std::string& templateName)
{
    // Only asks the cache and never loads the bundle, so it must have been cached before a map is
    // built.
    const Bundle objects = AssetBundleUtils::GetFromCache(std::string(MapObjectsBundle));
    if (objects == nullptr)
    {
        return nullptr;
    }
    const auto prefab = AssetBundleUtils::ReadAsset<Stage::Prefab>(objects, FileNameWithoutExtension(templateName));
    if (prefab == nullptr || prefab->Root() == nullptr)
    {
        return nullptr;
    }
    Stage::SceneObject& copy = Stage::Instantiate(*prefab->Root());
    // This copy serves as a model for others and must not show up in the scene itself.
    copy.SetActive(false);
    return &copy;
}

Stage::SceneObject* MapRenderer::GetTemplate(const std::string& name, bool& hasAnimation)
{
    hasAnimation = false;
    if (const auto found = m_ObjectTemplates.find(name); found != m_ObjectTemplates.end())
    {
        // The entry can outlive its object. In that case the code below loads the part again and
        // overwrites the entry.
        if (Stage::SceneObject* cached = found->second.Template.Get())
        {
            hasAnimation = found->second.HasAnimation;
            return cached;
        }
    }
    Stage::SceneObject* copy = LoadPart(name);
    if (copy == nullptr)
    {
        // A failure is not remembered, so every record with this name tries again and logs again.
        BKDebug::LogError(fmt::format("Missing object: {0}", name));
        return nullptr;
    }
    SceneObjectTemplate& entry = m_ObjectTemplates[name];
    entry = {Stage::Ref<Stage::SceneObject>(copy), false};
    const Stage::AssetPtr<Stage::Shader> shader = m_ObjectMaterial != nullptr ? m_ObjectMaterial->Shader() : nullptr;
    for (Stage::Renderer* renderer : copy->GetComponentsInChildren<Stage::Renderer>(true))
    {
        if (const auto& material = renderer->SharedMaterial())
        {
            // The shader is changed on a private copy, because the original material belongs to
            // the loaded prefab and may be shared.
            auto own = Stage::Material::CopyOf(*material);
            own->SetShader(shader);
            renderer->SetSharedMaterial(own);
        }
        if (auto* skinned = renderer->GetSceneObject().GetComponent<Stage::SkinnedMeshRenderer>())
        {
            skinned->SetQuality(Stage::SkinQuality::Bone1);
        }
    }
    if (copy->GetComponentInChildren<Stage::ClipPlayer>(true) != nullptr)
    {
        // Stored in the entry as well, so that later cache hits report the same answer without
        // searching the object again.
        entry.HasAnimation = true;
        hasAnimation = true;
    }
    return copy;
}

void MapRenderer::DestroyTemplates()
{
    // Placed instances are separate copies and stay. The map is cleared afterwards, which makes
    // repeated calls harmless.
    for (auto& [name, entry] : m_ObjectTemplates)
    {
        if (Stage::SceneObject* copy = entry.Template.Get())
        {
            Stage::Destroy(*copy);
        }
    }
    m_ObjectTemplates.clear();
}

// ---- Auto-fight ring ----

void MapRenderer::DrawCicleAutoFight(int numberOfVertices, int outerRadius, int innerRadius, float x, float y, float z)
{
    // Only one ring exists at a time; drawing a new one replaces the old.
    RemoveAutoFightMark();
    // A negative count is treated as 0. Both loops are then skipped, which also avoids dividing by
    // n.
    const int n = std::max(numberOfVertices, 0);
    Stage::SceneObject& ring = Stage::Scene::CreateObject("Auto Circle");
    ring.SetLayer(Engine::Logic::Global::MapFxLayer());
    ring.GetTransform().SetLocalPosition({x, y, z});
    ring.SetStatic(true);
    auto& filter = ring.AddComponent<Stage::MeshFilter>();
    auto& renderer = ring.AddComponent<Stage::MeshRenderer>();
    m_AutoCircle = Stage::Ref<Stage::SceneObject>(&ring);

    const auto& groundHeight = Templates().Hooks.GroundHeight;
    // The first n entries are the outer circle and the next n the inner one, so point i and point
    // n + i lie on the same ray.
    std::vector<Stage::Vector3> vertices(static_cast<std::size_t>(2 * n));
    for (int i = 0; i < n; ++i)
    {
        const double angle = static_cast<double>(i) * 2.0 * std::numbers::pi / static_cast<double>(n);
        const auto c = static_cast<float>(std::cos(angle));
        const auto s = static_cast<float>(std::sin(angle));
        // The height query needs a point on the map, so the centre's x and z are added. The
        // vertices leave them out, because the ring object already stands there.
        const Stage::Vector3 outerPoint{x + c * static_cast<float>(outerRadius), y,
                                        z + s * static_cast<float>(outerRadius)};
        // Asked once per ray; the inner point takes the height found at the outer one. Without a
        // hook, y is used.
        const float h = groundHeight ? groundHeight(outerPoint) : y;
        vertices[static_cast<std::size_t>(i)] = {c * static_cast<float>(outerRadius), h,
                                                 s * static_cast<float>(outerRadius)};
        vertices[static_cast<std::size_t>(n + i)] = {c * static_cast<float>(innerRadius), h,
                                                     s * static_cast<float>(innerRadius)};
    }
    std::vector<int> triangles;
    triangles.reserve(static_cast<std::size_t>(6 * n));
    for (int i = 0; i < n; ++i)
    {
        // The last segment joins back to the first. With n = 4 and i = 3, next is 0 and the two
        // triangles are (3, 0, 7) and (0, 4, 7).
        const int next = i + 1 < n ? i + 1 : 0;
        triangles.insert(triangles.end(), {i, next, n + i, next, n + next, n + i});
    }
    auto mesh = std::make_shared<Stage::Mesh>();
    mesh->SetVertices(std::move(vertices));
    mesh->SetTriangles(std::move(triangles));
    // Normals are derived from the triangles, so this has to follow both setters.
    mesh->RecalculateNormals();
    filter.SetSharedMesh(mesh);

    auto material = Stage::Material::Create(Stage::Shader::Find(RingShaderName));
    // The ring's colour is (255, 47, 0, 255) in 0-255 channels; the material takes 0-1.
    material->SetColor("_BlendColor", Stage::Color(255.0f / 255.0f, 47.0f / 255.0f, 0.0f, 255.0f / 255.0f));
    renderer.SetSharedMaterial(material);
}

void MapRenderer::RemoveAutoFightMark()
{
    // Does nothing without a ring, so drawing, map release and OnDestroy can all call it freely.
    if (Stage::SceneObject* ring = m_AutoCircle.Get())
    {
        Stage::Destroy(*ring);
    }
    m_AutoCircle = nullptr;
}

// ---- Per-map release ----

void MapRenderer::CollectGarbages()
{
    m_Animated.clear();
    // From here until the next map is built, GetMinHeight answers NoPlaneHeight everywhere.
    m_Planes.clear();
    Engine::Managers::ResourcesManager::ClearTemporary();
    // Each renderer is optional and is asked only if it exists.
    if (RoleRenderer* roles = RoleRenderer::Instance())
    {
        roles->CollectGarbages();
    }
    if (MonsterRenderer* monsters = MonsterRenderer::Instance())
    {
        monsters->CollectGarbages();
    }
    if (GrowPointRenderer* growPoints = GrowPointRenderer::Instance())
    {
        growPoints->CollectGarbages();
    }
    if (FXRenderer* fx = FXRenderer::Instance())
    {
        fx->CollectGarbages();
    }
    if (MapTextRenderer* texts = MapTextRenderer::Instance())
    {
        texts->CollectGarbages();
    }
    // Comes after the renderers have dropped what they hold, so that the general collection
    // follows their release.
    Engine::Managers::ResourcesManager::CollectGarbages();
    Engine::Managers::SoundManager::CollectGarbages();
    RemoveAutoFightMark();
}

} // namespace Brannock::Game::Renderers
