#include "script/api/LuaSystemAPI_System.h"

#include "data/settings/GameSetting.h"
#include "foundation/runtime/BKDebug.h"
#include "foundation/runtime/ClientState.h"
#include "foundation/runtime/DateTimeUtils.h"
#include "net/ConnectionHooks.h"
#include "net/LoginData.h"
#include "net/iap/IAPManager.h"
#include "net/sdk/SDKRequestProcessor.h"
#include "script/lua/LuaBinding.h"
#include "stage/app/Application.h"
#include "stage/app/Screen.h"
#include "stage/time/Time.h"

#include <optional>

namespace Brannock::LuaSystem::API
{
namespace
{
using Engine::Network::ConnectionHooks;
using Engine::Network::LoginData;
using Engine::Network::IAP::IAPManager;
using Engine::Network::SDK::SDKRequestProcessor;

struct AwayMode
{
    bool On = false;
    // The brightness before the away mode dimmed the screen; nothing while it is off.
    std::optional<float> LastBrightness;
};

AwayMode& Away()
{
    return Engine::Utilities::ClientState::Store<AwayMode>();
}

std::string Text(const std::optional<std::string>& value)
{
    return value.value_or(std::string());
}
} // namespace

const std::vector<std::string>& LuaSystemAPI_System::BuiltInProducts()
{
    static const std::vector<std::string> s_Products{"com.brannock.zqh.pack1", "com.brannock.zqh.pack2",
                                                     "com.brannock.zqh.pack3", "com.brannock.zqh.pack4",
                                                     "com.brannock.zqh.pack5", "com.brannock.zqh.pack6"};
    return s_Products;
}

float LuaSystemAPI_System::DeltaTime()
{
    return Stage::Time::DeltaTime();
}

std::int64_t LuaSystemAPI_System::NowTicks()
{
    return Engine::Utilities::DateTimeUtils::NowTicks();
}

void LuaSystemAPI_System::SetAFKMode(bool isOn)
{
    AwayMode& away = Away();
    if (isOn)
    {
        // A second switch-on keeps the brightness saved by the first, not the dimmed one.
        if (!away.On)
        {
            away.LastBrightness = Stage::Screen::Brightness();
        }
        away.On = true;
        Stage::Screen::SetBrightness(0.0f);
        Stage::Application::SetTargetFrameRate(AwayFrameRate);
        return;
    }
    if (away.LastBrightness)
    {
        Stage::Screen::SetBrightness(*away.LastBrightness);
    }
    away = AwayMode{};
    Stage::Application::SetTargetFrameRate(NormalFrameRate);
}

void LuaSystemAPI_System::PaymentInitialized(const Binding::LuaRef& productIDs)
{
    IAPManager& manager = IAPManager::GetOrCreate();
    if (manager.IsInitialized())
    {
        return;
    }
    std::vector<std::string> products;
    if (lua_State* L = productIDs.State(); L != nullptr && productIDs.Type() == LUA_TTABLE)
    {
        Binding::StackGuard guard(L);
        productIDs.Push(L);
        const int table = lua_gettop(L);
        lua_pushnil(L);
        while (lua_next(L, table) != 0)
        {
            if (lua_type(L, -1) == LUA_TSTRING)
            {
                std::size_t length = 0;
                const char* text = lua_tolstring(L, -1, &length);
                products.emplace_back(text, length);
            }
            lua_pop(L, 1);
        }
    }
    manager.Init(products);
}

void LuaSystemAPI_System::BuyProduct(const std::string& productPackageID)
{
    IAPManager& manager = IAPManager::GetOrCreate();
    if (manager.IsInitialized())
    {
        manager.BuyProductID(productPackageID);
        return;
    }
    manager.Init(BuiltInProducts());
    ConnectionHooks::Current().TitledMessageBox("Vui lòng đợi", "Thanh toán đang được khởi tạo vui lòng chờ..");
}

std::string LuaSystemAPI_System::GetDeviceInfo()
{
    return LoginData::DeviceInfomation();
}

void LuaSystemAPI_System::DeleteAccount()
{
    ConnectionHooks::Current().WaitingBox("Vui lòng đợi yêu cầu xóa tài khoản");
    SDKRequestProcessor::DeleteAccount(
        Text(LoginData::Username()), Text(LoginData::LoginToken()),
        [](const std::string&)
        {
            ConnectionHooks::Current().CloseWaiting();
            BackToLogin();
        },
        [](const std::string&)
        {
            ConnectionHooks::Current().CloseWaiting();
            ConnectionHooks::Current().TitledMessageBox("Có lỗi xảy ra",
                                                        "Có lỗi khi thực hiện xóa tài khoản vui lòng thử lại sau");
        });
}

void LuaSystemAPI_System::SetLastServerID(std::int32_t id)
{
    if (Engine::Logic::GameSetting::SubmitMode())
    {
        return;
    }
    SDKRequestProcessor::UpdateSelectServer(Text(LoginData::Username()), Text(LoginData::LoginToken()), id);
}

void LuaSystemAPI_System::SaveConfig()
{
    Engine::Logic::GameSetting::ReloadGameSettings();
}

void LuaSystemAPI_System::BackToLogin()
{
    if (!ConnectionHooks::Current().GoBackToLogin())
    {
        Engine::Utilities::BKDebug::LogWarning("BackToLogin: there is no login flow to return to");
    }
}

void LuaSystemAPI_System::QuitGame()
{
    if (const auto& quit = ConnectionHooks::Current().QuitApplication)
    {
        quit();
    }
}

std::shared_ptr<LuaXElement> LuaSystemAPI_System::ParseXML(std::string_view content)
{
    return LuaXElement::Parse(content);
}

void LuaSystemAPI_System::Register(lua_State* L)
{
    using S = LuaSystemAPI_System;
    Binding::TableBuilder(L, "System")
        .Value("Platform", std::string(Platform))
        .Property<&S::DeltaTime>("DeltaTime")
        .Property<&S::NowTicks>("NowTicks")
        .Function<&S::SetAFKMode>("SetAFKMode")
        .Function<&S::PaymentInitialized>("PaymentInitialized")
        .Function<&S::BuyProduct>("BuyProduct")
        .Function<&S::GetDeviceInfo>("GetDeviceInfo")
        .Function<&S::DeleteAccount>("DeleteAccount")
        .Function<&S::SetLastServerID>("SetLastServerID")
        .Function<&S::SaveConfig>("SaveConfig")
        .Function<&S::BackToLogin>("BackToLogin")
        .Function<&S::QuitGame>("QuitGame")
        .Function<&S::ParseXML>("ParseXML")
        .SetGlobal();
}
} // namespace Brannock::LuaSystem::API
