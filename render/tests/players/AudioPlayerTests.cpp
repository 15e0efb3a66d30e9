#include "data/sound/SoundManager.h"
#include "render/audio/AudioPlayer.h"
#include "render/tests/support/RenderFixture.h"
#include "stage/audio/AudioClip.h"
#include "stage/audio/AudioLog.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

namespace
{

using Brannock::Engine::Managers::SoundManager;
using Brannock::Game::Components::AudioPlayer;

class AudioPlayerTest : public RenderTests::RenderFixture
{
protected:
    void SetUp() override
    {
        RenderFixture::SetUp();
        AudioPlayer::UseForSoundManager();
        m_Clip = Stage::AudioClip::Create("Beep", 2000, 1, 1000, false);
        Stage::AudioLog::Current().Clear();
    }

    AudioPlayer& Take()
    {
        auto* player = dynamic_cast<AudioPlayer*>(SoundManager::MakeAudioPlayer());
        EXPECT_NE(player, nullptr);
        player->SetClip(m_Clip);
        return *player;
    }

    // The times at which the clip started to sound.
    static std::vector<long> StartTimes()
    {
        std::vector<long> times;
        for (const Stage::AudioEvent& event : Stage::AudioLog::Current().Events())
        {
            if (event.ClipName == "Beep" && event.Kind == Stage::AudioEventKind::Start)
            {
                times.push_back(std::lround(event.Time * 10.0));
            }
        }
        return times;
    }

    static bool IsPlayerLive(const AudioPlayer& player)
    {
        const auto live = SoundManager::PlayingSounds();
        return std::find(live.begin(), live.end(), &player) != live.end();
    }

    Stage::AssetPtr<Stage::AudioClip> m_Clip;
};

// Times are tenths of a second on the stepped clock.
TEST_F(AudioPlayerTest, DelayLoopPauseAndLifeTimer)
{
    AudioPlayer& player = Take();
    EXPECT_FLOAT_EQ(player.LoopDelay(), 1.0f);
    player.SetDelay(2.0f);
    player.SetLoop(true);
    player.SetLoopDelay(5.0f);
    player.Play();
    StepFor(20.0, 0.1);
    EXPECT_EQ(StartTimes(), (std::vector<long>{20, 90, 160}));
    player.Destroy();

    // A life of 10 s ends the player whether or not its sound is done; a second Play restarts the
    // life from there instead of keeping the first timer.
    Stage::AudioLog::Current().Clear();
    AudioPlayer& timed = Take();
    timed.SetLoop(true);
    timed.SetMaxLifeTime(10.0f);
    timed.Play();
    StepFor(5.0, 0.1);
    timed.Play();
    StepFor(6.0, 0.1);
    EXPECT_TRUE(IsPlayerLive(timed));
    StepFor(4.1, 0.1);
    EXPECT_FALSE(IsPlayerLive(timed));
    EXPECT_FALSE(timed.GetSceneObject().ActiveSelf());
}

TEST_F(AudioPlayerTest, ARecycledPlayerStartsFromANewPlayersDefaults)
{
    AudioPlayer& first = Take();
    first.SetDelay(1.0f);
    first.SetLoopDelay(4.0f);
    first.SetLimitTime(0.5f);
    first.SetMaxLifeTime(3.0f);
    first.SetDestroyAfterStop(true);
    int destroyed = 0;
    first.SetDestroyed([&] { ++destroyed; });
    first.Destroy();
    EXPECT_EQ(destroyed, 1);

    AudioPlayer& again = Take();
    EXPECT_EQ(&again, &first);
    EXPECT_FLOAT_EQ(again.Delay(), 0.0f);
    EXPECT_FLOAT_EQ(again.LoopDelay(), AudioPlayer::DefaultLoopDelay);
    EXPECT_FLOAT_EQ(again.LimitTime(), -1.0f);
    EXPECT_FLOAT_EQ(again.MaxLifeTime(), -1.0f);
    EXPECT_FALSE(again.DestroyAfterStop());
    EXPECT_FALSE(again.Loop());

    // It pauses between loops like a player that was never destroyed.
    again.SetLoop(true);
    again.Play();
    StepFor(7.0, 0.1);
    EXPECT_EQ(StartTimes(), (std::vector<long>{0, 30, 60}));

    // Stop without DestroyAfterStop ends the sound for good and keeps the player out.
    again.Stop();
    StepFor(5.0, 0.1);
    EXPECT_EQ(StartTimes().size(), 3u);
    EXPECT_TRUE(IsPlayerLive(again));
}

TEST_F(AudioPlayerTest, StopPlayingRoutineLeavesTheSoundPlaying)
{
    AudioPlayer& player = Take();
    player.SetLoop(true);
    player.Play();
    StepFor(0.5, 0.1);
    player.StopPlayingRoutine();
    EXPECT_FALSE(player.IsScheduled());
    EXPECT_TRUE(player.Source()->IsPlaying());
    StepFor(5.0, 0.1);
    EXPECT_EQ(StartTimes().size(), 1u);
}

} // namespace
