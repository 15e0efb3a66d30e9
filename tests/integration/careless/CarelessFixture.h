#pragma once

// The whole client over the sample content against the local world, played by a careless test player:
// the test's own fingers (the player host's) tap the pre-game screens' widgets, and a small script keeps
// what the screens showed. Nothing of the sample's own player road runs.

#include "app/tests/ClientFixture.h"
#include "gui/api/LuaSystemAPI_GUI.h"
#include "main/PlayerHost.h"
#include "net/TCPLogin.h"
#include "stage/scene/SceneObject.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace Brannock::App::Testing
{
class CarelessFixture : public ClientFixture
{
protected:
    // A point on the screen, in pixels.
    struct Spot
    {
        float X = 0.0f;
        float Y = 0.0f;
    };

    void SetUp() override
    {
        ClientFixture::SetUp();
        // The account the tests log in with, with one role.
        m_Local.State.AddAccount("tester", "tester123", 1);
    }

    // The flow up to the login screen with the test's player installed.
    void ToLogin()
    {
        Pregame& pregame = Start();
        pregame.ScriptsLoaded = [this]
        {
            Client::PlayerHost::Install(
                Eyes, "Careless.lua", [](const std::string&) {}, [this](const std::string& line) { m_Failure = line; });
        };
        ASSERT_TRUE(Opened("Login", 0)) << ConsoleText();
    }

    // How many times the screen has opened so far.
    int Count(const std::string& screen) { return std::stoi(Lua("counts['" + screen + "'] or 0")); }
    // The screen opened once more than `before` times, is the flow's current one, and has been up a few
    // frames (its rows bound, its layout done).
    bool Opened(const std::string& screen, int before)
    {
        const bool opened =
            Settle([&] { return Count(screen) > before && (Flow().ScreenID(screen) >= 0 || !IsPregameScreen(screen)); },
                   200000);
        Stepper().Frames(3);
        return opened && m_Failure.empty();
    }
    static bool IsPregameScreen(const std::string& screen)
    {
        return screen == "Login" || screen == "SelectServer" || screen == "PlayNow" || screen == "SelectRole" ||
               screen == "CreateRole";
    }

    // The message boxes shown so far, by their text.
    std::vector<std::string> Boxes()
    {
        std::vector<std::string> boxes;
        const int count = std::stoi(Lua("#boxes"));
        for (int i = 1; i <= count; ++i)
        {
            boxes.push_back(Lua("boxes[" + std::to_string(i) + "]"));
        }
        return boxes;
    }

    // True while the held waiting box shows.
    static bool WaitingBoxShown()
    {
        for (LuaSystem::GUI::UIRectTransform* box : LuaSystem::API::LuaSystemAPI_GUI::MainFindAllUIs("WaitingBox"))
        {
            const Stage::SceneObject* node = box->NativeSceneNode();
            if (node != nullptr && node->ActiveInHierarchy())
            {
                return true;
            }
        }
        return false;
    }

    // The waiting box shows, laid out: a tap in the middle of the screen lands on it.
    bool WaitingBoxTakesTaps()
    {
        const std::string node = Lua("Player.NodeAt(Player.ScreenSize()[1] / 2, Player.ScreenSize()[2] / 2)") + "/";
        return WaitingBoxShown() && node.find("/WaitingBox/") != std::string::npos;
    }

    // Where the widget of the screen shows (its middle), or where a text shows under it.
    Spot WidgetSpot(const std::string& screen, const std::string& widget)
    {
        return SpotOf("Player.CentreOf(screens['" + screen + "']['" + widget + "'])");
    }
    Spot TextSpot(const std::string& screen, const std::string& widget, const std::string& text)
    {
        return SpotOf("Player.Locate(screens['" + screen + "']['" + widget + "'], '" + text + "')");
    }

    // A finger down in one frame and up in the next, where the tap lands.
    void Tap(Spot at)
    {
        Run("Player.Press(" + std::to_string(at.X) + ", " + std::to_string(at.Y) + ")");
        Stepper().Frame();
        Run("Player.Release()");
        Stepper().Frame();
    }
    // Two taps on the spot with `gap` frames between the first lift and the second press.
    void DoubleTap(Spot at, int gap)
    {
        Tap(at);
        Stepper().Frames(gap);
        Tap(at);
    }
    // Taps the input and types the text into it, after clearing what it holds.
    void TypeInto(const std::string& screen, const std::string& input, const std::string& text)
    {
        Tap(WidgetSpot(screen, input));
        Run("local old = screens['" + screen + "']['" + input +
            "'].Text if old ~= '' then Player.Type(string.rep('\\b', #old)) end");
        Stepper().Frame();
        Run("Player.Type('" + text + "')");
        Stepper().Frames(2);
        ASSERT_EQ(Lua("screens['" + screen + "']['" + input + "'].Text"), text);
    }

    // Logs in with the account through the login screen's widgets and waits for the last server's screen.
    void LogIn()
    {
        const int before = Count("PlayNow");
        TypeInto("Login", "Account", "tester");
        TypeInto("Login", "Password", "tester123");
        Tap(WidgetSpot("Login", "LoginButton"));
        ASSERT_TRUE(Opened("PlayNow", before)) << ConsoleText();
    }

    std::string m_Failure;

private:
    Spot SpotOf(const std::string& expression)
    {
        const std::string x = Lua("(" + expression + ")[1]");
        const std::string y = Lua("(" + expression + ")[2]");
        EXPECT_NE(x, "nil") << expression << " is not shown";
        return x == "nil" || y == "nil" ? Spot{} : Spot{std::stof(x), std::stof(y)};
    }

    // The test player: it keeps the last instance of each screen, how often each opened, how often each
    // screen heard each result ("Login:RegisterSuccess") and the texts of the message boxes.
    static constexpr const char* Eyes = R"lua(
screens, counts, events, boxes = {}, {}, {}, {}
function Player.Opened(name, screen)
  screens[name] = screen
  counts[name] = (counts[name] or 0) + 1
  if name == "MessageBox" then boxes[#boxes + 1] = tostring(screen.message) end
end
function Player.Event(name, event)
  local key = name .. ":" .. event
  events[key] = (events[key] or 0) + 1
end
)lua";
};
} // namespace Brannock::App::Testing
