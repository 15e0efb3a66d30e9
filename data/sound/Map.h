#pragma once

#include "data/session/GSceneBase.h"
#include "stage/core/Ref.h"
#include "stage/routine/Routine.h"
#include "stage/scene/Component.h"

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace Brannock::Game::Components
{
class AudioPlayerBase;

// The map component on the loaded map's scene object: plays the map's music and, once a second, starts
// the area sounds the leader stands in and stops those he has left.
class Map : public Stage::Component
{
public:
    // Milliseconds between two plays of the map music.
    static constexpr std::int32_t MapMusicDelayLoopTicks = 10000;
    // The music name of a map id ("" for an unknown map).
    using MusicSource = std::function<std::string(std::int32_t mapID)>;

    struct AreaSoundPlayer
    {
        Objects::AreaSoundData Area;
        // DateTimeUtils::NowTicks of the last start; 0 at first.
        std::int64_t LastPlayTicks = 0;
        Stage::Ref<AudioPlayerBase> Player;

        // False while a player exists; otherwise whether DelayLoop has passed since the last start.
        [[nodiscard]] bool InTime(std::int64_t nowTicks) const;
    };

    // The map renderer installs the look-up of a map's music.
    static void SetMusicSource(MusicSource source);
    [[nodiscard]] static bool HasMusicSource();

    std::int32_t MapID = 0;

    // The music takes GameSetting::MusicVolume.
    void ResetVolume();
    // One area check (the background routine runs it at once and then every second).
    void CheckAreaSounds();

    [[nodiscard]] AudioPlayerBase* MusicPlayer() const;
    [[nodiscard]] const std::vector<AreaSoundPlayer>& AreaSoundPlayers() const { return m_AreaSoundPlayers; }

    void Start() override;
    void OnDestroy() override;

private:
    Stage::Routine AreaRoutine();
    void StartMusic();

    Stage::Ref<AudioPlayerBase> m_MusicPlayer;
    std::vector<AreaSoundPlayer> m_AreaSoundPlayers;
};

} // namespace Brannock::Game::Components
