/*
 * Presses skills through CombatManager and reads the outcome from the return value, the commands
 * recorded by the sender and the notification texts. The tests follow a press from its condition
 * checks over target choice, chase and position to the command sent, then cover a failing sender
 * and the name colours. Session data and managers are static, so the tests change the leader's
 * record directly and clear the recordings between expectations. Command 36 is a skill use and 8 a
 * move; a target of -1 means none was given, and the point 0, 0 means no point.
 */
#include "data/settings/GameSetting.h"
#include "foundation/runtime/DateTimeUtils.h"
#include "world/combat/CombatManager.h"
#include "world/tests/combat/CombatSupport.h"

#include <stdexcept>

namespace WorldTesting
{
namespace
{
using Brannock::Engine::Logic::GameSetting;
using Brannock::Engine::Logic::SessionData;
using Brannock::Engine::Utilities::DateTime;
using Brannock::Engine::Utilities::DateTimeUtils;
using Brannock::Game::Logic::CombatManager;
using Brannock::Game::Logic::LeaderMovingManager;
using Brannock::Game::Network::Data::RoleData;
using Stage::Vector2;
using Stage::Vector2Int;
using Cmds = std::vector<int>;
using Texts = std::vector<std::string>;

RoleData& Me()
{
    return *SessionData::RoleData();
}

// Puts a record for the group in place of any earlier one. A negative offset makes a cooldown that
// has already ended. Remaining and total time are separate, so 1500 and 5000 describe a cooldown
// of which 3.5 s have passed.
void Cooldown(int group, std::int64_t untilFromNowMs, int totalMs)
{
    auto cooldown = std::make_shared<Brannock::Engine::Network::Data::DBGroupSkillCooldown>();
    cooldown->GroupID = group;
    // NowTicks counts milliseconds here, so the offset is added first and the sum is then scaled
    // to DateTime ticks.
    cooldown->CooldownUntilTime =
        DateTime((DateTimeUtils::NowTicks() + untilFromNowMs) * DateTime::TicksPerMillisecond);
    cooldown->CooldownTicks = totalMs;
    (*Me().GroupSkillCDs)[group] = cooldown;
}

TEST_F(CombatTest, EveryRefusalShowsItsTextUnlessSilent)
{
    struct Case
    {
        const char* Name;
        std::function<void()> Prepare;
        int Skill;
        const char* Message;
    };
    // Each case fails one condition. HP 29 misses the flat 30 of Bleed; 49 covers that but not 50
    // percent of the maximum of 100. With a maximum of 0 MP the 10 percent cost of Focus would
    // come to 0, and the skill is still expected to be refused.
    const std::vector<Case> cases{
        {"no template", [] {}, 999, "Kỹ năng không tồn tại!"},
        {"not learnt", [] { Me().SkillIDs->erase(Slash); }, Slash, "Cấp độ tâm pháp không đủ để sử dụng kỹ năng này!"},
        {"no book record", [] {}, Tome, "Cấp độ tâm pháp không đủ để sử dụng kỹ năng này!"},
        {"absolute HP cost", [] { Me().CurrentHP = 29; }, Bleed, "Lượng máu còn lại không đủ để sử dụng kỹ năng!"},
        {"percentage HP cost as well", [] { Me().CurrentHP = 49; }, Bleed,
         "Lượng máu còn lại không đủ để sử dụng kỹ năng!"},
        {"percentage of a zero maximum", [] { Me().MaxMP = 0; }, Focus,
         "Lượng khí còn lại không đủ để sử dụng kỹ năng!"},
        {"no strike point", [] {}, Combo, "Kỹ năng này cần có tối thiểu 1 liên kích đoạn!"},
        {"cooling", [] { Cooldown(Slash, 1000, 5000); }, Slash, "Kỹ năng đang trong trạng thái phục hồi!"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.Name);
        // Restoring this copy undoes what Prepare did, such as an erased skill id or an added
        // cooldown entry, so the cases do not depend on their order.
        const RoleData saved = Me();
        c.Prepare();
        EXPECT_FALSE(CombatManager::CheckCondition(c.Skill, true));
        EXPECT_TRUE(Notifications().empty()) << "silent";
        EXPECT_FALSE(CombatManager::CheckCondition(c.Skill, false));
        EXPECT_EQ(Notifications(), (Texts{c.Message}));
        EXPECT_FALSE(CombatManager::UseSkill(c.Skill, -1, {0, 0}));
        Me() = saved;
        // The recordings of this case have to go, or the next silent check would find its text.
        ClearCalls();
        Brannock::LuaSystem::UIFactory::Reset();
    }
    // Met costs pass: half the HP exactly, a strike point, a cooldown that has ended.
    Me().CurrentHP = 50;
    Me().CurrentStrike = 1;
    Cooldown(Slash, -1, 5000);
    // HP is exactly 50, which covers both the flat 30 and half of 100: having just the cost is
    // enough.
    EXPECT_TRUE(CombatManager::CheckCondition(Bleed, false));
    EXPECT_TRUE(CombatManager::CheckCondition(Combo, false));
    EXPECT_TRUE(CombatManager::CheckCondition(Slash, false));
    EXPECT_TRUE(Notifications().empty());
}

TEST_F(CombatTest, SkillLevelsFollowTheBookAndCooldownsCountIn64Bits)
{
    // Book 1 needs level 10 of the role; skill levels step every 10 book levels, up to the table's size.
    const std::vector<std::pair<int, int>> levels{{0, 1}, {9, 1}, {10, 2}, {19, 2}, {200, 15}};
    // The expected level is 1 + book level / 10 in whole numbers: 19 gives 2, while 200 would give
    // 21 and is held at 15.
    for (const auto& [bookLevel, expected] : levels)
    {
        auto book = std::make_shared<Brannock::Game::Network::Data::DBBookData>();
        book->BookID = 1;
        book->Level = bookLevel;
        (*Me().Books)[1] = book;
        EXPECT_EQ(CombatManager::GetSkillLevel(Tome), expected) << bookLevel;
    }
    // One below the book's RequireLevel of 10. The book is still at level 200 from the loop, so
    // the role's level alone causes the -1.
    Me().Level = 9;
    EXPECT_EQ(CombatManager::GetSkillLevel(Tome), -1) << "the role is below the book's level";
    EXPECT_EQ(CombatManager::GetSkillLevel(Slash), 1) << "a skill without a book";
    EXPECT_EQ(CombatManager::CellToDistance(3), 96);

    // A cooldown of 5 s with 1.5 s left: 3.5 s have passed. Dates in ms do not fit 32 bits.
    Cooldown(Slash, 1500, 5000);
    EXPECT_TRUE(CombatManager::IsSkillCooldown(Slash));
    // The pair is time passed and total, in milliseconds: 5000 - 1500 = 3500. The exact value
    // needs the same clock reading here as in Cooldown.
    EXPECT_EQ(CombatManager::GetSkillCooldown(Slash), (std::pair<std::int64_t, std::int64_t>{3500, 5000}));
    Cooldown(Slash, -10, 5000);
    EXPECT_FALSE(CombatManager::IsSkillCooldown(Slash));
    // An ended cooldown gives the same pair as a missing record, not 5000 of 5000.
    EXPECT_EQ(CombatManager::GetSkillCooldown(Slash), (std::pair<std::int64_t, std::int64_t>{0, 0}));
    EXPECT_EQ(CombatManager::GetSkillCooldown(Bolt), (std::pair<std::int64_t, std::int64_t>{0, 0})) << "no record";
}

TEST_F(CombatTest, ASkillInRangeIsSentWithItsTargetAndARepeatIsSwallowed)
{
    // The leader stands at 100, 200, so this target is 50 units away and inside the 96 of Slash.
    auto monster = Monster(500, {150.0f, 200.0f});
    m_Scene->SelectTarget(monster);
    EXPECT_TRUE(CombatManager::UseSkill(Slash, -1, {0, 0}));
    ASSERT_EQ(m_Sender->Cmds(), (Cmds{36}));
    EXPECT_EQ(m_Sender->Commands[0].SkillID, Slash);
    EXPECT_EQ(m_Sender->Commands[0].TargetID, 500);
    EXPECT_EQ(CombatManager::LastTargetID(), 500);
    // While the previous cast lasts, the same press on the same target sends nothing.
    EXPECT_TRUE(CombatManager::UseSkill(Slash, 500, {0, 0}));
    EXPECT_EQ(m_Sender->Cmds(), (Cmds{36}));
    // A busy leader keeps the skill for later.
    m_Leader->DoSit();
    m_Leader->QueueActionTick();
    ASSERT_TRUE(m_Leader->IsBusy());
    // The result is false, yet the press is not lost: the skill waits in the leader's queue and no
    // command leaves.
    EXPECT_FALSE(CombatManager::UseSkill(Bolt, 500, {0, 0}));
    EXPECT_EQ(m_Leader->AwaitingSkills(), (std::deque<std::int32_t>{Bolt}));
    EXPECT_EQ(m_Sender->Cmds(), (Cmds{36}));
}

TEST_F(CombatTest, AFarTargetIsChasedWithMoveCommandsAndHitInsideTheRadius)
{
    // Slash reaches 96 units; the chase stops at 32.
    auto monster = Monster(500, {250.0f, 90.0f});
    // The offset is 150 by 110 units, about 186 in a straight line, so the skill is kept as the
    // awaiting one while the leader walks.
    EXPECT_TRUE(CombatManager::UseSkill(Slash, 500, {0, 0}));
    EXPECT_EQ(CombatManager::AwaitingSkillID(), Slash);
    EXPECT_EQ(LeaderMovingManager::CurrentChaseTargetID(), 500);
    EXPECT_EQ(m_Scene->SelectedTarget(), monster);
    ASSERT_EQ(m_Sender->Cmds().back(), 8);
    // The target steps 12 units from where it was last followed at every check: a new path each 0.2 s.
    m_Sender->Commands.clear();
    for (int check = 0; check < 3; ++check)
    {
        // Alternates 262, 250, 262, so each check finds the target away from the spot last
        // followed. Afterwards the monster stays at 262.
        monster->SetPosition({check % 2 == 0 ? 262.0f : 250.0f, 90.0f});
        Stepper().Frames(4);
    }
    EXPECT_EQ(m_Sender->Cmds(), (Cmds{8, 8, 8}));
    // Pressing again during the chase changes nothing.
    EXPECT_TRUE(CombatManager::UseSkill(Slash, 500, {0, 0}));
    EXPECT_EQ(m_Sender->Cmds(), (Cmds{8, 8, 8}));
    // Stops at the first skill command; the bound of 400 makes a chase that never arrives fail
    // instead of running on.
    ASSERT_TRUE(StepUntil([this] { return !m_Sender->Commands.empty() && m_Sender->Commands.back().Cmd == 36; }, 400));
    EXPECT_EQ(m_Sender->Commands.back().TargetID, 500);
    // Half a unit of tolerance over the stopping radius of 32. A skill sent as soon as the leader
    // came within 96 would fail here.
    EXPECT_LE((m_Leader->Position() - monster->Position()).Magnitude(), 32.5f);
}

TEST_F(CombatTest, TargetsAreChosenByTheSkillsTargetType)
{
    // Distances from the leader are 10 for the hostile player, 5 for the peaceful one, 80 for the
    // monster and 1 for the unattackable monster. The two nearest must be passed over, so distance
    // alone cannot give the right answer.
    auto hostile = Player(700, {110.0f, 200.0f}, 2);
    auto peaceful = Player(701, {105.0f, 200.0f}, 0);
    auto monster = Monster(500, {180.0f, 200.0f});
    auto peaceMonster = Monster(501, {101.0f, 200.0f});
    peaceMonster->Attackable = false;

    // A monster skill weighs only monsters: the nearer hostile player does not hide the monster.
    m_Scene->SelectTarget(peaceful);
    EXPECT_TRUE(CombatManager::UseSkill(Hunt, -1, {0, 0}));
    EXPECT_EQ(m_Sender->Commands.back().TargetID, 500);
    // A player skill with a monster selected takes the nearest hostile player.
    EXPECT_TRUE(CombatManager::UseSkill(PlayerShot, 500, {0, 0}));
    // The monster passed explicitly does not fit the skill's target type; it is replaced by a
    // fitting target rather than causing a refusal.
    EXPECT_EQ(m_Sender->Commands.back().TargetID, 700);
    // Any enemy: the nearest living one of either kind.
    m_Scene->SelectTarget(nullptr);
    EXPECT_TRUE(CombatManager::UseSkill(Bolt, -1, {0, 0}));
    EXPECT_EQ(m_Sender->Commands.back().TargetID, 700);
    // A buff for allies drops an attackable target and goes out alone.
    m_Sender->Commands.clear();
    EXPECT_TRUE(CombatManager::UseSkill(Mend, 700, {0, 0}));
    ASSERT_EQ(m_Sender->Cmds(), (Cmds{36}));
    EXPECT_EQ(m_Sender->Commands[0].TargetID, -1);
    EXPECT_TRUE(m_Sender->Commands[0].Paths.empty());

    // Without an attackable monster around: the refusal.
    monster->Destroy();
    m_Sender->Commands.clear();
    EXPECT_FALSE(CombatManager::UseSkill(Hunt, -1, {0, 0}));
    EXPECT_TRUE(m_Sender->Commands.empty());
    EXPECT_EQ(Notifications(), (Texts{"Không tìm thấy mục tiêu xung quanh!"}));
    EXPECT_EQ(CombatManager::FindNearestAliveEnemyMonster(), nullptr);
    EXPECT_EQ(CombatManager::FindNearestAliveEnemyPlayer(), hostile);
}

TEST_F(CombatTest, PositionAndBlinkSkillsAreSentWithTheirPoints)
{
    auto monster = Monster(500, {150.0f, 210.0f});
    m_Scene->SelectTarget(monster);
    GameSetting::SetActivelyChoosePositionForDirectionalSkills(true);
    // The first press arms the skill; the second uses it at the target's position and disarms it.
    EXPECT_FALSE(CombatManager::UseSkill(Rain, -1, {0, 0}));
    // The false above means armed, not refused: the id is kept for the second press and nothing is
    // sent.
    EXPECT_EQ(CombatManager::AwaitUsingDirectionalSkillID(), Rain);
    EXPECT_TRUE(m_Sender->Commands.empty());
    EXPECT_TRUE(CombatManager::UseSkill(Rain, -1, {0, 0}));
    ASSERT_EQ(m_Sender->Cmds(), (Cmds{36}));
    EXPECT_EQ(m_Sender->Commands[0].Paths, (std::vector<Vector2Int>{{150, 210}}));
    EXPECT_EQ(CombatManager::AwaitUsingDirectionalSkillID(), -1);
    // Switched off, the setting lets the presses below go out at once, and since it is static,
    // later tests would otherwise inherit it.
    GameSetting::SetActivelyChoosePositionForDirectionalSkills(false);

    // A tapped point within range, and one beyond it.
    m_Sender->Commands.clear();
    // This point is 50 units away and passes although the template gives a cast range of 0; the
    // next one is 300 away.
    EXPECT_TRUE(CombatManager::UseSkill(Bleed, -1, {150, 200}));
    EXPECT_FALSE(CombatManager::UseSkill(Bleed, -1, {400, 200})) << "Bleed reaches 96 units";
    EXPECT_EQ(Notifications(), (Texts{"Khoảng cách quá xa, không thể sử dụng kỹ năng."}));
    // A one-cell blink lands on the leader's own spot; skills without target or point go alone.
    EXPECT_TRUE(CombatManager::UseSkill(Blink, -1, {0, 0}));
    EXPECT_TRUE(CombatManager::UseSkill(Focus, -1, {0, 0}));
    ASSERT_EQ(m_Sender->Cmds(), (Cmds{36, 36, 36}));
    EXPECT_EQ(m_Sender->Commands[0].Paths, (std::vector<Vector2Int>{{150, 200}}));
    EXPECT_EQ(m_Sender->Commands[1].Paths, (std::vector<Vector2Int>{{100, 200}}));
    EXPECT_TRUE(m_Sender->Commands[2].Paths.empty());
    EXPECT_EQ(CombatManager::LastSkillID(), Focus);
}

class ThrowingSender : public RecordingSender
{
public:
    // This form carries a skill used on a target, as in the test below; other commands are still
    // recorded by the base.
    void SendUseSkill(std::int32_t, std::int32_t) override { throw std::runtime_error("connection broke"); }
};

TEST_F(CombatTest, AFailingUseIsLoggedAndRefused)
{
    // Takes the place of the fixture's sender, so m_Sender records nothing from here on.
    WorldSeams::Get().Sender = std::make_shared<ThrowingSender>();
    auto monster = Monster(500, {150.0f, 200.0f});
    EXPECT_FALSE(CombatManager::UseSkill(Slash, 500, {0, 0}));
    bool logged = false;
    for (const auto& message : GetWorld().Console().Messages())
    {
        logged = logged || message.Message.find("connection broke") != std::string::npos;
    }
    EXPECT_TRUE(logged);
}

TEST_F(CombatTest, ColourKeysFollowKindAndRelationship)
{
    using Brannock::Engine::Managers::NameColorManager;
    using Kind = Brannock::Game::Objects::ICombatTarget::Kind;
    auto peaceMonster = Monster(500, {});
    peaceMonster->Attackable = false;
    auto boss = Monster(501, {});
    // Type 5 is expected to take the Hater name colour and type 1 the normal one.
    boss->Type = 5;
    auto normal = Monster(502, {});
    normal->Type = 1;
    auto enemy = Player(700, {}, 2);
    auto dangerous = Player(701, {}, 1);
    auto peace = Player(702, {}, 0);
    // LeaderID as owner makes the sprite the leader's own; the cases use 5 for some other owner.
    const auto owned = [](int id, Kind kind, int owner, int relationship)
    {
        auto sprite = MakeSprite<TestOwned>(id, "Owned");
        sprite->OwnKind = kind;
        sprite->Owner = owner;
        sprite->Relationship = relationship;
        return sprite;
    };
    // Pairs each sprite with its name key and bar key. The three monsters differ in name key but
    // share one bar key. Pet 800 has relationship 2 and still gets the own-pet keys, so ownership
    // comes before relationship. The plain sprite at the end falls to the defaults.
    const std::vector<std::tuple<std::shared_ptr<GSprite>, const char*, const char*>> cases{
        {peaceMonster, "PeaceMonsterName", "MonsterHPBar"},
        {boss, "HaterMonsterName", "MonsterHPBar"},
        {normal, "NormalMonsterName", "MonsterHPBar"},
        {m_Leader, "LeaderName", "LeaderHPBar"},
        {enemy, "EnemyPlayerName", "EnemyPlayerHPBar"},
        {dangerous, "DangerousPlayerName", "DangerousPlayerHPBar"},
        {peace, "PeacePlayerName", "PeacePlayerHPBar"},
        {owned(800, Kind::Pet, LeaderID, 2), "MyPetName", "MyPetHPBar"},
        {owned(801, Kind::Pet, 5, 2), "EnemyPetName", "EnemyPetHPBar"},
        {owned(802, Kind::Pet, 5, 1), "DangerousPetName", "DangerousPetHPBar"},
        {owned(803, Kind::Pet, 5, 0), "PeacePetName", "PeacePetHPBar"},
        {owned(804, Kind::Mark, LeaderID, 0), "MyMarkName", "MyMarkHPBar"},
        {owned(805, Kind::Mark, 5, 2), "EnemyMarkName", "EnemyMarkHPBar"},
        {owned(806, Kind::Mark, 5, 1), "DangerousMarkName", "DangerousMarkHPBar"},
        {owned(807, Kind::Mark, 5, 0), "PeaceMarkName", "PeaceMarkHPBar"},
        {MakeSprite(900), "Default", "DefaultHPBar"},
    };
    for (const auto& [sprite, name, bar] : cases)
    {
        SCOPED_TRACE(name);
        EXPECT_EQ(CombatManager::GetNameColor(sprite.get()), NameColorManager::GetColor(name));
        EXPECT_EQ(CombatManager::GetHPBarColor(sprite.get()), NameColorManager::GetColor(bar));
    }
    EXPECT_EQ(CombatManager::GetNameColor(nullptr), Stage::Color(0, 0, 0, 0));
    // Attackable: a monster by its flag, players, pets and marks by relationship.
    EXPECT_FALSE(CombatManager::CanAttack(peaceMonster.get()));
    EXPECT_TRUE(CombatManager::CanAttack(boss.get()));
    EXPECT_TRUE(CombatManager::CanAttack(enemy.get()));
    // Relationship 1 changes the colour but does not allow an attack.
    EXPECT_FALSE(CombatManager::CanAttack(dangerous.get()));
    EXPECT_FALSE(CombatManager::CanAttack(m_Leader.get()));
}

} // namespace
} // namespace WorldTesting
