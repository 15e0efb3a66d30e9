#pragma once

#include "app/tests/ClientFixture.h"
#include "data/session/SessionData.h"
#include "main/PlayerHost.h"
#include "stage/app/Screen.h"
#include "stage/input/InputDriver.h"
#include "stage/render/TextLabel3D.h"
#include "stage/scene/Scene.h"
#include "world/objects/GSprite.h"
#include "world/objects/ObjectManager.h"
#include "world/scene/GScene.h"

#include <algorithm>
#include <cmath>
#include <fstream>
#include <functional>
#include <limits>
#include <memory>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace IntegrationTesting
{

// The whole client against the local world, as the `client` executable runs it: the real start scene
// over the sample content, and the sample's headless player, who registers, creates a role and enters
// the map, then stands there and leaves the game to the test. The floating combat texts the client shows
// are watched on every frame the test plays.
class LocalWorldFixture : public Brannock::App::Testing::ClientFixture
{
protected:
    // Starts the client with the sample's headless player through its host, as `client --player` does;
    // `more` (Lua) runs after the player's script. What the player says goes to `m_Said`, a step it cannot
    // take to `m_Failure`.
    Brannock::Game::Logic::Pregame& StartPlayer(const std::string& more = {})
    {
        std::ifstream in(StreamingFolder() / "Interface/Player.lua");
        std::ostringstream text;
        text << in.rdbuf();
        // The frames here pass far faster than the loopback answers come, so the player waits as long as it takes.
        const std::string script =
            "Player.Patience = 1000000; Player.FightFrames = 10000000; Player.ScreenPatience = 10000000\n" +
            text.str() + "\n" + more;
        Brannock::Game::Logic::Pregame& pregame = Start();
        pregame.ScriptsLoaded = [this, script]
        {
            Brannock::Client::PlayerHost::Install(
                script, "Player.lua", [this](const std::string& line) { m_Said.push_back(line); },
                [this](const std::string& line) { m_Failure = line; });
        };
        return pregame;
    }

    // The sample's player up to the map: it registers, logs in, creates a role and enters, then stops once
    // the in-game screen opens and leaves the game to the test (it says `StandsInTheGame`).
    Brannock::Game::Logic::Pregame& StartStayingPlayer() { return StartPlayer("Player.StopInGame = true"); }
    static constexpr const char* StandsInTheGame = "stands in the game";
    bool StandsInGame() const { return std::find(m_Said.begin(), m_Said.end(), StandsInTheGame) != m_Said.end(); }

    void EnterTheGame()
    {
        StartStayingPlayer();
        ASSERT_TRUE(Play([this] { return Leader() != nullptr && StandsInGame(); })) << Said() << ConsoleText();
    }

    // The screen's size in pixels.
    static Stage::Vector2 ScreenSize()
    {
        return {static_cast<float>(Stage::Screen::Width()), static_cast<float>(Stage::Screen::Height())};
    }

    // The finger goes down at `from`, moves to `to` in `steps` frames and lifts, `frame` stepping each.
    void Swipe(int finger, Stage::Vector2 from, Stage::Vector2 to, int steps, const std::function<void()>& frame)
    {
        Stage::InputDriver& input = GetWorld().InputDriver();
        input.TouchDown(finger, from);
        frame();
        for (int i = 1; i <= steps; ++i)
        {
            input.TouchMove(finger, from + (to - from) * (static_cast<float>(i) / static_cast<float>(steps)));
            frame();
        }
        input.TouchUp(finger);
        frame();
    }

    // Two fingers about a point right of the joystick, moved from `fromGap` to `toGap` pixels either side
    // of it in 30 frames, `frame` stepping each: fingers closing zoom the camera out, opening zoom it in.
    void Pinch(float fromGap, float toGap, const std::function<void()>& frame)
    {
        Stage::InputDriver& input = GetWorld().InputDriver();
        const Stage::Vector2 centre{ScreenSize().x * 0.65f, ScreenSize().y * 0.5f};
        input.TouchDown(0, centre - Stage::Vector2{fromGap, 0.0f});
        input.TouchDown(1, centre + Stage::Vector2{fromGap, 0.0f});
        frame();
        for (int i = 1; i <= 30; ++i)
        {
            const float gap = fromGap + (toGap - fromGap) * static_cast<float>(i) / 30.0f;
            input.TouchMove(0, centre - Stage::Vector2{gap, 0.0f});
            input.TouchMove(1, centre + Stage::Vector2{gap, 0.0f});
            frame();
        }
        input.TouchUp(0);
        input.TouchUp(1);
        frame();
    }

    std::string Said() const
    {
        std::string all;
        for (const std::string& line : m_Said)
        {
            all += line + "\n";
        }
        return all + m_Failure;
    }

    // Frames of game time until the predicate holds; the network thread moves on between them.
    bool Play(const std::function<bool()>& predicate)
    {
        return Settle(
            [&]
            {
                WatchTexts();
                return predicate();
            },
            5000000);
    }

    // The leader once the scene is ready, else null.
    static std::shared_ptr<Brannock::Game::Objects::GSprite> Leader()
    {
        const auto scene = Brannock::Game::Objects::GScene::Current();
        return scene && scene->IsReady() ? scene->Leader : nullptr;
    }

    // The combat texts shown so far, "{style} {text} on {object}" in the order they rose, the object
    // being the world object the text rose over.
    std::vector<std::string> m_Texts;
    std::vector<std::string> m_Said;
    std::string m_Failure;

private:
    void WatchTexts()
    {
        std::set<const Stage::TextLabel3D*> flying;
        for (Stage::SceneObject* root : Stage::Scene::GetRootObjects())
        {
            Collect(*root, flying);
        }
        for (const Stage::TextLabel3D* label : flying)
        {
            if (!m_Flying.contains(label))
            {
                m_Texts.push_back(label->GetSceneObject().Name() + " " + label->Text() + " on " + Under(*label));
            }
        }
        m_Flying = std::move(flying);
    }
    static void Collect(Stage::SceneObject& object, std::set<const Stage::TextLabel3D*>& flying)
    {
        if (!object.ActiveInHierarchy())
        {
            return;
        }
        if (const auto* label = object.GetComponent<Stage::TextLabel3D>())
        {
            flying.insert(label);
        }
        for (std::size_t i = 0; i < object.ChildObjectCount(); ++i)
        {
            Collect(object.ChildObject(i), flying);
        }
    }
    // The name of the world object nearest below the label on the ground plane.
    static std::string Under(const Stage::TextLabel3D& label)
    {
        const Stage::Vector3 at = label.GetTransform().Position();
        std::string name;
        float best = std::numeric_limits<float>::infinity();
        (void)Brannock::Game::Logic::ObjectManager::FindSprite(
            [&](const Brannock::Game::Objects::GSprite& sprite)
            {
                if (const Stage::SceneObject* object = sprite.Object3D().Get())
                {
                    const Stage::Vector3 position = object->GetTransform().Position();
                    const float distance = std::hypot(position.x - at.x, position.z - at.z);
                    if (distance < best)
                    {
                        best = distance;
                        name = object->Name();
                    }
                }
                return false;
            });
        return name;
    }

    std::set<const Stage::TextLabel3D*> m_Flying;
};

} // namespace IntegrationTesting
