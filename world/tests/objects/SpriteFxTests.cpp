/*
 * Tests the effects and sounds a sprite shows: those tied to a buff, temporary ones kept by name,
 * and those cast with a skill. The fixture loads effect and sound data and turns asynchronous
 * loading off, so an effect can be checked as soon as the call that shows it returns; the last
 * test turns it on again to catch one in mid-load. Results are read from the sprite's own maps and
 * sound count, from the containers in the scene and from the sound players. Buff and temporary
 * effects belong to the sprite, while cast effects end on their own.
 */
#include "data/settings/GameSetting.h"
#include "data/skills/SkillManager.h"
#include "data/sound/AudioPlayerBase.h"
#include "data/sound/SoundManager.h"
#include "foundation/runtime/DateTimeUtils.h"
#include "render/ObjectRenderer.h"
#include "stage/scene/Transform.h"
#include "testsupport/stage/BundleBuilder.h"
#include "world/effects/Fx.h"
#include "world/tests/ViewTestSupport.h"

#include <gtest/gtest.h>

#include <string>

namespace WorldTesting
{
namespace
{
using Brannock::Engine::Logic::GameSetting;
using Brannock::Engine::Managers::SkillManager;
using Brannock::Game::Components::AudioPlayerBase;
using Brannock::Game::Components::Fx;
using Brannock::Game::Renderers::ObjectRenderer;

constexpr int ShieldBuff = 1004; // buff effect "Fx_Shield": looping, sound "shield"
constexpr int SlashSkill = 1001; // cast effect "Fx_Slash": follows the caster, sound "slash"

// A sprite's own effects over the sample skills and effects: the effect factory in the scene, the
// skill effect bundle and a sound bundle with the effects' sounds, loads made at once.
class SpriteFxTest : public ViewTest
{
protected:
    void SetUp() override
    {
        ViewTest::SetUp();
        InstallSkillEffects();
        using Brannock::Engine::Utilities::AssetBundleUtils;
        Brannock::Engine::Managers::SoundManager::ReadData(AssetBundleUtils::LoadWithCrypto("Config.native3d"));
        Stage::Testing::BundleBuilder sounds("Sound");
        for (const char* name : {"Sounds/shield.wav", "Sounds/slash.wav"})
        {
            // 60000 frames at 1000 per second make a clip of 60 s, far longer than the time
            // stepped in these tests. A sound that has gone quiet was therefore stopped and did
            // not play out.
            sounds.Described(name, Stage::AssetType::AudioClip,
                             R"(<AudioClip frequency="1000" channels="1" frames="60000" encoding="silent"/>)");
        }
        AssetBundleUtils::AddToCache("Sound", sounds.Load());
        GameSetting::SetUseAsyncLoad(false);
    }

    // The effect containers named `name` directly under the object.
    static std::vector<Stage::SceneObject*> Effects(const Stage::SceneObject& object, const std::string& name)
    {
        std::vector<Stage::SceneObject*> found;
        for (std::size_t i = 0; i < object.GetTransform().ChildCount(); ++i)
        {
            Stage::SceneObject& child = object.GetTransform().GetChild(i).GetSceneObject();
            // A destroyed container can still hang under its parent until the destruction is
            // carried out, so one that is pending does not count as shown.
            if (child.Name() == name && !child.IsPendingDestroy())
            {
                found.push_back(&child);
            }
        }
        return found;
    }

    static AudioPlayerBase* Sound(const std::string& name)
    {
        // Looks the player up by the name of its scene object, which is the sound's name here.
        // Null when there is no such object or when it carries no player.
        Stage::SceneObject* object = Stage::Scene::FindObject(name);
        return object == nullptr ? nullptr : object->GetComponent<AudioPlayerBase>();
    }

    // The sound players that play or wait to play.
    static std::size_t ScheduledSounds()
    {
        std::size_t count = 0;
        for (Stage::SceneObject* root : Stage::Scene::GetRootObjects())
        {
            // Walks the whole scene instead of asking a sprite, so that a player left behind by a
            // destroyed sprite would still be counted.
            for (AudioPlayerBase* player : root->GetComponentsInChildren<AudioPlayerBase>(true))
            {
                count += player->IsScheduled() ? 1u : 0u;
            }
        }
        return count;
    }

    static float K() { return ObjectRenderer::WorldScale(); }
};

TEST_F(SpriteFxTest, BuffEffectsWaitForTheModelAndGoWithTheirBuff)
{
    auto sprite = MakeSprite(5);
    Stage::SceneObject& object = *sprite->Object3D();

    // Before the model is complete nothing is shown, nor taken off.
    sprite->DisplayBuff(ShieldBuff);
    EXPECT_TRUE(sprite->BuffFxs().empty());
    EXPECT_TRUE(Effects(object, "Fx_Shield").empty());

    sprite->DoneLoadingModel = true;
    sprite->DisplayBuff(ShieldBuff);
    sprite->DisplayBuff(999);        // no such skill
    sprite->DisplayBuff(SlashSkill); // no buff effects
    // The unknown skill and the one without buff effects leave no key at all, not an empty list. A
    // key's list grows by one each time its buff is shown.
    ASSERT_EQ(sprite->BuffFxs().size(), 1u);
    ASSERT_EQ(sprite->BuffFxs().at(ShieldBuff).size(), 1u);
    Fx* fx = sprite->BuffFxs().at(ShieldBuff).front().Get();
    ASSERT_NE(fx, nullptr);
    EXPECT_EQ(fx->GetTransform().Parent(), &object.GetTransform());
    EXPECT_EQ(fx->GetTransform().LocalPosition(), Stage::Vector3(0, 0, 0));
    EXPECT_TRUE(fx->Loop);
    EXPECT_EQ(fx->DelayTicks, 0);
    EXPECT_EQ(sprite->FxSoundCount(), 1u);
    AudioPlayerBase* sound = Sound("shield");
    ASSERT_NE(sound, nullptr);
    EXPECT_TRUE(sound->Loop());

    // A looping buff stays; the particle object shows once the effect plays.
    Stepper().For(3.0);
    ASSERT_EQ(Effects(object, "Fx_Shield").size(), 1u);
    EXPECT_TRUE(fx->GetTransform().GetChild(0).GetSceneObject().ActiveSelf());

    // The flag gates removal as well as display. The ignored call is not queued either: the buff
    // stays until RemoveBuff is called again with the flag back on.
    sprite->DoneLoadingModel = false;
    sprite->RemoveBuff(ShieldBuff);
    EXPECT_EQ(sprite->BuffFxs().size(), 1u) << "nothing is taken off while the model is rebuilt";

    sprite->DoneLoadingModel = true;
    sprite->RemoveBuff(ShieldBuff);
    EXPECT_TRUE(sprite->BuffFxs().empty());
    EXPECT_EQ(sprite->FxSoundCount(), 0u);
    // Checked before the next step, while the raw pointer can still be used; once the destruction
    // has been carried out it may dangle.
    EXPECT_FALSE(sound->IsScheduled()) << "the buff's sound is stopped with it";
    Step();
    EXPECT_TRUE(Effects(object, "Fx_Shield").empty());

    // The same buff twice shows two effects; RemoveAllBuffs takes every one off.
    sprite->DisplayBuff(ShieldBuff);
    sprite->DisplayBuff(ShieldBuff);
    EXPECT_EQ(sprite->BuffFxs().at(ShieldBuff).size(), 2u);
    sprite->RemoveAllBuffs();
    Step();
    EXPECT_TRUE(sprite->BuffFxs().empty());
    EXPECT_TRUE(Effects(object, "Fx_Shield").empty());
    EXPECT_EQ(sprite->FxSoundCount(), 0u);
}

TEST_F(SpriteFxTest, TemporaryEffectsShowOnceAndLiveTheirLifeOrUntilRemoved)
{
    auto sprite = MakeSprite(6);
    Stage::SceneObject& object = *sprite->Object3D();

    // Shown once however often it is asked for; it goes by itself after its default life.
    sprite->DisplayTemporaryFx("Fx_Slash", -1);
    sprite->DisplayTemporaryFx("Fx_Slash", -1);
    ASSERT_EQ(Effects(object, "Fx_Slash").size(), 1u);
    Fx* slash = sprite->TemporaryFxs().at("Fx_Slash").Get();
    ASSERT_NE(slash, nullptr);
    EXPECT_EQ(slash->GetTransform().Parent(), &object.GetTransform());
    EXPECT_EQ(slash->GetTransform().LocalPosition(), Stage::Vector3(0, 1, 0) * K());
    EXPECT_FALSE(slash->Loop);
    // A life of -1 sets no limit. This effect ends all the same, because it does not loop and its
    // own play time runs out.
    EXPECT_FALSE(slash->HasMaxLifeTime());
    EXPECT_EQ(slash->BoneName, "Bone_Weapon") << "a sprite that is no role takes the monster bone";
    Stepper().For(2.2);
    EXPECT_TRUE(Effects(object, "Fx_Slash").empty());
    EXPECT_TRUE(sprite->TemporaryFxs().empty()) << "its entry goes with it";

    // A looping effect with a life given goes after it.
    sprite->DisplayTemporaryFx("Fx_Shield", 500);
    // The given life of 500 is in milliseconds. Looping alone would keep the effect for good, but
    // the 0.7 s stepped below is past its limit.
    ASSERT_NE(sprite->TemporaryFxs().at("Fx_Shield").Get(), nullptr);
    EXPECT_TRUE(sprite->TemporaryFxs().at("Fx_Shield")->Loop);
    EXPECT_FLOAT_EQ(sprite->TemporaryFxs().at("Fx_Shield")->MaxLifeTime(), 500.0f);
    Stepper().For(0.7);
    EXPECT_TRUE(sprite->TemporaryFxs().empty());
    EXPECT_EQ(sprite->FxSoundCount(), 0u) << "its sound goes with it";

    // Without a life it stays until removed; then a new one can be shown in its place.
    sprite->DisplayTemporaryFx("Fx_Shield", -1);
    const Stage::Ref<Fx> first = sprite->TemporaryFxs().at("Fx_Shield");
    Stepper().For(3.0);
    ASSERT_TRUE(first);
    EXPECT_EQ(sprite->FxSoundCount(), 1u);
    sprite->RemoveTemporaryFx("Fx_Shield");
    sprite->RemoveTemporaryFx("Fx_Shield");
    EXPECT_TRUE(sprite->TemporaryFxs().empty());
    EXPECT_EQ(sprite->FxSoundCount(), 0u);
    // No step separates this from the removal, so the first effect's end may come after the new
    // entry exists. Entries are keyed by name alone, so that late clean-up has to tell the two
    // effects apart or it would erase the new one.
    sprite->DisplayTemporaryFx("Fx_Shield", -1);
    Step();
    EXPECT_FALSE(first);
    ASSERT_EQ(Effects(object, "Fx_Shield").size(), 1u);
    EXPECT_EQ(sprite->TemporaryFxs().at("Fx_Shield").Get(), Effects(object, "Fx_Shield").front()->GetComponent<Fx>())
        << "the old effect's end does not drop its successor";

    sprite->DisplayTemporaryFx("Fx_Unknown", -1); // no such record: nothing
    sprite->RemoveAllTemporaryFxs();
    Step();
    EXPECT_TRUE(sprite->TemporaryFxs().empty());
    EXPECT_TRUE(Effects(object, "Fx_Shield").empty());
}

TEST_F(SpriteFxTest, CastEffectsFollowTheCasterOrStayWhereItStood)
{
    struct Case
    {
        const char* FollowTarget;
        bool Parented;
    };
    // Each round reads fresh skill data, so the same cast runs once with the effect as a child of
    // the sprite's object and once with no parent.
    for (const Case& c : {Case{"true", true}, Case{"false", false}})
    {
        SCOPED_TRACE(c.FollowTarget);
        // The sample slash skill with its cast effect following the caster or not.
        Stage::Testing::BundleBuilder config("Config");
        config.Text("Config/Skills/SkillProperties.xml", "<Skills/>");
        config.Text("Config/Skills/AutoSkills.xml", "<Skills/>");
        config.Text("Config/Skills/Fxs.xml",
                    std::string(R"(<Fxs><Fx ResName="Fx_Slash" ScaleP="100" Loop="false" FollowTarget=")") +
                        c.FollowTarget +
                        R"(" Sound="slash" Position="0,1,0" Bone="Bip01 R Hand;Bip01 R Hand;Bone_Weapon" /></Fxs>)");
        // CastFx holds entries split by semicolons, each a delay in milliseconds and an effect
        // name. The first shows Fx_Slash after 250 ms; the second names an effect that the records
        // above lack and must not spoil the first.
        config.Text(
            "Config/Skills/Skills.xml",
            R"(<Skills><Skill ID="1001" CooldownGroup="1" Name="Trảm Phong" ShortDescription="" Description="" )"
            R"(Icon="" Type="Active" Style="MeleeSingleTarget" ActionID="10" PrecastActionID="-1" FinishActionID="11" )"
            R"(FactionID="1" BookID="1" CanDirectlyStudy="true" RequireLevel="1" RequireWeapon="true" )"
            R"(IsDamageSkill="true" CastRange="2" AttackRadius="0" AnimationDuration="800" TargetType="Enemy" )"
            R"(ProgressTime="0" MissileSpeed="0" MissileCount="0" FixedHitRate="0" FixedCritRate="0" )"
            R"(ShowSkillNameWhenUse="false" Property="" ChainingSourceFx="" ChainingTargetFx="" ChainingFx="" )"
            R"(PrecastFx="" CastFx="250,Fx_Slash;0,Fx_Nowhere" FlyFx="" ExplodeFx="" BuffFx="" /></Skills>)");
        SkillManager::ReadData(config.Load());

        auto sprite = MakeSprite(7);
        sprite->SetPosition({100.0f, 50.0f});
        sprite->DoSkill(SlashSkill, -1);
        EXPECT_GT(sprite->LastUseSkillTicks, 0);
        // Searched by name in the whole scene, since the effect has no parent in the second round.
        // The first round's effect must be gone by then, or it could be found instead.
        Stage::SceneObject* effect = Stage::Scene::FindObject("Fx_Slash");
        ASSERT_NE(effect, nullptr);
        const Stage::Vector3 offset = Stage::Vector3(0, 1, 0) * K();
        if (c.Parented)
        {
            EXPECT_EQ(effect->GetTransform().Parent(), &sprite->Object3D()->GetTransform());
            EXPECT_EQ(effect->GetTransform().LocalPosition(), offset);
        }
        else
        {
            EXPECT_EQ(effect->GetTransform().Parent(), nullptr);
            EXPECT_TRUE(Stage::Vector3::Approximately(effect->GetTransform().Position(),
                                                      sprite->Object3D()->GetTransform().Position() + offset));
        }
        Stage::Transform& particle = effect->GetTransform().GetChild(0);
        EXPECT_TRUE(Stage::Vector3::Approximately(particle.LocalEulerAngles(), Stage::Vector3(0, 270, 90)));
        EXPECT_FALSE(particle.GetSceneObject().ActiveSelf()) << "hidden for the entry's delay";
        const Fx* fx = effect->GetComponent<Fx>();
        ASSERT_NE(fx, nullptr);
        EXPECT_FALSE(fx->Loop);
        EXPECT_EQ(fx->DelayTicks, 250);
        AudioPlayerBase* sound = Sound("slash");
        ASSERT_NE(sound, nullptr);
        EXPECT_FALSE(sound->Loop());
        // The sprite does not count cast sounds among its own, so the player has to remove itself
        // once it stops.
        EXPECT_TRUE(sound->DestroyAfterStop());
        EXPECT_FLOAT_EQ(sound->Delay(), 0.25f);
        EXPECT_EQ(sprite->FxSoundCount(), 0u) << "cast sounds are not the sprite's";
        EXPECT_EQ(CountContaining(Stage::LogType::Error, "SkillFx"), 0u) << "an entry without a record is skipped";
        // Without a delay the slash is gone within 2.2 s, as the temporary effect test shows. The
        // 0.25 s delay makes that 2.45 s, just inside this span.
        Stepper().For(2.5);
        EXPECT_EQ(Stage::Scene::FindObject("Fx_Slash"), nullptr);
        sprite->Destroy();
    }
}

TEST_F(SpriteFxTest, FarCastsAreSkippedAtALowFrameRate)
{
    class LowFPS : public Brannock::Game::Objects::IViewHelpers
    {
    public:
        std::int32_t FPS() const override { return 30; }
    };
    auto scene = SampleScene();
    WorldSeams::Get().Views = std::make_shared<LowFPS>();
    scene->Leader = MakeSprite(1, "Leader");
    scene->Leader->SetPosition({0.0f, 0.0f});
    auto close = MakeSprite(8);
    // With the leader at (0, 0) the two casters stand 300 and 400 units away, so the cut-off has
    // to lie between them for this test to hold.
    close->SetPosition({300.0f, 0.0f});
    auto distant = MakeSprite(9);
    distant->SetPosition({400.0f, 0.0f});
    // The distant cast has to come first because effects are found by name: after the close cast,
    // an Fx_Slash in the scene would hide whether this one was skipped.
    distant->DoSkill(SlashSkill, -1);
    EXPECT_GT(distant->LastUseSkillTicks, 0) << "the skill counts as used";
    EXPECT_EQ(Stage::Scene::FindObject("Fx_Slash"), nullptr);
    close->DoSkill(SlashSkill, -1);
    EXPECT_NE(Stage::Scene::FindObject("Fx_Slash"), nullptr);
}

TEST_F(SpriteFxTest, AnEffectThatCannotBeMadeSaysSo)
{
    auto sprite = MakeSprite(10);
    // The sample's bolt has a record but no template in the effect bundle.
    sprite->DisplayTemporaryFx("Fx_Bolt", -1);
    // A missing record is passed over in silence, but a record whose template is missing logs an
    // error. Neither leaves an entry in the sprite's map.
    EXPECT_EQ(CountContaining(Stage::LogType::Error, "SkillFx Fx_Bolt not found."), 1u);
    EXPECT_TRUE(sprite->TemporaryFxs().empty());
}

TEST_F(SpriteFxTest, EverythingGoesWithTheSprite)
{
    auto sprite = MakeSprite(11);
    sprite->DoneLoadingModel = true;
    sprite->DisplayBuff(ShieldBuff);
    sprite->DisplayTemporaryFx("Fx_Shield", -1);
    ASSERT_EQ(sprite->FxSoundCount(), 2u);
    const Stage::Ref<Fx> buff = sprite->BuffFxs().at(ShieldBuff).front();
    const Stage::Ref<Fx> temporary = sprite->TemporaryFxs().at("Fx_Shield");
    ASSERT_EQ(ScheduledSounds(), 2u);

    // An effect still loading when the sprite goes is dropped on arrival.
    GameSetting::SetUseAsyncLoad(true);
    // The two effects above were made while loading was still immediate. This one is requested and
    // the sprite destroyed with no frame between, so its load is still open when its owner goes.
    sprite->DisplayTemporaryFx("Fx_Slash", -1);
    sprite->Destroy();
    // Ten frames give that load time to finish, so a missing Fx_Slash means that it was dropped
    // and not that it is still on its way.
    Stepper().Frames(10);
    EXPECT_FALSE(buff);
    EXPECT_FALSE(temporary);
    EXPECT_EQ(ScheduledSounds(), 0u);
    EXPECT_TRUE(sprite->BuffFxs().empty());
    EXPECT_TRUE(sprite->TemporaryFxs().empty());
    EXPECT_EQ(sprite->FxSoundCount(), 0u);
    EXPECT_EQ(Stage::Scene::FindObject("Fx_Slash"), nullptr);
}

} // namespace
} // namespace WorldTesting
