#include "data/session/SessionData.h"
#include "data/settings/GameSetting.h"
#include "data/sound/AudioPlayerBase.h"
#include "data/sound/Map.h"
#include "data/sound/SoundManager.h"
#include "data/templates/TemplateException.h"
#include "data/tests/support/DataFixture.h"
#include "stage/audio/AudioClip.h"
#include "stage/audio/AudioLog.h"
#include "stage/scene/Scene.h"

#include <gtest/gtest.h>
#include <pugixml.hpp>

#include <fstream>
#include <sstream>

namespace
{

using namespace Brannock::Engine::Managers;
using Brannock::Engine::Logic::GameSetting;
using Brannock::Engine::Logic::SessionData;
using Brannock::Engine::Utilities::AssetBundleUtils;
using Brannock::Game::Components::AudioPlayerBase;
using Brannock::Game::Components::Map;
using Brannock::Game::Objects::AreaSoundData;
using Brannock::Game::Objects::AreaSoundsData;
using Stage::Testing::BundleBuilder;

std::string SampleDocument(const std::string& name)
{
    // Binary mode hands the XML over byte for byte. A file that cannot be opened gives an empty
    // string here, so the failure only shows once the document is read.
    std::ifstream in(std::string(CLIENT_SAMPLE_CONFIG_DIR) + "/" + name, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// A silent clip of that many seconds (1000 frames a second).
BundleBuilder& Clip(BundleBuilder& builder, const std::string& path, int seconds)
{
    // The frame count is seconds times the frequency, so the 5-second clips of the fixture have
    // 5000 frames.
    return builder.Described(path, Stage::AssetType::AudioClip,
                             "<AudioClip frequency=\"1000\" channels=\"1\" frames=\"" + std::to_string(seconds * 1000) +
                                 "\" encoding=\"silent\"/>");
}

// Answers the scene queries straight from public fields, so a test changes the scene by assignment
// between frames. An empty Leader means that there is no leader, and MapComponent is a plain
// pointer that owns nothing.
class StandInScene final : public Brannock::Game::Objects::GSceneBase
{
public:
    std::optional<Stage::Vector2> LeaderPosition() const override { return Leader; }
    const AreaSoundsData* AreaSounds() const override { return &Areas; }
    Map* Map3DObject() const override { return MapComponent; }

    std::optional<Stage::Vector2> Leader;
    AreaSoundsData Areas;
    Map* MapComponent = nullptr;
};

class SoundTest : public Brannock::Testing::DataFixture
{
protected:
    void SetUp() override
    {
        // The base SetUp resets the client state, so it has to run before the templates and the
        // bundle are loaded.
        DataFixture::SetUp();
        BundleBuilder config("Config");
        config.Text("Config/CreatureSounds.xml", SampleDocument("CreatureSounds.xml"))
            .Text("Config/UISounds.xml", SampleDocument("UISounds.xml"));
        SoundManager::ReadData(config.Load());

        BundleBuilder sounds("Sound");
        // Several tests count on clips that are absent from this list, such as Thunder; adding a
        // name can turn their expected null into a player.
        for (const char* name : {"UI_Click", "UI_Open", "Swing_01", "Hit_Metal", "Wolf_Step", "Wind", "Birds"})
        {
            Clip(sounds, std::string("Sounds/") + name + ".wav", 5);
        }
        AssetBundleUtils::AddToCache("Sound", sounds.Load());
        // Starts each test with an empty event log, since the tests compare exact event counts.
        Stage::AudioLog::Current().Clear();
    }
    void TearDown() override
    {
        // The session is reset while the world still exists; the base TearDown then ends both the
        // client state and the world.
        SessionData::Reset();
        DataFixture::TearDown();
    }

    // (time, kind) of the audio events of one clip.
    static std::vector<std::pair<double, Stage::AudioEventKind>> EventsOf(const std::string& clip)
    {
        // Events keep the order of the log. Kinds other than Start and Stop are left out, so one
        // full play of a clip counts as exactly two entries.
        std::vector<std::pair<double, Stage::AudioEventKind>> events;
        for (const Stage::AudioEvent& event : Stage::AudioLog::Current().Events())
        {
            if (event.ClipName == clip &&
                (event.Kind == Stage::AudioEventKind::Start || event.Kind == Stage::AudioEventKind::Stop))
            {
                events.emplace_back(event.Time, event.Kind);
            }
        }
        return events;
    }
};

TEST_F(SoundTest, SampleTemplatesAreRead)
{
    const CreatureSound* role = SoundManager::GetCreatureSound("Role_KiemKhach_Nam");
    ASSERT_NE(role, nullptr);
    const auto& attack = role->ActionSounds.at("Attack").Sounds;
    ASSERT_EQ(attack.size(), 2U);
    EXPECT_EQ(attack[1].SoundName, "Hit_Metal");
    EXPECT_FLOAT_EQ(attack[1].Delay, 0.35f);
    const CreatureSound* wolf = SoundManager::GetCreatureSound("Monster_SoiXam"); // another element name
    ASSERT_NE(wolf, nullptr);
    ASSERT_EQ(wolf->ActionSounds.at("Run").Sounds.size(), 1U); // the later "Run" replaced the first
    EXPECT_EQ(wolf->ActionSounds.at("Run").Sounds[0].SoundName, "Wolf_Step");
    ASSERT_NE(SoundManager::GetUISound("CloseWindow"), nullptr);
    EXPECT_EQ(SoundManager::GetUISound("CloseWindow")->SoundName, "UI_Close");
    // The lookup is case-sensitive: the type is stored as "Click".
    EXPECT_EQ(SoundManager::GetUISound("click"), nullptr);

    // Creature sounds: each player delayed as the template says; missing clips are passed over.
    const std::vector<AudioPlayerBase*> players = SoundManager::LoadCreatureSounds("Role_KiemKhach_Nam", "Attack");
    ASSERT_EQ(players.size(), 2U);
    EXPECT_FLOAT_EQ(players[1]->Delay(), 0.35f);
    EXPECT_EQ(SoundManager::LoadCreatureSounds("Monster_SoiXam", "Attack").size(), 0U);
    EXPECT_TRUE(SoundManager::LoadCreatureSounds("Monster_SoiXam", "Fly").empty());
    EXPECT_TRUE(SoundManager::LoadCreatureSounds("Nobody", "Attack").empty());

    pugi::xml_document broken;
    // The second record has no SoundName, so reading throws there, after record "A" has already
    // been stored.
    ASSERT_TRUE(broken.load_string(R"(<UISounds><Data Type="A" SoundName="X"/><Data Type="B"/></UISounds>)"));
    EXPECT_THROW(SoundManager::ReadUISounds(broken.document_element()), Brannock::Engine::Utilities::TemplateException);
    EXPECT_NE(SoundManager::GetUISound("A"), nullptr); // records before the failure stay
}

TEST_F(SoundTest, UISoundsByTypePlayOnceAndGoBackToThePool)
{
    // Set before the load, because the player is expected to carry the sound volume as soon as it
    // is handed out.
    GameSetting::SetSoundVolume(0.6f);
    AudioPlayerBase* click = SoundManager::LoadUISound("Click");
    ASSERT_NE(click, nullptr);
    EXPECT_EQ(click->Clip()->Name(), "UI_Click");
    EXPECT_FLOAT_EQ(click->Volume(), 0.6f);
    EXPECT_FLOAT_EQ(click->MaxLifeTime(), SoundManager::SoundMaxLifeTime);
    EXPECT_EQ(click->GetSceneObject().Name(), "UI_Click");
    click->Destroy();

    EXPECT_EQ(SoundManager::LoadUISound("GetItem"), nullptr); // its clip is not in the bundle
    EXPECT_EQ(SoundManager::LoadUISound("Unknown"), nullptr);
    EXPECT_TRUE(SoundManager::PlayingSounds().empty());

    SoundManager::PlayUISound("OpenWindow");
    ASSERT_EQ(SoundManager::PlayingSounds().size(), 1U);
    // Keeps the address of the scene object, not the player, to recognise it later. It can still
    // be queried after the sound ends because the pool deactivates the object instead of deleting
    // it.
    Stage::SceneObject* object = &SoundManager::PlayingSounds()[0]->GetSceneObject();
    // 49 frames make 4.9 s, just short of the 5-second clip; the two frames after them reach 5.1
    // s.
    StepFrames(49, 0.1);
    EXPECT_EQ(SoundManager::PlayingSounds().size(), 1U);
    StepFrames(2, 0.1); // the clip's 5 seconds are over: stopped, destroyed, parked
    EXPECT_TRUE(SoundManager::PlayingSounds().empty());
    EXPECT_FALSE(object->ActiveSelf());
    EXPECT_EQ(EventsOf("UI_Open").size(), 2U);

    // The parked object is handed out again, reset.
    AudioPlayerBase* again = SoundManager::LoadUISound("Click");
    ASSERT_NE(again, nullptr);
    EXPECT_EQ(&again->GetSceneObject(), object);
    // The previous use ended by destroying itself after the stop, so a flag left over from it
    // would show here.
    EXPECT_FALSE(again->DestroyAfterStop());
    EXPECT_FALSE(again->Loop());
}

TEST_F(SoundTest, AMissingClipIsRememberedUntilTheMapChanges)
{
    // The null result itself is cached: the second call returns it without another search, which
    // is why IsCached is true and the error is logged once.
    EXPECT_EQ(SoundManager::LoadFromCache("Thunder"), nullptr);
    EXPECT_EQ(SoundManager::LoadFromCache("Thunder"), nullptr);
    EXPECT_TRUE(SoundManager::IsCached("Thunder"));
    EXPECT_EQ(Logged(Stage::LogType::Error, "Can not find asset Thunder"), 1U); // searched once

    // The clip arrives with a new sound bundle, but the cache still says missing until a map change.
    BundleBuilder sounds("Sound");
    Clip(sounds, "Sounds/Thunder.wav", 2);
    AssetBundleUtils::AddToCache("Sound", sounds.Load());
    EXPECT_EQ(SoundManager::LoadFromCache("Thunder"), nullptr);
    // Drops the remembered miss along with the other cache entries, so the next load searches the
    // new bundle.
    SoundManager::CollectGarbages();
    EXPECT_FALSE(SoundManager::IsCached("Thunder"));
    EXPECT_NE(SoundManager::LoadFromCache("Thunder"), nullptr);
}

TEST_F(SoundTest, CollectingGarbageSparesClipsThatStillPlay)
{
    AudioPlayerBase* wind = SoundManager::LoadFromCache("Wind");
    AudioPlayerBase* birds = SoundManager::LoadFromCache("Birds");
    ASSERT_TRUE(wind && birds);
    // The clips are held here so that their payloads can still be inspected after the players and
    // cache entries are gone.
    const Stage::AssetPtr<Stage::AudioClip> windClip = wind->Clip();
    const Stage::AssetPtr<Stage::AudioClip> birdsClip = birds->Clip();
    wind->Play();
    birds->Destroy();
    SoundManager::CollectGarbages();
    EXPECT_TRUE(windClip->HasPayload());
    EXPECT_FALSE(birdsClip->HasPayload());
    // Sparing concerns the payload only. The cache entry of Wind is dropped as well, although its
    // player keeps sounding.
    EXPECT_FALSE(SoundManager::IsCached("Wind"));
    EXPECT_TRUE(wind->Source()->IsPlaying());
}

class MapSoundTest : public SoundTest
{
protected:
    void SetUp() override
    {
        SoundTest::SetUp();
        m_Scene = std::make_shared<StandInScene>();
        SessionData::SetScene(m_Scene);
    }

    // Creates the map object and makes it known to the scene. Call it after the areas and volumes
    // are set and before the first step, because that step starts the component. The ID 7 is the
    // one the music test maps to a track.
    Map& AddMap()
    {
        Map& map = Stage::Scene::CreateObject("Map").AddComponent<Map>();
        map.MapID = 7;
        m_Scene->MapComponent = &map;
        return map;
    }

    std::shared_ptr<StandInScene> m_Scene;
};

TEST_F(MapSoundTest, AreaSoundsFollowTheLeaderOnTheAudioClock)
{
    // Plays of 2 s, 3 s apart, within a 10-second life.
    m_Scene->Areas.Areas.push_back(AreaSoundData{Stage::Vector2Int(100, 0), 50.0f, "Wind", 2000, 3000});
    m_Scene->Areas.Areas.push_back(AreaSoundData{Stage::Vector2Int(0, 0), 10.0f, "Birds", 0, 0});
    // The distance to the wind is 150 - 100 = 50, equal to its radius, so this also checks that
    // the boundary counts as inside. The birds are 150 away with a radius of 10.
    m_Scene->Leader = Stage::Vector2(150.0f, 0.0f); // exactly on the wind's radius, far from the birds
    Map& map = AddMap();
    Step(0.1); // starts: the first check at 0.1 s
    StepFrames(100, 0.1);

    using Kind = Stage::AudioEventKind;
    // One round takes 2 s of sound and 3 s of rest, counted from the start at 0.1 s: stop at 0.1 +
    // 2 = 2.1, start again at 2.1 + 3 = 5.1. The 5-second clip is therefore cut short each time.
    // The 100 frames end at 10.1 s, just far enough to see the restart.
    const std::vector<std::pair<double, Kind>> expected = {
        {0.1, Kind::Start},
        {2.1, Kind::Stop},
        {5.1, Kind::Start},
        {7.1, Kind::Stop},
        // At 10.1 s the life is over; the check of that second starts the next one (DelayLoop has passed).
        {10.1, Kind::Start}};
    const auto events = EventsOf("Wind");
    ASSERT_EQ(events.size(), expected.size());
    for (std::size_t i = 0; i < expected.size(); ++i)
    {
        EXPECT_NEAR(events[i].first, expected[i].first, 1e-6) << i;
        EXPECT_EQ(events[i].second, expected[i].second) << i;
    }
    EXPECT_TRUE(EventsOf("Birds").empty());
    // Each area has an entry, in the order of the scene's list, even when it has no player; index
    // 0 is the wind.
    ASSERT_EQ(map.AreaSoundPlayers().size(), 2U);
    EXPECT_TRUE(map.AreaSoundPlayers()[0].Player);

    // A step beyond the radius: the next check stops and forgets the sound.
    m_Scene->Leader = Stage::Vector2(150.01f, 0.0f);
    // Areas are checked once a second rather than every frame, so ten frames are needed to be sure
    // that a check falls among them. The distance is now 50.01.
    StepFrames(10, 0.1);
    EXPECT_FALSE(map.AreaSoundPlayers()[0].Player);
    EXPECT_EQ(EventsOf("Wind").back().second, Kind::Stop);
    EXPECT_TRUE(SoundManager::PlayingSounds().empty());

    // Without a leader nothing is checked.
    m_Scene->Leader.reset();
    StepFrames(20, 0.1);
    EXPECT_TRUE(SoundManager::PlayingSounds().empty());
}

TEST_F(MapSoundTest, MusicLoopsAndTakesTheMusicVolume)
{
    // The music is read from a scrambled file in the streaming-assets folder, not from the cached
    // "Sound" bundle, so the file must exist before the map starts.
    WriteScrambled("Musics/Village.native3d",
                   []
                   {
                       BundleBuilder builder("Village");
                       Clip(builder, "Village.wav", 30);
                       return builder;
                   }());
    Map::SetMusicSource([](std::int32_t mapID) { return mapID == 7 ? std::string("Village") : std::string(); });
    m_Scene->Areas.Areas.push_back(AreaSoundData{Stage::Vector2Int(0, 0), 10.0f, "Wind", 0, 0});
    m_Scene->Leader = Stage::Vector2(0.0f, 0.0f);
    GameSetting::SetMusicVolume(0.4f);
    GameSetting::SetSoundVolume(0.8f);
    Map& map = AddMap();
    // This step starts the map, which picks up the music source, the areas and both volumes set
    // above.
    Step(0.1);
    AudioPlayerBase* music = map.MusicPlayer();
    ASSERT_NE(music, nullptr);
    EXPECT_TRUE(music->Loop());
    EXPECT_FLOAT_EQ(music->LoopDelay(), 10.0f);
    // With -1 in both limits the music is not cut off as an area sound is after its 10-second
    // life; it is still looping at 40.1 s below.
    EXPECT_FLOAT_EQ(music->LimitTime(), -1.0f);
    EXPECT_FLOAT_EQ(music->MaxLifeTime(), -1.0f);
    EXPECT_FLOAT_EQ(music->Volume(), 0.4f);
    EXPECT_EQ(ResourcesManager::CachedAssets(ResourcesManager::CacheType::Temporary).size(), 1U);

    // Applying the options: every sound takes the sound volume, then the music the music volume.
    GameSetting::SetMusicVolume(0.2f);
    GameSetting::SetSoundVolume(0.5f);
    GameSetting::ExecuteGameSettings();
    // The music is among the playing sounds too, so it would end at 0.5 if the sound volume were
    // applied last.
    EXPECT_FLOAT_EQ(music->Volume(), 0.2f);
    ASSERT_TRUE(map.AreaSoundPlayers()[0].Player);
    EXPECT_FLOAT_EQ(map.AreaSoundPlayers()[0].Player->Volume(), 0.5f);

    // 30 s of music, 10 s of rest, then again.
    StepFrames(400, 0.1);
    // Start at 0.1 s, stop at 0.1 + 30 = 30.1 s, start again at 30.1 + 10 = 40.1 s, which is the
    // last of the 400 frames.
    const auto events = EventsOf("Village");
    ASSERT_EQ(events.size(), 3U);
    EXPECT_NEAR(events[1].first, 30.1, 1e-6);
    EXPECT_NEAR(events[2].first, 40.1, 1e-6);

    // The map object goes: every player goes back to the pool.
    Stage::DestroyImmediate(map.GetSceneObject());
    EXPECT_TRUE(SoundManager::PlayingSounds().empty());
}

} // namespace
