#pragma once

namespace Brannock::Game::Logic
{

// Registers the world's start-scene components with the engine under their type names ("ObjectManager",
// "StoryBoardManager", "MainCamera", "SkyBoxManager", "AutoPathManager", "LoginMap"), so the start scene's
// template can name them. Safe to call more than once.
class WorldComponents
{
public:
    static void Register();
};

} // namespace Brannock::Game::Logic
