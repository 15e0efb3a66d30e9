// Game members on looks, wings, role creation, login previews, the main camera and the device.
#include "script_api/api/game/GameLookMembers.h"

#include "data/records/RoleDataPortable.h"
#include "render/roles/RoleRenderer.h"
#include "script/LuaHelper.h"
#include "script/LuaSystemManager.h"
#include "script_api/api/game/GameMembers.h"
#include "script_api/api/game/GameRequests.h"
#include "script_api/api/game/TemplateTables.h"
#include "script_api/shared/LuaSystemSharedData.h"
#include "stage/app/Application.h"
#include "stage/app/Device.h"
#include "stage/scene/Transform.h"
#include "world/camera/MainCamera.h"
#include "world/login/LoginMap.h"

#include <cmath>
#include <stdexcept>

namespace Brannock::LuaSystem::API::GameTable::Looks
{
namespace
{
using Game::Components::MainCamera;
using Game::Entities::Sex;
using Game::Renderers::RoleRenderer;

// Walks the map in key order, so the ids come out ascending and without duplicates: a catalogue
// with keys 7, 2 and 5 gives 2, 5, 7. An empty catalogue gives an empty list.
std::vector<std::int32_t> IdsOf(const std::map<std::int32_t, std::string>& catalogue)
{
    std::vector<std::int32_t> ids;
    for (const auto& [id, name] : catalogue)
    {
        ids.push_back(id);
    }
    return ids;
}

// Asks for the instance on each call instead of keeping a pointer, so the camera used is the one
// current at that moment. Throwing here lets the camera members use the reference without a null
// check of their own.
MainCamera& CameraOrFail()
{
    MainCamera* camera = MainCamera::Instance();
    if (camera == nullptr)
    {
        throw std::runtime_error("there is no main camera");
    }
    return *camera;
}

// Same contract as CameraOrFail: a missing login map ends the call with an exception before any
// preview work starts.
Game::Components::LoginMap& LoginMapOrFail()
{
    Game::Components::LoginMap* map = Game::Components::LoginMap::Instance();
    if (map == nullptr)
    {
        throw std::runtime_error("there is no login map");
    }
    return *map;
}

// A position the script leaves out becomes the zero vector, so both preview loaders can be called
// without one.
Stage::Vector3 Where(const Position& position)
{
    return position ? position->ToNative() : Stage::Vector3::Zero();
}

// A record whose Wings is unset reads as an empty map, while a missing record still fails in
// RecordOrFail. The empty map is static because a reference is returned and must stay valid after
// the call.
const std::map<std::int32_t, bool>& WingsOrFail()
{
    static const std::map<std::int32_t, bool> s_None;
    const auto& wings = RecordOrFail().Wings;
    return wings ? *wings : s_None;
}
} // namespace

// Avatar, hair, face, fashion.

std::map<std::string, std::string> GetAvartaList(std::int32_t sex)
{
    std::map<std::string, std::string> out;
    for (const auto& [id, icon] : RoleRenderer::GetAvartas(static_cast<Sex>(sex)))
    {
        // The ids become text keys, so the result is ordered as text and not by number: ids 9 and
        // 10 come out as "10", then "9".
        out[std::to_string(id)] = icon;
    }
    return out;
}

std::string GetRoleAvartaIcon(std::int32_t avartaID)
{
    return RoleRenderer::GetAvartaIcon(avartaID);
}

// Only the ids are handed out; IdsOf drops the names the renderer's catalogue holds.
std::vector<std::int32_t> GetHairList(std::int32_t sex)
{
    return IdsOf(RoleRenderer::GetHairs(static_cast<Sex>(sex)));
}

std::vector<std::int32_t> GetFaceList(std::int32_t sex)
{
    return IdsOf(RoleRenderer::GetFaces(static_cast<Sex>(sex)));
}

// Weapon look and wings.

bool ActiveWeaponVisual()
{
    return RecordOrFail().ActiveWeaponVisual;
}

std::int32_t CurrentWeaponVisualDBID()
{
    return RecordOrFail().CurrentWeaponVisualDBID;
}

// Returns a copy, including the wings that are switched off, so a result already handed out does
// not follow later changes to the record.
std::map<std::int32_t, bool> CurrentWings()
{
    return WingsOrFail();
}

std::vector<std::int32_t> CurrentActiveWings()
{
    std::vector<std::int32_t> active;
    // With wings {3: true, 5: false, 8: true} the result is 3, 8, in key order.
    for (const auto& [id, on] : WingsOrFail())
    {
        if (on)
        {
            active.push_back(id);
        }
    }
    return active;
}

// An unknown id is an error here, not a nil result, so a script has to pass an id that has a
// template.
std::shared_ptr<Records::LuaWingData> GetWingData(std::int32_t id)
{
    const auto* wing = RoleRenderer::GetWingData(id);
    if (wing == nullptr)
    {
        throw std::runtime_error("there is no wing template " + std::to_string(id));
    }
    return std::make_shared<Records::LuaWingData>(*wing);
}

Wings GetAllWings()
{
    Wings out;
    for (const auto& [id, wing] : RoleRenderer::GetAllWings())
    {
        out.push_back(std::make_shared<Records::LuaWingData>(wing));
    }
    return out;
}

// The predicate is shown each wing as a script table, but the result holds LuaWingData objects
// built from the accepted templates, not those tables.
Wings FindWings(lua_State* L, const std::optional<Binding::LuaFunction>& predicate)
{
    // Checked before the search, so a nil predicate is reported even when there is no wing to test
    // it on.
    if (!predicate)
    {
        throw std::invalid_argument("the predicate is nil");
    }
    // Captures L and predicate by reference, which holds because the lambda is only used by the
    // search inside this call.
    const auto accepts = [&](const Engine::Templates::CharWing& wing)
    { return LuaSystemSharedData::Accepts(predicate, LuaHelper::ObjectToLua(L, wing)); };
    Wings out;
    for (const auto& [id, wing] : RoleRenderer::FindWings(accepts))
    {
        out.push_back(std::make_shared<Records::LuaWingData>(wing));
    }
    return out;
}

// Role creation and login previews.

void CreateRole(const std::string& name, std::int32_t sex, std::int32_t hairID, std::int32_t faceID,
                std::int32_t avartaID, std::int32_t newbieClothID, std::int32_t newbieCuffID,
                std::int32_t newbieShoesID)
{
    // The login connection takes the looks in its own order; they are matched by meaning.
    GameRequests::Get().CreateRole(
        NewRole{name, sex, avartaID, faceID, hairID, newbieClothID, newbieShoesID, newbieCuffID});
}

// Face comes before hair here, the reverse of CreateRole. The ids are all std::int32_t, so the
// compiler does not notice two of them swapped.
void LoadLoginRolePreviewModel(const std::string& name, std::int32_t sex, std::int32_t faceID, std::int32_t hairID,
                               const std::string& hairColor, std::int32_t hatID, std::int32_t clothID,
                               std::int32_t shoesID, std::int32_t cuffID, const Position& position)
{
    LoginMapOrFail().LoadRolePreviewModel(name, static_cast<Sex>(sex), faceID, hairID, hairColor, hatID, clothID,
                                          shoesID, cuffID, Where(position));
}

void LoadLoginRolePreviewModelOf(const std::string& name, const Binding::LuaRef& roleDataPortableTable,
                                 const Position& position)
{
    // Looked up before the table is read, so a missing login map raises an error even when the
    // table cannot be converted.
    auto& map = LoginMapOrFail();
    const auto record = LuaHelper::LuaToObject<Game::Network::Data::RoleDataPortable>(roleDataPortableTable);
    // A table that does not convert to a record ends the call quietly: no model is requested and
    // the script gets no error.
    if (!record)
    {
        return;
    }
    map.LoadRolePreviewModel(name, *record, Where(position));
}

void HighlightRolePreviewModel(const std::string& name)
{
    LoginMapOrFail().HighlightRolePreviewModel(name);
}

void DestroyLoginRolePreviewModel(const std::string& name)
{
    LoginMapOrFail().DestroyRolePreviewModel(name);
}

// Camera.

Math::Vector3 CameraRotation()
{
    return Math::Vector3::FromNative(CameraOrFail().CameraRotation());
}

void SetCameraRotation(const Math::Vector3& euler)
{
    CameraOrFail().SetCameraRotation(euler.ToNative());
}

Math::Vector3 CameraPosition()
{
    return Math::Vector3::FromNative(CameraOrFail().GetTransform().Position());
}

// Position is read and written on the camera's transform, while rotation goes through the camera's
// own getter and setter. Keep each pair on the same path so that a script reads back what it set.
void SetCameraPosition(const Math::Vector3& position)
{
    CameraOrFail().GetTransform().SetPosition(position.ToNative());
}

float CameraFieldOfView()
{
    return CameraOrFail().FieldOfView();
}

// Despite its name, distance is handed on as the field of view, the value CameraFieldOfView reads.
void SetCameraFieldOfView(float distance)
{
    CameraOrFail().SetFieldOfView(distance);
}

// Device and session.

std::int32_t GetCoreVersion()
{
    return CoreVersion;
}

std::string GetOSName()
{
    return OSName;
}

std::int32_t BatteryPercent()
{
    const float level = Stage::Device::BatteryLevel();
    // The platform gives -1 when it cannot tell: that stays unknown rather than reading as a full battery.
    if (level < 0.0f)
    {
        return -1;
    }
    // Scales the level to percent and drops the fraction: 0.875 becomes 87.5 and is returned as
    // 87, and 1.0 gives 100.
    return static_cast<std::int32_t>(std::trunc(level * 100.0f));
}

std::shared_ptr<Records::DeviceInfo> GetDeviceInfo()
{
    return LuaSystemSharedData::GetDeviceInfo();
}

void OpenURL(const std::string& url)
{
    Stage::Application::OpenUrl(url);
}

} // namespace Brannock::LuaSystem::API::GameTable::Looks
