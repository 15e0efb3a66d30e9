#pragma once

// The assembled client against the local world, in the first map with the sample's headless player
// standing there, and the test's fingers on the engine's input: the map's camera rig and eye, the
// ground's points on the screen and the main screen's joystick.

#include "gui/native/UISpriteImage.h"
#include "gui/widgets/UIJoyStick.h"
#include "stage/input/InputDriver.h"
#include "stage/physics/BoxCollider.h"
#include "stage/render/Camera.h"
#include "tests/integration/support/LocalWorldFixture.h"
#include "tools/localworld/LocalGameServer.h"
#include "world/camera/MainCamera.h"
#include "world/objects/GSprite.h"
#include "world/objects/ObjectManager.h"
#include "world/scene/GScene.h"
#include "world/zone/PlayZone.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>

namespace Brannock::App::Testing
{
class InTheMapFixture : public IntegrationTesting::LocalWorldFixture
{
protected:
    // Enters the map with the headless player and waits for the first wolf's model and its hit volume;
    // fails (without going on) when the main screen's joystick or the map's camera is missing.
    void EnterTheMap()
    {
        StartStayingPlayer();
        ASSERT_TRUE(Settle(
            [this]
            {
                const auto wolf = Game::Logic::ObjectManager::FindSprite(LocalWorld::LocalGameServer::FirstMonsterID);
                return Scene() != nullptr && Scene()->IsReady() && Scene()->Leader != nullptr && StandsInGame() &&
                       wolf != nullptr && wolf->LoadAlready && WolfCollider() != nullptr;
            },
            200000))
            << Said() << ConsoleText();
        ASSERT_NE(Game::Logic::PlayZone::Instance(), nullptr);
        ASSERT_NE(Game::Logic::PlayZone::Instance()->JoyStick(), nullptr) << "the main screen has its joystick";
        // The tests read the map's camera through Rig() and Eye(): without it they fail here instead of there.
        ASSERT_NE(Game::Components::MainCamera::Instance(), nullptr) << "the map has its camera rig";
        ASSERT_NE(Stage::Camera::Main(), nullptr) << "a camera carries the main camera's tag";
    }

    static std::shared_ptr<Game::Objects::GScene> Scene() { return Game::Objects::GScene::Current(); }
    static Game::Components::MainCamera& Rig() { return *Game::Components::MainCamera::Instance(); }
    static Stage::Camera& Eye() { return *Stage::Camera::Main(); }
    static Stage::BoxCollider* WolfCollider()
    {
        const auto wolf = Game::Logic::ObjectManager::FindSprite(LocalWorld::LocalGameServer::FirstMonsterID);
        Stage::SceneObject* object = wolf == nullptr ? nullptr : wolf->Object3D().Get();
        return object == nullptr ? nullptr : object->GetComponentInChildren<Stage::BoxCollider>();
    }

    // The screen point of a world point, through the main camera.
    static Stage::Vector2 ScreenOf(Stage::Vector3 world)
    {
        const Stage::Vector3 screen = Eye().WorldToScreenPoint(world);
        return {screen.x, screen.y};
    }
    // The screen point of a map point on the ground.
    static Stage::Vector2 ScreenOfGround(float x, float y)
    {
        return ScreenOf({x, Scene()->GetGroundHeight({x, 0.0f, y}), y});
    }
    // The heading on the map of a push away from the camera, for the rig's yaw.
    static Stage::Vector2 Away(float yaw)
    {
        const float radians = yaw * 3.14159265f / 180.0f;
        return {std::sin(radians), std::cos(radians)};
    }
    // The joystick's touch area centre on the screen.
    static Stage::Vector2 JoystickCentre()
    {
        const auto* joystick = Game::Logic::PlayZone::Instance()->JoyStick();
        const Stage::Vector3 at = joystick->NativeSceneNode()->GetTransform().Position();
        return {at.x, at.y};
    }

    Stage::InputDriver& Input() { return GetWorld().InputDriver(); }
    void Frame() { GetWorld().Step(1.0 / 60.0); }
    void Frames(int count)
    {
        for (int i = 0; i < count; ++i)
        {
            Frame();
        }
    }
};
} // namespace Brannock::App::Testing
