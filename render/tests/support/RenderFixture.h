#pragma once

// A fresh World and client state per test over the packed sample content: the Config bundle and the
// effect bundles in the streaming-assets folder, the built-in resources mounted, the project's layers.

#include "data/settings/GameSetting.h"
#include "data/skills/SkillManager.h"
#include "foundation/bundles/AssetBundleUtils.h"
#include "foundation/runtime/BKDebug.h"
#include "foundation/runtime/ClientState.h"
#include "foundation/runtime/MainThread.h"
#include "render/FXRenderer.h"
#include "render/ObjectLocations.h"
#include "render/ObjectRenderer.h"
#include "stage/asset/BuiltinResources.h"
#include "stage/bundle/Bundle.h"
#include "stage/scene/Layers.h"
#include "stage/scene/Scene.h"
#include "stage/scene/SceneObject.h"
#include "testsupport/stage/BundleBuilder.h"
#include "testsupport/stage/WorldFixture.h"

#include <cmath>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <string>

namespace RenderTests
{

inline constexpr Stage::LayerName ProjectLayers[] = {
    {5, "UI"},      {8, "Terrain Objects"}, {9, "Game Objects"}, {10, "Model Previews"},
    {11, "Leader"}, {12, "Other Roles"},    {13, "NPC"},         {14, "Pet"},
    {15, "Map Fx"}, {16, "Equip Fx"},       {17, "Skill Fx"},    {18, "Object Fx"},
    {19, "Shadow"},
};

class RenderFixture : public Stage::Testing::WorldFixture
{
protected:
    void AdjustOptions(Stage::WorldOptions& options) override
    {
        options.Device.StreamingAssetsPath = RENDER_TEST_CONTENT_DIR;
    }

    void SetUp() override
    {
        WorldFixture::SetUp();
        Brannock::Engine::Utilities::ClientState::ResetAll();
        Brannock::Engine::Utilities::BKDebug::SetEnable(true);
        Brannock::Engine::Utilities::BKDebug::SetWriteToFile(false);
        Stage::Layers::Install(ProjectLayers);
        Stage::BuiltinResources::Mount(Stage::Bundle::LoadFromFile(RENDER_TEST_BUILTIN_BUNDLE));
    }

    void TearDown() override
    {
        Brannock::Engine::Utilities::AssetBundleUtils::ClearCache();
        Stage::BuiltinResources::UnmountAll();
        Brannock::Engine::Utilities::ClientState::ResetAll();
        WorldFixture::TearDown();
    }

    // The sample Config bundle as the client opens it.
    static Brannock::Engine::Utilities::AssetBundlePtr Config()
    {
        return Brannock::Engine::Utilities::AssetBundleUtils::LoadWithCrypto("Config.native3d");
    }

    // The model tables and the skill effect records of the sample Config bundle.
    static void ReadModelConfig()
    {
        const auto config = Config();
        Brannock::Game::Renderers::ObjectLocations::ReadData(config);
        Brannock::Game::Renderers::ObjectRenderer::ReadData(config);
        Brannock::Engine::Managers::SkillManager::ReadData(config);
    }

    // Opens the packed effect bundles and keeps them under the names the effect factory asks for.
    static void KeepEffectBundles()
    {
        using Brannock::Engine::Utilities::AssetBundleUtils;
        const std::map<std::string, std::string> bundles{
            {"SkillFx", "Skills.native3d"},
            {"ObjectFx", "ObjectFX.native3d"},
            {"MonsterFx", "MonsterFx.native3d"},
            {"Fx", "Fx.native3d"},
            {"WeaponVisualGemFx", "WeaponVisualGemFx.native3d"},
            {"FashionGemFx", "FashionGemFx.native3d"},
        };
        for (const auto& [name, file] : bundles)
        {
            AssetBundleUtils::AddToCache(name, AssetBundleUtils::LoadWithCrypto(file));
        }
    }

    // A Config bundle holding only these documents (name without extension -> text).
    static Brannock::Engine::Utilities::AssetBundlePtr ConfigWith(const std::map<std::string, std::string>& documents)
    {
        Stage::Testing::BundleBuilder builder("Config");
        for (const auto& [name, text] : documents)
        {
            builder.Text("Config/" + name + ".xml", text);
        }
        return builder.Load();
    }

    static std::string SampleDocument(const std::string& relativePath)
    {
        std::ifstream in(std::filesystem::path(CLIENT_SAMPLE_CONFIG_DIR) / relativePath, std::ios::binary);
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }

    // Steps whole frames of `dt` covering `seconds`.
    void StepFor(double seconds, double dt) { StepFrames(static_cast<int>(std::lround(seconds / dt)), dt); }

    std::size_t Errors(const std::string& part) const { return CountContaining(Stage::LogType::Error, part); }
    std::size_t Logs(const std::string& part) const { return CountContaining(Stage::LogType::Log, part); }
};

// Runs every case with loading at once (false) and by routines over later frames (true), over the model
// tables, the skill effect records and the effect bundles, with the effect factory, its "Temporary
// Templates" and the main-thread host in the scene.
class LoadFormTest : public RenderFixture, public ::testing::WithParamInterface<bool>
{
public:
    static std::string FormName(const ::testing::TestParamInfo<bool>& param)
    {
        return param.param ? "Routine" : "AtOnce";
    }

protected:
    void SetUp() override
    {
        RenderFixture::SetUp();
        Brannock::Engine::Logic::GameSetting::SetUseAsyncLoad(GetParam());
        ReadModelConfig();
        KeepEffectBundles();
        Stage::Scene::CreateObject("MainThread").AddComponent<Brannock::Engine::Utilities::MainThread>();
        m_Temporary = &Stage::Scene::CreateObject("Temporary Templates");
        m_Fx = &Stage::Scene::CreateObject("FXRenderer").AddComponent<Brannock::Game::Renderers::FXRenderer>();
    }

    Stage::SceneObject* m_Temporary = nullptr;
    Brannock::Game::Renderers::FXRenderer* m_Fx = nullptr;
};

} // namespace RenderTests
