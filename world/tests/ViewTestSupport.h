#pragma once

// The world fixture with what the views and their name plates read: the world's components registered,
// the built-in resources of the sample content mounted (the plate templates), and the sample Config's
// name colours, titles, creature templates and model parameters.

#include "data/session/Global.h"
#include "data/settings/GameSetting.h"
#include "data/skills/SkillManager.h"
#include "data/templates/NameColorManager.h"
#include "data/titles/AnimatedTitleManager.h"
#include "data/titles/PetManager.h"
#include "gui/native/NativeComponents.h"
#include "render/FXRenderer.h"
#include "render/ObjectRenderer.h"
#include "render/RenderComponents.h"
#include "render/creatures/MonsterRenderer.h"
#include "stage/asset/BuiltinResources.h"
#include "stage/bundle/Bundle.h"
#include "world/WorldComponents.h"
#include "world/plates/UIHeader.h"
#include "world/tests/WorldTestSupport.h"

namespace WorldTesting
{

class ViewTest : public WorldTest
{
protected:
    void SetUp() override
    {
        WorldTest::SetUp();
        // The layers of the other roles, NPCs and pets.
        for (std::size_t i : {5u, 6u, 7u})
        {
            Stage::Layers::SetLayerName(static_cast<int>(6 + i),
                                        std::string(Brannock::Engine::Logic::Global::LayerNames[i]));
        }
        Brannock::Game::Logic::WorldComponents::Register();
        // The plates' templates carry the interface's own components, registered at start-up.
        Brannock::Engine::Utilities::Native::UI::NativeComponents::Register();
        Stage::BuiltinResources::Mount(Stage::Bundle::LoadFromFile(CLIENT_RESOURCES_BUNDLE));
        const auto config = Brannock::Engine::Utilities::AssetBundleUtils::LoadWithCrypto("Config.native3d");
        ASSERT_NE(config, nullptr);
        Brannock::Engine::Managers::NameColorManager::ReadData(config);
        Brannock::Engine::Managers::AnimatedTitleManager::ReadData(config);
        Brannock::Engine::Managers::PetManager::ReadData(config);
        Brannock::Game::Renderers::MonsterRenderer::ReadData(config);
        Brannock::Game::Renderers::ObjectRenderer::ReadData(config);
        Stepper().SetStep(0.05);
    }
    void TearDown() override
    {
        WorldTest::TearDown();
        Stage::BuiltinResources::UnmountAll();
    }

    // A plate of the kind on a new object, as a view makes it.
    template <class T> T* NewPlate(const std::string& kind, const std::string& objectName = "Object")
    {
        Stage::SceneObject& object = Stage::Scene::CreateObject(objectName);
        T* plate = Brannock::Game::Components::UIHeader::Create<T>(object, kind);
        EXPECT_NE(plate, nullptr) << kind;
        return plate;
    }

    static Stage::Color Key(std::string_view key)
    {
        return Brannock::Engine::Managers::NameColorManager::GetColor(key);
    }
};

} // namespace WorldTesting
