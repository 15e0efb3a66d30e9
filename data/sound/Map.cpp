/*
 * Plays a map's background music and the looping sounds of its areas through players borrowed from
 * SoundManager. Start loads the music, copies the scene's areas into m_AreaSoundPlayers and starts
 * a routine that runs CheckAreaSounds at once and again after each wait of one second. An area's
 * player may end by itself, so its slot holds a Ref and a Destroyed callback empties it. OnDestroy
 * gives back whatever is still held.
 */
#include "data/sound/Map.h"

#include "data/session/SessionData.h"
#include "data/settings/GameSetting.h"
#include "data/sound/AudioPlayerBase.h"
#include "data/sound/SoundManager.h"
#include "foundation/runtime/ClientState.h"
#include "foundation/runtime/DateTimeUtils.h"
#include "stage/math/Vector2.h"
#include "stage/routine/Awaitables.h"

#include <fmt/format.h>

namespace Brannock::Game::Components
{
namespace
{

using Engine::Logic::GameSetting;
using Engine::Logic::SessionData;
using Engine::Managers::SoundManager;

struct MapStore
{
    Map::MusicSource Music;
};

std::string MusicOf(std::int32_t mapID)
{
    const Map::MusicSource& source = Engine::Utilities::ClientState::Store<MapStore>().Music;
    return source ? source(mapID) : std::string();
}

} // namespace

// The time counts from the start of the player, not from its last loop: with DelayLoop 3000 and
// LastPlayTicks 10000, 12999 is too early and 13000 is in time. A DelayLoop of 0 or less sets no
// wait.
bool Map::AreaSoundPlayer::InTime(std::int64_t nowTicks) const
{
    if (Player)
    {
        return false;
    }
    return Area.DelayLoop <= 0 || nowTicks - LastPlayTicks >= Area.DelayLoop;
}

void Map::SetMusicSource(MusicSource source)
{
    Engine::Utilities::ClientState::Store<MapStore>().Music = std::move(source);
}

bool Map::HasMusicSource()
{
    return static_cast<bool>(Engine::Utilities::ClientState::Store<MapStore>().Music);
}

AudioPlayerBase* Map::MusicPlayer() const
{
    return m_MusicPlayer.Get();
}

void Map::ResetVolume()
{
    if (AudioPlayerBase* music = m_MusicPlayer.Get())
    {
        music->SetVolume(GameSetting::MusicVolume());
    }
}

void Map::StartMusic()
{
    const std::string music = MusicOf(MapID);
    if (music.empty())
    {
        return;
    }
    AudioPlayerBase* player = SoundManager::LoadFromAssetBundle(
        fmt::format("Musics/{0}.native3d", music), Engine::Managers::ResourcesManager::CacheType::Temporary);
    if (player == nullptr)
    {
        return;
    }
    m_MusicPlayer = Stage::Ref<AudioPlayerBase>::From(*player);
    player->SetLoop(true);
    player->SetLoopDelay(static_cast<float>(MapMusicDelayLoopTicks) / 1000.0f);
    player->SetLimitTime(-1.0f);
    player->SetMaxLifeTime(-1.0f);
    player->Play();
    // Needs m_MusicPlayer set above; it replaces the sound volume that LoadFromAssetBundle gave
    // the player.
    ResetVolume();
}

void Map::Start()
{
    StartMusic();
    m_AreaSoundPlayers.clear();
    if (const auto& scene = SessionData::Scene())
    {
        if (const Objects::AreaSoundsData* areas = scene->AreaSounds())
        {
            for (const Objects::AreaSoundData& area : areas->Areas)
            {
                m_AreaSoundPlayers.push_back(AreaSoundPlayer{area, 0, {}});
            }
        }
    }
    StartRoutine(AreaRoutine(), "AreaSounds");
}

void Map::CheckAreaSounds()
{
    const auto& scene = SessionData::Scene();
    if (!scene)
    {
        return;
    }
    const std::optional<Stage::Vector2> leader = scene->LeaderPosition();
    if (!leader)
    {
        return;
    }
    const Stage::Ref<Map> self = Stage::Ref<Map>::From(*this);
    for (std::size_t i = 0; i < m_AreaSoundPlayers.size(); ++i)
    {
        AreaSoundPlayer& area = m_AreaSoundPlayers[i];
        const float distance = Stage::Vector2::Distance(*leader, area.Area.Position.ToVector2());
        if (distance > area.Area.Radius)
        {
            // The slot is emptied before Destroy, whose callback then finds nothing left to clear.
            const Stage::Ref<AudioPlayerBase> player = std::exchange(area.Player, {});
            if (AudioPlayerBase* playing = player.Get())
            {
                playing->Destroy();
            }
            continue;
        }
        const std::int64_t now = Engine::Utilities::DateTimeUtils::NowTicks();
        if (!area.InTime(now))
        {
            continue;
        }
        AudioPlayerBase* player = SoundManager::LoadFromCache(area.Area.SoundName);
        if (player == nullptr)
        {
            // LastPlayTicks stays as it was, so the next check tries the sound again.
            continue;
        }
        area.LastPlayTicks = now;
        area.Player = Stage::Ref<AudioPlayerBase>::From(*player);
        // Frees the slot when the player ends by itself, such as by the life time LoadFromCache
        // sets, so that InTime can allow a new start. It captures a Ref and an index because the
        // map may be gone or the vector emptied by then.
        player->SetDestroyed(
            [self, i]
            {
                if (Map* map = self.Get(); map != nullptr && i < map->m_AreaSoundPlayers.size())
                {
                    map->m_AreaSoundPlayers[i].Player = {};
                }
            });
        player->SetLoop(true);
        // Interval 4000 with DelayLoop 6000 plays for 4 s and then pauses for 6 s; an Interval of
        // 0 or less plays the whole clip.
        player->SetLoopDelay(area.Area.DelayLoop > 0 ? static_cast<float>(area.Area.DelayLoop) / 1000.0f : 0.0f);
        player->SetLimitTime(area.Area.Interval > 0 ? static_cast<float>(area.Area.Interval) / 1000.0f : -1.0f);
        player->Play();
    }
}

Stage::Routine Map::AreaRoutine()
{
    for (;;)
    {
        CheckAreaSounds();
        Stage::WaitForSeconds wait{1.0};
        co_await wait;
    }
}

void Map::OnDestroy()
{
    if (AudioPlayerBase* music = m_MusicPlayer.Get())
    {
        music->Destroy();
    }
    m_MusicPlayer = {};
    // Moved out first, so that the callbacks run by Destroy find no slots and don't write to the
    // list being walked.
    std::vector<AreaSoundPlayer> areas = std::move(m_AreaSoundPlayers);
    m_AreaSoundPlayers.clear();
    for (AreaSoundPlayer& area : areas)
    {
        if (AudioPlayerBase* player = area.Player.Get())
        {
            player->Destroy();
        }
    }
}

} // namespace Brannock::Game::Components
