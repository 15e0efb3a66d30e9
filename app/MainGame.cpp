#include "app/MainGame.h"

#include "data/session/Global.h"
#include "foundation/crypto/BKCrypto.h"
#include "foundation/runtime/BKDebug.h"
#include "foundation/runtime/RandomUtils.h"
#include "render/NativeHelper.h"
#include "script/LuaSystemManager.h"
#include "stage/app/Application.h"
#include "stage/app/Device.h"
#include "stage/app/Screen.h"

namespace Brannock
{
using Engine::Logic::Global;
using Engine::Utilities::BKCrypto;
using Engine::Utilities::BKDebug;
using Engine::Utilities::RandomUtils;

std::string MainGame::Version()
{
    return std::to_string(CoreVersion);
}

void MainGame::Awake()
{
    s_Instance = this;
    BKDebug::Initliaize();
    Stage::Application::SetRunInBackground(true);
    Stage::Application::SetTargetFrameRate(60);
    Global::SetDeviceUniqueID(Stage::Device::UniqueId());
    Stage::Screen::SetSleepTimeout(Stage::Screen::NeverSleep);
    // The cipher material: the settings a deployment stored before the start scene was made, else the defaults.
    BKCrypto::Initialize(BKCrypto::Settings());
    LuaSystem::LuaSystemManager::Initialize();
    // Zip entry names are read as UTF-8 by the zip reader itself; nothing to set here.
    Global::SetRandomAppKey(RandomUtils::GenerateRandomString(32));
    m_IsTablet = Game::Renderers::NativeHelper::IsTablet();
}

void MainGame::OnDestroy()
{
    if (s_Instance == this)
    {
        s_Instance = nullptr;
    }
}

} // namespace Brannock
