#pragma once

// The screen fixture with the built-in resources mounted, the sample UI sprite bundle "Interface/login"
// where the UI sprite cache finds it, interface sounds recorded into the script's `calls` (as
// "sound:<type>") and taps injected through the stage input.

#include "data/cache/UIResourcesManager.h"
#include "data/sound/SoundManager.h"
#include "gui/tests/screens/GuiFixture.h"
#include "stage/asset/BuiltinResources.h"
#include "stage/bundle/Bundle.h"
#include "testsupport/stage/PointerScript.h"

#include <filesystem>

namespace Brannock::LuaSystem::Testing
{
class WidgetFixture : public GuiFixture
{
protected:
    void SetUp() override
    {
        GuiFixture::SetUp();
        Stage::BuiltinResources::Mount(Stage::Bundle::LoadFromFile(GUI_TEST_BUILTIN_BUNDLE));
        const std::filesystem::path target = std::filesystem::path(StreamingFolder().Path()) / "Interface/login";
        std::filesystem::create_directories(target.parent_path());
        std::filesystem::copy_file(GUI_TEST_LOGIN_BUNDLE, target, std::filesystem::copy_options::overwrite_existing);
        BehaviourExecutor::SetUISoundPlayer(
            [this](const std::string& type)
            {
                ++m_Sounds;
                lua_State* L = LuaSystemManager::LuaEnv();
                if (L == nullptr)
                {
                    return;
                }
                Binding::StackGuard guard(L);
                lua_getglobal(L, "record");
                if (lua_isfunction(L, -1))
                {
                    const std::string text = "sound:" + type;
                    lua_pushlstring(L, text.data(), text.size());
                    (void)lua_pcall(L, 1, 0, 0);
                }
            });
    }
    void TearDown() override
    {
        BehaviourExecutor::SetUISoundPlayer(&Engine::Managers::SoundManager::PlayUISound);
        GuiFixture::TearDown();
        Stage::BuiltinResources::UnmountAll();
    }

    // Opens the screen and gives its instance table's expression.
    std::string Open(const std::string& name, const std::string& script, const std::string& layout)
    {
        Load({{name, script, layout}});
        return OpenLoaded(name);
    }
    std::string OpenLoaded(const std::string& name)
    {
        m_ID = m_Executor->AddScript(name, nullptr, false);
        EXPECT_NE(m_ID, -1) << ConsoleText();
        return Instance(m_ID);
    }
    template <class T> T* As(const std::string& expression) { return dynamic_cast<T*>(Widget(expression)); }

    static int LoginUses()
    {
        const auto* bundle = Engine::Managers::UIResourcesManager::GetBundle("Interface/login");
        return bundle == nullptr ? 0 : bundle->ReferenceCount;
    }
    // Taps the screen point (pixels from the bottom left; the canvas is 1280 x 720, its centre 640, 360).
    void Tap(Stage::Vector2 at) { Stage::Testing::PointerScript(GetWorld()).Tap(at); }

    int m_Sounds = 0;
    // The screen opened last.
    int m_ID = -1;
};
} // namespace Brannock::LuaSystem::Testing
