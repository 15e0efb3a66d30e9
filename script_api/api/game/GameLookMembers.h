/*
 * Exposes looks, wings, role creation, login previews, the camera and device facts to scripts as
 * members of one table. AddLookMembers binds each script name to a function declared here or
 * straight to a sender of the event processor. Weapon and wing state is read from the leader's
 * record, catalogues and templates come from the role renderer, and preview and camera calls act
 * on the current login map or main camera. Nothing is cached between calls, so a record, login map
 * or camera that a member needs must exist at the time of the call, or that call ends with an
 * error.
 */
#pragma once

// The Game table's members on the role's looks and wings, role creation and the login previews, the main
// camera and the device.

#include "events/TCPGameEventProcessor.h"
#include "foundation/math/Vector3.h"
#include "script/lua/LuaBinding.h"
#include "script/lua/LuaFunction.h"
#include "script_api/records/ViewRecords.h"

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace Brannock::LuaSystem::API::GameTable::Looks
{
using Position = std::optional<Math::Vector3>;
using Wings = std::vector<std::shared_ptr<Records::LuaWingData>>;

// Scripts read this through the CoreVersion property, so changing the number changes what their
// version checks see.
inline constexpr std::int32_t CoreVersion = 95;
// Fixed at compile time: the OSName property gives this text without asking the device.
inline constexpr const char* OSName = "Android";

// The requests go out through the event frame's senders. A sender bound for scripts, which get no
// answer from it (a colour or answer holding ':' is not sent, and logged):
template <auto Sender> void Unanswered(const std::string& text)
{
    (void)Sender(text);
}

// Avatar, hair, face, fashion.
[[nodiscard]] std::map<std::string, std::string> GetAvartaList(std::int32_t sex);
// The id goes to the renderer unchanged, and its answer is returned as it comes.
[[nodiscard]] std::string GetRoleAvartaIcon(std::int32_t avartaID);
// sex is the numeric value of the Sex enumeration, cast without conversion; the same holds for the
// avatar and face lists.
[[nodiscard]] std::vector<std::int32_t> GetHairList(std::int32_t sex);
[[nodiscard]] std::vector<std::int32_t> GetFaceList(std::int32_t sex);

// Weapon look and wings.
[[nodiscard]] bool ActiveWeaponVisual();
// Fails without a leader's record, as do the other weapon and wing properties that read it.
[[nodiscard]] std::int32_t CurrentWeaponVisualDBID();
// Maps a wing id to whether that wing is switched on; empty when the record holds no wings.
[[nodiscard]] std::map<std::int32_t, bool> CurrentWings();
[[nodiscard]] std::vector<std::int32_t> CurrentActiveWings();
// Throws for an id without a template, so the returned pointer is never null.
[[nodiscard]] std::shared_ptr<Records::LuaWingData> GetWingData(std::int32_t id);
[[nodiscard]] Wings GetAllWings();
// Needs the Lua state, unlike GetAllWings, because each candidate is turned into a script table
// for the predicate. A nil predicate throws.
[[nodiscard]] Wings FindWings(lua_State* L, const std::optional<Binding::LuaFunction>& predicate);

// Role creation and login previews.
void CreateRole(const std::string& name, std::int32_t sex, std::int32_t hairID, std::int32_t faceID,
                std::int32_t avartaID, std::int32_t newbieClothID, std::int32_t newbieCuffID,
                std::int32_t newbieShoesID);
// Takes the looks one by one. The role is drawn from these ids alone, so no role record is needed.
void LoadLoginRolePreviewModel(const std::string& name, std::int32_t sex, std::int32_t faceID, std::int32_t hairID,
                               const std::string& hairColor, std::int32_t hatID, std::int32_t clothID,
                               std::int32_t shoesID, std::int32_t cuffID, const Position& position);
// Takes the looks from a table shaped like RoleDataPortable. It has its own C++ name but is bound
// under the same script name as the function above.
void LoadLoginRolePreviewModelOf(const std::string& name, const Binding::LuaRef& roleDataPortableTable,
                                 const Position& position);
// The name is passed to the login map as given, so use the one the model was loaded with; the same
// goes for destroying it.
void HighlightRolePreviewModel(const std::string& name);
void DestroyLoginRolePreviewModel(const std::string& name);

// Camera.
[[nodiscard]] Math::Vector3 CameraRotation();
// Takes Euler angles, not a quaternion, and converts them to the engine's vector type.
void SetCameraRotation(const Math::Vector3& euler);
[[nodiscard]] Math::Vector3 CameraPosition();
void SetCameraPosition(const Math::Vector3& position);
[[nodiscard]] float CameraFieldOfView();
// The value is not clamped here before it reaches the camera.
void SetCameraFieldOfView(float distance);

// Device and session.
[[nodiscard]] std::int32_t GetCoreVersion();
[[nodiscard]] std::string GetOSName();
// The battery level in percent, truncated; -1 when the platform cannot tell.
[[nodiscard]] std::int32_t BatteryPercent();
[[nodiscard]] std::shared_ptr<Records::DeviceInfo> GetDeviceInfo();
void OpenURL(const std::string& url);
// Sends nothing for an answer holding ':' (logged).
} // namespace Brannock::LuaSystem::API::GameTable::Looks

namespace Brannock::LuaSystem::API::GameTable
{
// Works with a builder that offers chainable Function and Property templates. A Property given one
// function has no setter, so only the three camera properties take a setter. Function given two
// candidates, as for LoadLoginRolePreviewModel, binds both under one name.
template <class Builder> void AddLookMembers(Builder& table)
{
    using namespace Looks;
    using Events = Game::Network::TCPGameEventProcessor;
    // The names in quotes are what scripts call, so renaming a C++ function is harmless to them
    // but changing the text is not. Senders wrapped in Unanswered have their result discarded, so
    // a script cannot tell whether the text was sent.
    table.template Function<&Events::SendGetAppearanceData>("SendGetAppearanceData")
        .template Function<&GetAvartaList>("GetAvartaList")
        .template Function<&GetRoleAvartaIcon>("GetRoleAvartaIcon")
        .template Function<&Events::SendAddAvarta>("SendAddAvarta")
        .template Function<&Events::SendRemoveAvarta>("SendRemoveAvarta")
        .template Function<&Events::SendChangeAvarta>("SendChangeAvarta")
        .template Function<&GetHairList>("GetHairList")
        .template Function<&Events::SendAddHair>("SendAddHair")
        .template Function<&Events::SendRemoveHair>("SendRemoveHair")
        .template Function<&Events::SendChangeHair>("SendChangeHair")
        .template Function<&Unanswered<&Events::SendAddHairColor>>("SendAddHairColor")
        .template Function<&Unanswered<&Events::SendRemoveHairColor>>("SendRemoveHairColor")
        .template Function<&Unanswered<&Events::SendChangeHairColor>>("SendChangeHairColor")
        .template Function<&GetFaceList>("GetFaceList")
        .template Function<&Events::SendAddFace>("SendAddFace")
        .template Function<&Events::SendRemoveFace>("SendRemoveFace")
        .template Function<&Events::SendChangeFace>("SendChangeFace")
        .template Function<&Events::SendToggleActiveFashionState>("SendToggleActiveFashionState")
        .template Property<&ActiveWeaponVisual>("ActiveWeaponVisual")
        .template Property<&CurrentWeaponVisualDBID>("CurrentWeaponVisualDBID")
        .template Function<&Events::SendToggleActiveWeaponVisualState>("SendToggleActiveWeaponVisualState")
        .template Function<&Events::SendSetWeaponVisual>("SendSetWeaponVisual")
        .template Property<&CurrentWings>("CurrentWings")
        .template Property<&CurrentActiveWings>("CurrentActiveWings")
        .template Function<&GetWingData>("GetWingData")
        .template Function<&GetAllWings>("GetAllWings")
        .template Function<&FindWings>("FindWings")
        .template Function<&Events::SendRemoveWing>("SendRemoveWing")
        .template Function<&Events::SendTakeOutWing>("SendTakeOutWing")
        .template Function<&Events::SendSetWings>("SendSetWings")
        .template Function<&CreateRole>("CreateRole")
        .template Function<&LoadLoginRolePreviewModel, &LoadLoginRolePreviewModelOf>("LoadLoginRolePreviewModel")
        .template Function<&HighlightRolePreviewModel>("HighlightRolePreviewModel")
        .template Function<&DestroyLoginRolePreviewModel>("DestroyLoginRolePreviewModel")
        .template Property<&CameraRotation, &SetCameraRotation>("CameraRotation")
        .template Property<&CameraPosition, &SetCameraPosition>("CameraPosition")
        .template Property<&CameraFieldOfView, &SetCameraFieldOfView>("CameraFieldOfView")
        .template Property<&GetCoreVersion>("CoreVersion")
        .template Property<&GetOSName>("OSName")
        .template Property<&BatteryPercent>("BatteryPercent")
        .template Function<&GetDeviceInfo>("GetDeviceInfo")
        .template Function<&OpenURL>("OpenURL")
        .template Function<&Unanswered<&Events::SendAnswerCaptcha>>("SendAnswerCaptcha");
}
} // namespace Brannock::LuaSystem::API::GameTable
