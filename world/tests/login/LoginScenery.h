#pragma once

// The login scenery over the sample content: the item and role tables, the login maps, the scenery
// templates and the effect bundles, with the start scene's renderers and its login map.

#include "data/items/ItemManager.h"
#include "foundation/bundles/AssetBundleUtils.h"
#include "render/FXRenderer.h"
#include "render/map/MapRenderer.h"
#include "render/roles/RoleRenderer.h"
#include "stage/scene/Layers.h"
#include "stage/scene/Scene.h"
#include "world/login/LoginMap.h"
#include "world/tests/WorldTestSupport.h"

namespace WorldTesting
{
inline Brannock::Game::Components::LoginMap& StartLoginScenery()
{
    using Brannock::Engine::Utilities::AssetBundleUtils;
    Stage::Layers::Install(ProjectLayers);
    const auto config = AssetBundleUtils::LoadWithCrypto("Config.native3d");
    Brannock::Engine::Managers::ItemManager::ReadData(config);
    Brannock::Game::Renderers::RoleRenderer::ReadData(config);
    Brannock::Game::Renderers::MapRenderer::ReadData(config);
    AssetBundleUtils::AddToCache("MapObjects", AssetBundleUtils::LoadWithCrypto("MapObjects.native3d"));
    AssetBundleUtils::AddToCache("Fx", AssetBundleUtils::LoadWithCrypto("Fx.native3d"));
    Stage::Scene::CreateObject("Temporary Templates");
    Stage::SceneObject& start = Stage::Scene::CreateObject("Start Scene");
    start.AddComponent<Brannock::Game::Renderers::FXRenderer>();
    start.AddComponent<Brannock::Game::Renderers::RoleRenderer>();
    start.AddComponent<Brannock::Game::Renderers::MapRenderer>();
    return start.AddComponent<Brannock::Game::Components::LoginMap>();
}
} // namespace WorldTesting
