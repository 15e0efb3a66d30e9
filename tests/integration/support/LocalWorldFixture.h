#pragma once

#include "data/session/SessionData.h"
#include "events/EventSeams.h"
#include "events/TCPGameEventProcessor.h"
#include "events/tests/support/PlainSpawners.h"
#include "foundation/runtime/BKDebug.h"
#include "net/TCPGame.h"
#include "net/tests/support/NetFixture.h"
#include "stage/scene/Layers.h"
#include "world/scene/GScene.h"
#include "world/scene/WorldSeams.h"
#include "world/tests/WorldTestSupport.h"

#include <functional>
#include <memory>

namespace IntegrationTesting
{

// The client's event frame and world against the local world: the sample content, the game scripts'
// managers keeping the services, recording map and creature renderers, plain stand-ins for the objects
// the server spawns, and a signed-in account with one role. A test sets its leader loader and connects.
class LocalWorldFixture : public NetTesting::NetFixture
{
protected:
    void AdjustOptions(Stage::WorldOptions& options) override
    {
        NetFixture::AdjustOptions(options);
        options.Device.StreamingAssetsPath = CLIENT_SAMPLE_CONTENT_DIR;
    }
    void SetUp() override
    {
        NetFixture::SetUp();
        Brannock::Engine::Utilities::BKDebug::SetEnable(true);
        Brannock::Engine::Utilities::BKDebug::SetWriteToFile(false);
        Stage::Layers::SetLayerName(WorldTesting::TerrainLayer, "Terrain Objects");
        // The main-thread queue lives on the start scene's kept objects, as in the game.
        WorldTesting::GameScriptsKeepingServices();
        Brannock::Game::Objects::WorldSeams& seams = Brannock::Game::Objects::WorldSeams::Get();
        seams.MapRenderer = std::make_shared<WorldTesting::RecordingMapRenderer>();
        seams.CreatureRenderers = std::make_shared<WorldTesting::NamedCreatures>();
        Brannock::Game::Network::TCPGameEventProcessor::Register();
        // The local world has no models: its objects come as plain stand-ins.
        Brannock::Game::Network::EventSeams::Get().Spawners =
            std::make_shared<Brannock::Game::Network::PlainSpawners>();
        SignIn(1);
    }
    void TearDown() override
    {
        if (Brannock::Engine::Network::TCPGame* game = Brannock::Engine::Network::TCPGame::Instance())
        {
            game->Destroy(true);
        }
        Brannock::Engine::Logic::SessionData::SetScene(nullptr);
        NetFixture::TearDown();
    }

    // Frames of game time until the predicate holds; the network thread moves on between them.
    bool Play(const std::function<bool()>& predicate) { return StepUntil(predicate, 2000000, 0.01); }

    // The leader once the scene is ready, else null.
    std::shared_ptr<Brannock::Game::Objects::GSprite> Leader() const
    {
        const auto scene = Brannock::Game::Objects::GScene::Current();
        return scene && scene->IsReady() ? scene->Leader : nullptr;
    }
};

} // namespace IntegrationTesting
