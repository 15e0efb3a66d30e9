// The sample screens as the sample's player finds them against the local world: the rows show the server's
// state and the role's level, the in-game screen follows the monsters around and the leader's buffs, the
// mini-map shows each map's picture, the companions' previewers show only what the role has, and the hair
// colour chosen in the game reaches the role.

#include "data/session/SessionData.h"
#include "events/TCPGameEventProcessor.h"
#include "stage/canvas/Image.h"
#include "stage/render/Sprite.h"
#include "tests/integration/screens/ScreenTexts.h"
#include "tests/integration/support/LocalWorldFixture.h"
#include "world/combat/CombatManager.h"
#include "world/roles/GRole.h"

#include <gtest/gtest.h>

#include <string>

namespace
{
using Brannock::App::Testing::CollectTexts;
using Brannock::App::Testing::SceneShows;
using Brannock::App::Testing::ScreenNode;
using Brannock::App::Testing::ShownText;
using Brannock::Engine::Logic::SessionData;
using Brannock::Game::Logic::CombatManager;
using Brannock::Game::Logic::ObjectManager;
using Brannock::Game::Objects::GRole;
using Brannock::Game::Objects::GScene;
using LocalWorld::LocalGameServer;

// Checks the in-game screens from two sides: Lua expressions read what the widgets hold, and walks
// through the scene tree read what is drawn. Each test first brings the player into the game, then
// waits inside Play, whose predicates also gather what shows only for a while. The buff times are
// shared that way: the fight helper and the test's own waits add to one list, and the test then
// compares its first and last entries.
class InGameScreensTest : public IntegrationTesting::LocalWorldFixture
{
protected:
    // The texts a screen shows now; empty when it is not open.
    static std::vector<std::string> TextsOf(const std::string& screen)
    {
        std::vector<std::string> texts;
        if (const Stage::SceneObject* root = ScreenNode(screen))
        {
            std::vector<ShownText> shown;
            CollectTexts(*root, screen, shown);
            for (const ShownText& text : shown)
            {
                texts.push_back(text.Text->Text());
            }
        }
        return texts;
    }
    // The sprite the mini-map's picture shows, or null.
    static const Stage::Sprite* MinimapPicture()
    {
        // Each step passes null on, so a closed screen, a missing Picture child, a missing Image
        // and an empty sprite all give null. The pointer returned owns nothing.
        const Stage::SceneObject* root = ScreenNode("Minimap");
        const Stage::Transform* picture = root != nullptr ? root->GetTransform().Find("Picture") : nullptr;
        const auto* image = picture != nullptr ? picture->GetSceneObject().GetComponent<Stage::Image>() : nullptr;
        return image != nullptr ? image->Sprite().get() : nullptr;
    }
    // The times the first buff slot showed, each once, in the order they came.
    void WatchTheBuffTime()
    {
        // The nil test comes first, so a closed MainUI yields "false" instead of an error from
        // indexing nil.
        if (Lua("GUI.FindUI('MainUI') ~= nil and GUI.FindUI('MainUI').Buff1.Active") != "true")
        {
            return;
        }
        const std::string time = Lua("GUI.FindUI('MainUI').Buff1Time.Text");
        // Only the latest entry is compared, so readings of 30s, 30s, 29s are kept as 30s, 29s. A
        // time is missed if nobody calls this while it shows, hence the calls inside the waits.
        if (m_BuffTimes.empty() || m_BuffTimes.back() != time)
        {
            m_BuffTimes.push_back(time);
        }
    }
    // Oldest first: front is the first time ever seen in the slot, back the most recent one.
    std::vector<std::string> m_BuffTimes;

    // Strikes the wolf with the first skill until it is gone from the world.
    void KillTheFirstWolf()
    {
        // The sprite can exist before it has loaded, so both are awaited before it is targeted.
        // ASSERT macros return from the enclosing function, which therefore has to return void.
        ASSERT_TRUE(Play(
            []
            {
                const auto wolf = ObjectManager::FindSprite(LocalGameServer::FirstMonsterID);
                return wolf && wolf->LoadAlready;
            }));
        // Selected once for all strikes, because the UseSkill call below names the skill but not
        // the wolf.
        GScene::Current()->SelectTarget(ObjectManager::FindSprite(LocalGameServer::FirstMonsterID));
        for (int strike = 0; ObjectManager::FindSprite(LocalGameServer::FirstMonsterID); ++strike)
        {
            // Strikes 0 to 19 are allowed. The bound ends the loop with a message if the wolf
            // never goes.
            ASSERT_LT(strike, 20) << "the wolf outlives twenty strikes";
            const auto ready = [this]
            {
                WatchTheBuffTime();
                const auto leader = std::dynamic_pointer_cast<GRole>(Leader());
                // A vanished wolf also ends the wait. Otherwise the skill must be off cooldown,
                // the leader not busy and its last action over, all in the same evaluation.
                return !ObjectManager::FindSprite(LocalGameServer::FirstMonsterID) ||
                       (!CombatManager::IsSkillCooldown(LocalGameServer::SlashSkillID) && !leader->IsBusy() &&
                        leader->LastActionOver());
            };
            ASSERT_TRUE(Play(ready));
            const auto wolf = ObjectManager::FindSprite(LocalGameServer::FirstMonsterID);
            // The wolf may have gone during the wait, so no further strike is spent.
            if (!wolf)
            {
                break;
            }
            // Taken before the strike as the mark to compare with: from 140 HP, a hit of 40 leaves
            // 100, which ends the wait below.
            const std::int32_t hp = wolf->HP();
            (void)CombatManager::UseSkill(LocalGameServer::SlashSkillID, -1, {0, 0});
            // The strike lands (the wolf loses HP or goes) before the next.
            ASSERT_TRUE(Play(
                [&]
                {
                    WatchTheBuffTime();
                    const auto now = ObjectManager::FindSprite(LocalGameServer::FirstMonsterID);
                    return !now || now->HP() < hp;
                }))
                << testing::PrintToString(m_Local.Game.Refusals());
        }
    }
};

TEST_F(InGameScreensTest, TheRowsShowTheServersStateAndTheRolesLevelAndTheFriendsTheirNames)
{
    StartStayingPlayer();
    // Both screens are passed on the way into the game, so their texts are gathered while playing.
    // Every evaluation appends again; the duplicates do not matter to the searches below.
    std::vector<std::string> servers;
    std::vector<std::string> roles;
    ASSERT_TRUE(Play(
        [&]
        {
            for (const std::string& text : TextsOf("SelectServer"))
            {
                servers.push_back(text);
            }
            for (const std::string& text : TextsOf("SelectRole"))
            {
                roles.push_back(text);
            }
            return Leader() != nullptr && StandsInGame();
        }))
        << Said() << ConsoleText();
    EXPECT_NE(std::find(servers.begin(), servers.end(), "Tốt"), servers.end()) << testing::PrintToString(servers);
    EXPECT_NE(std::find(servers.begin(), servers.end(), "Máy chủ Thử Nghiệm"), servers.end());
    // The search compares whole texts, so "Cấp 18" would not pass for "Cấp 1".
    EXPECT_NE(std::find(roles.begin(), roles.end(), "Cấp 1"), roles.end()) << testing::PrintToString(roles);
    EXPECT_NE(std::find(roles.begin(), roles.end(), "nguoichoi"), roles.end());

    ASSERT_EQ(Lua("GUI.CallUI('Friends') ~= nil"), "true");
    Stepper().Frames(3);
    EXPECT_TRUE(SceneShows("Tiểu Long"));
    EXPECT_TRUE(SceneShows("Cấp 18 - ngoại tuyến"));
}

TEST_F(InGameScreensTest, TheNearbyLineFollowsAKillAndTheBuffSlotShowsItsIconStackAndTimeLeft)
{
    EnterTheGame();
    // The line lists a monster as m and its ID, such as m2001 for the first wolf.
    const std::string first = "m" + std::to_string(LocalGameServer::FirstMonsterID);
    const std::string second = "m" + std::to_string(LocalGameServer::SecondMonsterID);
    const auto nearby = [this] { return Lua("GUI.FindUI('MainUI').Nearby.Text"); };
    ASSERT_TRUE(Play([&] { return nearby().find(first) != std::string::npos; })) << nearby();
    EXPECT_EQ(nearby().rfind("Gần bạn: ", 0), 0u) << nearby();

    KillTheFirstWolf();
    ASSERT_TRUE(Play(
        [&]
        {
            WatchTheBuffTime();
            const auto& buffs = SessionData::RoleData()->Buffs;
            // The line and the buff must both have changed in the same evaluation. Buffs may be
            // null, so it is tested before the lookup.
            return nearby().find(first) == std::string::npos && buffs && buffs->contains(LocalGameServer::GuardBuffID);
        }))
        << nearby();
    EXPECT_NE(nearby().find(second), std::string::npos) << "the other wolf is still around: " << nearby();

    // The guard buff in the first slot: the skill's icon, its stack, and its time counting down from its 30 s.
    Stepper().Frames(2);
    // Sampled again after the last frames, so that the newest entry is the time on screen now; the
    // countdown below starts from it.
    WatchTheBuffTime();
    EXPECT_EQ(Lua("GUI.FindUI('MainUI').Buff1.Active"), "true");
    EXPECT_EQ(Lua("GUI.FindUI('MainUI').Buff1.Sprite"), "Skill_1004");
    // The reads above give the script's view of the slot. This part finds the slot's Image in the
    // scene and checks the sprite it really holds.
    const Stage::SceneObject* main = ScreenNode("MainUI");
    ASSERT_NE(main, nullptr);
    const Stage::Transform* slot = main->GetTransform().Find("LeaderFrame/Buffs/Buff1");
    ASSERT_NE(slot, nullptr);
    const auto* icon = slot->GetSceneObject().GetComponent<Stage::Image>();
    ASSERT_TRUE(icon != nullptr && icon->Sprite() != nullptr) << "the slot draws no icon";
    EXPECT_EQ(icon->Sprite()->Name(), "Skill_1004");
    EXPECT_EQ(Lua("GUI.FindUI('MainUI').Buff1Stack.Text"), "1");
    EXPECT_EQ(Lua("GUI.FindUI('MainUI').Buff2.Active"), "false");
    ASSERT_FALSE(m_BuffTimes.empty());
    // Holds only if the slot was sampled from the moment it lit up, which is why the fight's waits
    // watch it too.
    EXPECT_EQ(m_BuffTimes.front(), "30s") << testing::PrintToString(m_BuffTimes);
    const std::string now = m_BuffTimes.back();
    const std::vector<std::string> shown = TextsOf("MainUI");
    EXPECT_NE(std::find(shown.begin(), shown.end(), now), shown.end()) << testing::PrintToString(shown);
    // stoi stops at the letter, so "27s" gives 27.
    const int left = std::stoi(now);
    // More than ten seconds must remain, or the buff would run out during the step below.
    ASSERT_GT(left, 10) << now;
    Stepper().For(10.0);
    // Exact to the second: 27 before the ten seconds means "17s" after them. No frames may be
    // stepped between the sample and that step.
    EXPECT_EQ(Lua("GUI.FindUI('MainUI').Buff1Time.Text"), std::to_string(left - 10) + "s");
}

TEST_F(InGameScreensTest, TheMiniMapShowsEachMapsPicture)
{
    EnterTheGame();
    const Stage::Sprite* picture = MinimapPicture();
    ASSERT_NE(picture, nullptr) << "no picture on the mini-map of map 1";
    // The two maps' pictures differ in width, 128 here and 96 on map 2, so the width tells which
    // one is shown.
    EXPECT_EQ(picture->Rect().width, 128.0f);

    Brannock::Game::Network::TCPGameEventProcessor::SendAutoPathRequestChangeMap(2, 300, 300);
    // The current scene may be null during the change, and the new map's ID alone is not enough:
    // the scene must also be ready.
    ASSERT_TRUE(
        Play([] { return GScene::Current() && GScene::Current()->MapID() == 2 && GScene::Current()->IsReady(); }))
        << ConsoleText();
    Stepper().Frames(2);
    // Looked up anew, since the earlier pointer does not keep its sprite alive across the map
    // change.
    picture = MinimapPicture();
    ASSERT_NE(picture, nullptr) << "no picture on the mini-map of map 2";
    EXPECT_EQ(picture->Rect().width, 96.0f) << "the second map's own picture";
}

TEST_F(InGameScreensTest, ThePreviewersShowOnlyWhatTheRoleHasAndTheHairColourChosenReachesTheRole)
{
    EnterTheGame();
    Stepper().Frames(2);
    // The local world's leader has no pet out and no mount.
    EXPECT_EQ(Lua("GUI.FindUI('MainUI').Pet.Active"), "false");
    EXPECT_EQ(Lua("GUI.FindUI('MainUI').Mount.Active"), "false");
    // Lua's or moves on to Wings when Soul is not active, so "false" covers both previewers in one
    // read.
    EXPECT_EQ(Lua("GUI.FindUI('MainUI').Soul.Active or GUI.FindUI('MainUI').Wings.Active"), "false");

    Run("GUI.FindUI('MainUI'):OnHairColor()");
    Stepper().Frames(3);
    ASSERT_EQ(Lua("GUI.FindUI('HairColor') ~= nil"), "true");
    ASSERT_EQ(Lua("GUI.FindUI('HairColor').Picker:ToString()"), "Picker: UIColorPicker");
    // The colour is set before the handler is called by hand, so the handler finds the new value
    // in the picker.
    Run("GUI.FindUI('HairColor').Picker.Color = '#A03020'; GUI.FindUI('HairColor'):OnChange()");
    // Waits for the colour to reach the session's role data; the script's view of the role is then
    // checked separately.
    ASSERT_TRUE(Play([] { return SessionData::RoleData()->HairColor == "#A03020"; }))
        << testing::PrintToString(m_Local.Game.Refusals());
    EXPECT_EQ(Lua("Game.RoleData.HairColor"), "#A03020");
    EXPECT_TRUE(m_Local.Game.Refusals().empty()) << testing::PrintToString(m_Local.Game.Refusals());
}
} // namespace
