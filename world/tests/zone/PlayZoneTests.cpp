#include "data/settings/GameSetting.h"
#include "world/combat/CombatManager.h"
#include "world/tests/combat/CombatSupport.h"
#include "world/zone/PlayZone.h"

namespace WorldTesting
{
namespace
{
using Brannock::Engine::Logic::GameSetting;
using Brannock::Engine::Logic::SessionData;
using Brannock::Game::Logic::PlayZone;
using Stage::Vector2Int;
using Stage::Vector3;
using Cmds = std::vector<int>;
using Texts = std::vector<std::string>;

class PlayZoneTest : public CombatTest
{
protected:
    void TearDown() override
    {
        if (PlayZone* zone = PlayZone::Instance())
        {
            zone->Destroy();
            Stepper().Frame();
        }
        CombatTest::TearDown();
    }
};

TEST_F(PlayZoneTest, CreationOpensTheMainInterfaceAndEachFrameTicksTheLeadersQueue)
{
    PlayZone& zone = PlayZone::Instantiate();
    EXPECT_EQ(PlayZone::Instance(), &zone);
    EXPECT_EQ(zone.GetSceneObject().Name(), "PlayZone");
    EXPECT_EQ(WorldSeams::Get().PlayZone.get(), &zone) << "the scene's loading reaches it";
    EXPECT_EQ(Brannock::LuaSystem::GUI::PlayZoneJoyStick::PlayZone(), &zone) << "joysticks register with it";
    EXPECT_TRUE(zone.EnableAutoF1);
    EXPECT_EQ(Calls(), (Texts{"MainUI"}));

    // The leader plays nothing by itself: the play zone's frame starts its records.
    m_View->Log.clear();
    m_Leader->DoSit();
    EXPECT_TRUE(m_View->Log.empty());
    Stepper().Frame();
    EXPECT_EQ(m_View->Log, (Texts{"sit"}));
    EXPECT_TRUE(m_Leader->IsBusy());

    // The loading screen: one at a time, with the map's name, closed when the map is ready.
    WorldSeams::Get().MapRenderer = std::make_shared<RecordingMapRenderer>();
    ClearCalls();
    zone.ShowUILoadingMap(2);
    EXPECT_EQ(Calls(), (Texts{"LoadingMap Rừng Trúc"}));
    zone.ShowUILoadingMap(1);
    EXPECT_EQ(Calls(), (Texts{"LoadingMap Rừng Trúc", "LoadingMap closed", "LoadingMap Thành Tương Dương"}));
    ClearCalls();
    Brannock::LuaSystem::API::LuaSystemAPI_GUI::MainCallUI("Minimap", false);
    zone.OnLoadMapCompleted();
    zone.CloseUILoadingMap();
    zone.CloseUILoadingMap();
    EXPECT_EQ(Calls(), (Texts{"Minimap:Refresh", "MainUI:OnLoadMapCompleted", "LoadingMap closed"}));
    EXPECT_EQ(Brannock::LuaSystem::API::LuaSystemAPI_GUI::MainFindAllUIs("LoadingMap").size(), 0u);

    EXPECT_FALSE(PlayZone::HasProgress());
    Brannock::LuaSystem::API::LuaSystemAPI_GUI::MainCallUI("ProgressBar", false);
    EXPECT_TRUE(PlayZone::HasProgress());
    zone.StopProgress(true);
    zone.StopProgress(false);
    EXPECT_EQ(m_Sender->Cmds(), (Cmds{44}));

    // Leaving: the screens go and the leader's record with them.
    zone.Destroy();
    Stepper().Frame();
    EXPECT_EQ(PlayZone::Instance(), nullptr);
    EXPECT_EQ(SessionData::RoleData(), nullptr);
    EXPECT_EQ(WorldSeams::Get().PlayZone, nullptr);
    EXPECT_EQ(Brannock::LuaSystem::API::LuaSystemAPI_GUI::MainFindUI("MainUI"), nullptr);
}

TEST_F(PlayZoneTest, TheQuickBlinkExplainsItsRefusals)
{
    PlayZone& zone = PlayZone::Instantiate();
    ClearCalls();
    const auto& record = SessionData::RoleData();
    struct Case
    {
        const char* Name;
        std::function<void()> Prepare;
        Vector3 At;
        std::vector<std::string> Shown;
        bool Sent;
    };
    const std::vector<Case> cases{
        {"busy", [this] { m_Leader->DoSit(), m_Leader->QueueActionTick(); }, {150, 0, 200}, {}, false},
        {"option off", [] { GameSetting::SetEnableDoubleTouchQuickBlink(false); }, {150, 0, 200}, {}, false},
        {"no faction", [&record] { record->FactionID = 4; }, {150, 0, 200}, {"Môn phái không tồn tại."}, false},
        {"not learnt",
         [&record] { record->SkillIDs->erase(FarBlink); },
         {150, 0, 200},
         {"Chưa học kỹ năng [Kỹ năng 115]."},
         false},
        {"one unit beyond 30 cells",
         [] {},
         {100 + 961, 0, 200},
         {"Khoảng cách quá xa để có thể sử dụng [Kỹ năng 115]."},
         false},
        {"another walk region",
         [] {},
         {24 * 32, 0, 24 * 32},
         {"Vị trí không hợp lệ, không thể sử dụng [Kỹ năng 115]."},
         false},
        {"a reachable point", [] {}, {250.7f, 0, 90.2f}, {}, true},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.Name);
        const auto saved = *record;
        c.Prepare();
        m_Sender->Commands.clear();
        zone.OnDoubleTouch(c.At);
        EXPECT_EQ(Notifications(), c.Shown);
        ASSERT_EQ(m_Sender->Cmds(), c.Sent ? Cmds{36} : Cmds{});
        if (c.Sent)
        {
            EXPECT_EQ(m_Sender->Commands[0].SkillID, FarBlink);
            EXPECT_EQ(m_Sender->Commands[0].Paths, (std::vector<Vector2Int>{{250, 90}}));
        }
        *record = saved;
        m_Leader->ClearAllActions();
        GameSetting::SetEnableDoubleTouchQuickBlink(true);
        ClearCalls();
        Brannock::LuaSystem::UIFactory::Reset();
    }
}

TEST_F(PlayZoneTest, AwaitingSkillsAndAutoF1NeedThePlayZone)
{
    auto monster = Monster(500, {150.0f, 200.0f});
    m_Leader->SetLastTargetID(500);
    SessionData::RoleData()->LastF1SkillID = Basic;
    // Without a play zone nothing repeats.
    m_Leader->ContinueAwaitingSkills();
    EXPECT_TRUE(m_Sender->Commands.empty());
    PlayZone& zone = PlayZone::Instantiate();
    m_Leader->ContinueAwaitingSkills();
    ASSERT_EQ(m_Sender->Cmds(), (Cmds{36}));
    EXPECT_EQ(m_Sender->Commands[0].SkillID, Basic);
    EXPECT_EQ(m_Leader->LastTargetID(), 500);
    zone.EnableAutoF1 = false;
    m_Sender->Commands.clear();
    m_Leader->ContinueAwaitingSkills();
    EXPECT_TRUE(m_Sender->Commands.empty());
    // An awaiting skill goes first, auto-F1 or not; a basic skill is never queued, only remembered.
    m_Leader->QueueUseSkill(Bolt);
    m_Leader->QueueUseSkill(Bolt);
    m_Leader->QueueUseSkill(Slash);
    EXPECT_EQ(m_Leader->AwaitingSkills(), (std::deque<std::int32_t>{Bolt, Slash}));
    SessionData::RoleData()->LastF1SkillID = -1;
    m_Leader->QueueUseSkill(Basic);
    EXPECT_EQ(SessionData::RoleData()->LastF1SkillID, Basic);
    m_Leader->ContinueAwaitingSkills();
    ASSERT_EQ(m_Sender->Cmds(), (Cmds{36}));
    EXPECT_EQ(m_Sender->Commands[0].SkillID, Bolt);
    EXPECT_EQ(m_Leader->AwaitingSkills(), (std::deque<std::int32_t>{Slash}));
}

} // namespace
} // namespace WorldTesting
