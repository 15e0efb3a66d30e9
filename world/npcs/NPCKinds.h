#pragma once

namespace Brannock::Game::Objects
{

// Fills the spawner's deco-bot creator (emptied again with ClientState::ResetAll): it adds the DecoBot
// view with the look the spawner worked out and makes the bot; once placed, a bot with a stall name sits
// and any other stands.
struct NPCKinds
{
    static void Install();
};

} // namespace Brannock::Game::Objects
