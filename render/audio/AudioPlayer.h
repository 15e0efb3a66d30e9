#pragma once

#include "data/sound/AudioPlayerBase.h"

namespace Brannock::Game::Components
{

// The game's sound player: the sound manager's pooled player with the defaults of a new player (a
// pause of 1 s between loops), to which a player handed back by Destroy returns, so a recycled player
// behaves as a new one. Install it before the sound manager makes its pool.
class AudioPlayer : public AudioPlayerBase
{
public:
    static constexpr float DefaultLoopDelay = 1.0f;

    AudioPlayer() { SetLoopDelay(DefaultLoopDelay); }

    void Destroy() override;
    // Ends the schedule only; a play in progress goes on.
    void StopPlayingRoutine() { EndSchedule(); }

    // Makes the sound manager's pool out of this player type.
    static void UseForSoundManager();
};

} // namespace Brannock::Game::Components
