/*
 * Steps audio sources through fixed frames and compares their playing flag, position and logged
 * events with what the clip length predicts. Playback runs on unscaled time, leaves pauses out of
 * the position, and writes start, pause, resume, stop and end events to a shared log. The fixture
 * clears that log after building a source, so each test sees only what it caused itself. The last
 * test covers the layout of clip data and a microphone that has no devices.
 */
#include "stage/audio/AudioClip.h"
#include "stage/audio/AudioLog.h"
#include "stage/audio/AudioSource.h"
#include "stage/audio/Microphone.h"
#include "stage/scene/Scene.h"
#include "stage/time/Time.h"
#include "testsupport/stage/WorldFixture.h"

using namespace Stage;

namespace
{
class AudioSourceTest : public Testing::WorldFixture
{
protected:
    AudioSource& MakeSource(float clipSeconds = 1.0f)
    {
        AudioSource& source = Scene::CreateObject("Speaker").AddComponent<AudioSource>();
        // One channel at 1000 samples per second, so the sample count is the length in seconds
        // times 1000.
        source.SetClip(AudioClip::Create("Beep", static_cast<int>(clipSeconds * 1000), 1, 1000, false));
        // Changing a clip can itself be logged as an event, so the log is cleared after SetClip
        // and the expected lists can begin with Start.
        AudioLog::Current().Clear();
        return source;
    }
    std::vector<AudioEventKind> Kinds() const
    {
        std::vector<AudioEventKind> kinds;
        for (const AudioEvent& event : AudioLog::Current().Events())
        {
            kinds.push_back(event.Kind);
        }
        return kinds;
    }
};

TEST_F(AudioSourceTest, PlaysForTheClipLengthOnTheUnscaledClock)
{
    struct Case
    {
        const char* Name;
        bool Loop;
        float TimeScale;
        float Delay;
        int Frames; // of 0.1 s after the start
        bool Playing;
        float Position;
    };
    // A source waiting for its delay counts as playing, at position 0. With a delay of 0.5 s, 12
    // frames give 1.2 - 0.5 = 0.7 and 15 frames reach the full 1 s. The looping source at 1.3 s
    // has wrapped to 0.3.
    const Case cases[] = {
        {"half way", false, 1.0f, 0.0f, 5, true, 0.5f},
        {"at the end", false, 1.0f, 0.0f, 10, false, 1.0f},
        {"time scale ignored", false, 0.25f, 0.0f, 10, false, 1.0f},
        {"looping wraps", true, 1.0f, 0.0f, 13, true, 0.3f},
        {"during the delay", false, 1.0f, 0.5f, 3, true, 0.0f},
        {"after the delay", false, 1.0f, 0.5f, 12, true, 0.7f},
        {"delay and length", false, 1.0f, 0.5f, 15, false, 1.0f},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.Name);
        // At a scale of 0.25, ten frames are only 0.25 s of scaled time. The clip still ends,
        // because 1 s of unscaled time has passed.
        Time::SetTimeScale(c.TimeScale);
        Step(0.1); // the scale takes effect
        AudioSource& source = MakeSource();
        source.SetLoop(c.Loop);
        if (c.Delay > 0.0f)
        {
            source.PlayDelayed(c.Delay);
        }
        else
        {
            source.Play();
        }
        StepFrames(c.Frames, 0.1);
        EXPECT_EQ(source.IsPlaying(), c.Playing);
        if (c.Playing)
        {
            EXPECT_NEAR(source.Time(), c.Position, 1e-4f);
        }
        // A loop that wraps logs neither an End nor a second Start, and a delayed source logs one
        // Start as well.
        const std::vector<AudioEventKind> expected =
            c.Playing ? std::vector<AudioEventKind>{AudioEventKind::Start}
                      : std::vector<AudioEventKind>{AudioEventKind::Start, AudioEventKind::End};
        EXPECT_EQ(Kinds(), expected);
        DestroyImmediate(source.GetSceneObject());
    }
}

TEST_F(AudioSourceTest, PauseIsExcludedFromThePosition)
{
    AudioSource& source = MakeSource();
    source.Play();
    StepFrames(3, 0.1);
    source.Pause();
    EXPECT_FALSE(source.IsPlaying());
    // Two seconds of pause, twice the clip's length: if they counted, the clip would be over
    // before UnPause.
    StepFrames(20, 0.1);
    EXPECT_NEAR(source.Time(), 0.3f, 1e-4f);
    source.UnPause();
    StepFrames(5, 0.1);
    EXPECT_TRUE(source.IsPlaying());
    EXPECT_NEAR(source.Time(), 0.8f, 1e-4f);
    // 0.3 + 0.5 + 0.2 s played reach the clip's end.
    StepFrames(2, 0.1);
    EXPECT_FALSE(source.IsPlaying());
    EXPECT_EQ(Kinds(), (std::vector<AudioEventKind>{AudioEventKind::Start, AudioEventKind::Pause,
                                                    AudioEventKind::Resume, AudioEventKind::End}));
}

TEST_F(AudioSourceTest, RefusesToPlayWhereNothingWouldBeHeardAndStopsOnDeactivation)
{
    AudioSource& source = MakeSource();
    source.GetSceneObject().SetActive(false);
    source.Play();
    EXPECT_FALSE(source.IsPlaying());
    EXPECT_EQ(CountOf(LogType::Warning), 1u);
    source.GetSceneObject().SetActive(true);

    AudioSource& silent = Scene::CreateObject("Empty").AddComponent<AudioSource>();
    // This source has no clip, which is refused with a warning just like the inactive object
    // above.
    silent.Play();
    EXPECT_FALSE(silent.IsPlaying());
    EXPECT_EQ(CountOf(LogType::Warning), 2u);

    source.SetLoop(true);
    source.SetVolume(3.0f);
    source.Play();
    StepFrames(4, 0.1);
    source.GetSceneObject().SetActive(false);
    EXPECT_FALSE(source.IsPlaying());
    // Deactivation ends the playback for good, even for a looping source: activating the object
    // again does not resume it.
    source.GetSceneObject().SetActive(true);
    EXPECT_FALSE(source.IsPlaying());

    const auto& events = AudioLog::Current().Events();
    // Only the one successful Play left events, a Start and a Stop. The two refused calls logged a
    // warning to the console but nothing here.
    ASSERT_EQ(events.size(), 2u);
    EXPECT_EQ(events[0].Kind, AudioEventKind::Start);
    EXPECT_EQ(events[0].ObjectPath, "/Speaker");
    EXPECT_EQ(events[0].ClipName, "Beep");
    EXPECT_FLOAT_EQ(events[0].Volume, 1.0f); // clamped
    EXPECT_TRUE(events[0].Loop);
    EXPECT_EQ(events[1].Kind, AudioEventKind::Stop);
    EXPECT_EQ(events[1].Frame, events[0].Frame + 4);
    EXPECT_NEAR(events[1].Time - events[0].Time, 0.4, 1e-9);

    source.SetClip(nullptr);
    EXPECT_EQ(Kinds().back(), AudioEventKind::ClipChange);
}

TEST_F(AudioSourceTest, ClipDataAndTheInertMicrophone)
{
    auto clip = AudioClip::Create("Voice", 4, 2, 8000, false);
    ASSERT_NE(clip, nullptr);
    EXPECT_FLOAT_EQ(clip->Length(), 4.0f / 8000.0f);
    const float written[] = {1, 2, 3, 4, 5, 6};
    // The offset counts samples per channel, so 1 skips two floats here. The six values fill
    // floats 2 to 7 of the clip's 8.
    EXPECT_TRUE(clip->SetData(written, 1));
    std::vector<float> read(10, -1.0f);
    EXPECT_TRUE(clip->GetData(read, 0));
    // Reading past the end still succeeds: the 8 floats of the clip are copied and the last two of
    // the buffer keep their -1.
    EXPECT_EQ(read, (std::vector<float>{0, 0, 1, 2, 3, 4, 5, 6, -1, -1}));
    std::vector<float> tail(2, -1.0f);
    EXPECT_TRUE(clip->GetData(tail, 3));
    EXPECT_EQ(tail, (std::vector<float>{5, 6}));
    EXPECT_FALSE(clip->GetData(tail, -1));
    EXPECT_EQ(AudioClip::Create("Bad", 4, 0, 8000, false), nullptr);

    EXPECT_TRUE(Microphone::Devices().empty());
    auto recorded = Microphone::Start("", false, 10, 44100);
    // Start returns a full-length clip although no device exists: 10 s at 44100 samples per second
    // make 441000 samples. Nothing counts as recording afterwards.
    ASSERT_NE(recorded, nullptr);
    EXPECT_EQ(recorded->Samples(), 441000);
    EXPECT_FLOAT_EQ(recorded->Length(), 10.0f);
    EXPECT_FALSE(Microphone::IsRecording(""));
    Microphone::End("");
}
} // namespace
