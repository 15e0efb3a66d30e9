#pragma once

#include "script/api/LuaXElement.h"
#include "script/lua/LuaRef.h"

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

struct lua_State;

namespace Brannock::LuaSystem::API
{
// The scripts' global "System": the device, the application, the account and the purchases. The boxes it
// shows and the way back to login go through the connection hooks, which the screens and the pre-game flow
// fill.
class LuaSystemAPI_System
{
public:
    static constexpr const char* Platform = "Android";
    static constexpr int AwayFrameRate = 10;
    static constexpr int NormalFrameRate = 60;

    // The six packs BuyProduct registers when the scripts have not initialised the purchases.
    [[nodiscard]] static const std::vector<std::string>& BuiltInProducts();

    [[nodiscard]] static float DeltaTime();
    [[nodiscard]] static std::int64_t NowTicks();
    // On (from off): saves the brightness, dims to 0 and runs at 10 frames a second. Off: restores the saved
    // brightness, if one was saved, and runs at 60.
    static void SetAFKMode(bool isOn);
    static void PaymentInitialized(const Binding::LuaRef& productIDs);
    static void BuyProduct(const std::string& productPackageID);
    [[nodiscard]] static std::string GetDeviceInfo();
    static void DeleteAccount();
    static void SetLastServerID(std::int32_t id);
    static void SaveConfig();
    static void BackToLogin();
    static void QuitGame();
    [[nodiscard]] static std::shared_ptr<LuaXElement> ParseXML(std::string_view content);

    static void Register(lua_State* L);
};
} // namespace Brannock::LuaSystem::API
