/*
 * Checks the voice path from raw bytes to clips and back, the reuse of clips and sources in
 * VocalaAudioManager, and a recording that is made, read as bytes and played again. The first test
 * works on clips directly and carries the same few through conversion, pooling and playback, so
 * its later counts depend on its earlier steps. The second joins a recorder and a player through
 * AudioRecorderAndPlayer.
 */
#include "data/sound/SoundManager.h"
#include "render/audio/AudioPlayer.h"
#include "render/audio/AudioRecorder.h"
#include "render/audio/VocalaAudioManager.h"
#include "render/tests/support/RenderFixture.h"
#include "stage/scene/Scene.h"
#include "stage/scene/SceneObject.h"

#include <gtest/gtest.h>

namespace
{

using namespace Brannock::Game::Components;

class VoiceTest : public RenderTests::RenderFixture
{
};

TEST_F(VoiceTest, BytesAndClipsConvertWithRoundingAndPooledClips)
{
    // Both ends, the silent middle value 127 and two values between; each must survive the round
    // trip unchanged.
    const std::vector<std::uint8_t> bytes{0, 63, 127, 191, 255};
    Stage::AssetPtr<Stage::AudioClip> clip = AudioClipExtensions::BytesToAudioClip(bytes, 1, 8000, false, 1.0f);
    ASSERT_NE(clip, nullptr);
    EXPECT_EQ(clip->Name(), "clip");
    EXPECT_EQ(clip->Samples(), 5);
    EXPECT_EQ(AudioClipExtensions::AudioClipToBytes(*clip), bytes);

    // A stereo buffer gives a clip of half as many frames that holds every sample.
    const std::vector<std::uint8_t> stereoBytes{0, 255, 63, 191, 127, 128};
    Stage::AssetPtr<Stage::AudioClip> stereo = AudioClipExtensions::BytesToAudioClip(stereoBytes, 2, 8000, false, 1.0f);
    ASSERT_NE(stereo, nullptr);
    EXPECT_EQ(stereo->Channels(), 2);
    EXPECT_EQ(stereo->Samples(), 3);
    EXPECT_EQ(AudioClipExtensions::AudioClipToBytes(*stereo), stereoBytes);

    // Louder than full scale is held at the ends; halves round to even.
    Stage::AssetPtr<Stage::AudioClip> loud = AudioClipExtensions::BytesToAudioClip({255, 0}, 1, 8000, false, 3.0f);
    EXPECT_EQ(AudioClipExtensions::AudioClipToBytes(*loud), (std::vector<std::uint8_t>{255, 0}));
    // Steps of 1/128, with silence at byte 127. 0.5 rounds to 0 and 1.5 to 2, giving 127 and 129.
    // Rounding after adding 127 would give 128 for both.
    const float half[] = {0.5f / 128.0f, 1.5f / 128.0f};
    Stage::AssetPtr<Stage::AudioClip> halves = Stage::AudioClip::Create("halves", 2, 1, 8000, false);
    ASSERT_TRUE(halves->SetData(half, 0));
    EXPECT_EQ(AudioClipExtensions::AudioClipToBytes(*halves), (std::vector<std::uint8_t>{127, 129}));

    // A pooled clip of the same shape is handed out again, once.
    VocalaAudioManager::PoolAudioClip(clip);
    // The arguments must match the pooled clip's shape of 5 samples, one channel and 8000 Hz. The
    // second request finds the pool empty and gets a different clip.
    EXPECT_EQ(VocalaAudioManager::GetOrCreateAudioClip(5, 1, 8000, false), clip);
    EXPECT_NE(VocalaAudioManager::GetOrCreateAudioClip(5, 1, 8000, false), clip);
    EXPECT_EQ(VocalaAudioManager::PooledClipCount(), 0u);

    // Sources are reused once they are silent; the replaced clip goes to the pool.
    Stage::AudioSource* first = VocalaAudioManager::PlayClipAtPoint(clip, {1, 2, 3}, 0, false, true);
    ASSERT_NE(first, nullptr);
    // The first source is still sounding, so this call needs a second one.
    EXPECT_NE(VocalaAudioManager::PlayClipAtPoint(clip, {0, 0, 0}, 0, false, true), first);
    VocalaAudioManager::StopAll();
    // After StopAll both sources are silent and the first is taken again. It now holds loud, and
    // the clip it held before is the one counted in the pool.
    EXPECT_EQ(VocalaAudioManager::PlayClipAtPoint(loud, {0, 0, 0}, 0, false, true), first);
    EXPECT_EQ(VocalaAudioManager::PooledClipCount(), 1u);
    EXPECT_EQ(VocalaAudioManager::PooledSourceCount(), 2u);
}

TEST_F(VoiceTest, ARecordingIsCutToItsLengthAndReplayedFromBytes)
{
    // Must come before MakeAudioPlayer, whose result is cast to AudioPlayer below.
    AudioPlayer::UseForSoundManager();
    auto* player = dynamic_cast<AudioPlayer*>(Brannock::Engine::Managers::SoundManager::MakeAudioPlayer());
    ASSERT_NE(player, nullptr);
    Stage::SceneObject& object = Stage::Scene::CreateObject("Voice");
    auto& recorder = object.AddComponent<AudioRecorder>();
    auto& voice = object.AddComponent<AudioRecorderAndPlayer>();
    voice.SetRecorder(&recorder);
    voice.SetPlayer(player);

    // Before the first recording there are no bytes at all, which is told apart from an empty
    // vector.
    EXPECT_FALSE(voice.ResultData().has_value());
    voice.Record();
    StepFor(2.0, 0.1);
    voice.StopRecording();
    ASSERT_NE(voice.Result(), nullptr);
    // 2 s of recording must leave exactly 2 s of samples, with no unused tail of the recording
    // buffer.
    EXPECT_EQ(voice.Result()->Samples(), 2 * AudioRecorder::Frequency);
    const std::optional<std::vector<std::uint8_t>> data = voice.ResultData();
    ASSERT_TRUE(data.has_value());
    EXPECT_EQ(data->size(), static_cast<std::size_t>(2 * AudioRecorder::Frequency));
    // One byte per sample, and 127 is silence.
    EXPECT_EQ(data->front(), 127);

    voice.Play(&*data);
    // Playing from given bytes drops the recorded clip; the player gets a clip of the same length
    // made from those bytes.
    EXPECT_EQ(voice.Result(), nullptr);
    ASSERT_NE(player->Clip(), nullptr);
    EXPECT_EQ(player->Clip()->Samples(), 2 * AudioRecorder::Frequency);
    EXPECT_TRUE(player->IsScheduled());
    // With neither bytes nor a recorded clip, the call must still leave the player scheduled.
    voice.Play(nullptr);
    EXPECT_TRUE(player->IsScheduled());
}

} // namespace
