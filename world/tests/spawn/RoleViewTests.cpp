/*
 * Exercises the visible side of a role: its model's assembly, the clips it plays, and its height
 * during jumps and leaps. The main fixture spawns another player with a weapon and waits for the
 * model, because models arrive over several frames and clips can only be read from a finished one.
 * Tests then start an action, step time and compare the clip, the awaiting action or the height.
 * The last part loads models and weapons directly through RoleModels, without a role view.
 */
#include "data/progression/FactionManager.h"
#include "foundation/runtime/DateTimeUtils.h"
#include "stage/anim/AnimationClip.h"
#include "testsupport/stage/BundleBuilder.h"
#include "world/spawn/RoleModels.h"
#include "world/tests/spawn/SpawnFixture.h"

#include <gtest/gtest.h>

#include <memory>
#include <utility>

namespace
{
using namespace SpawnTesting;
using Brannock::Engine::Utilities::DateTimeUtils;
using Brannock::Game::Objects::RoleModels;

// A player holding the long blade whose model has arrived.
class RoleViewTest : public SpawnTest
{
protected:
    void SetUp() override
    {
        SpawnTest::SetUp();
        // The faction table is read before the role is spawned, since the leap takes its actions
        // from the role's faction.
        Brannock::Engine::Managers::FactionManager::ReadData(AssetBundleUtils::LoadWithCrypto("Config.native3d"));
        RoleData record = Player(20, "Giang");
        record.FactionID = 1;
        Wear(record, 1, 101, 0, 0);
        m_Role = SpawnOther(record);
        m_View = ViewOf(m_Role);
        ASSERT_NE(m_View, nullptr);
        // The model loads in the background. The wait is bounded at 100 steps of 0.05 s, so a
        // model that never comes fails the test and does not hang it.
        ASSERT_TRUE(StepUntil([this] { return m_View->IsModelReady(); }, 100, 0.05));
        Stepper().Frames(5);
    }

    // Returns an empty string when there is no player or no clip, so a comparison fails with a
    // readable value and without a null access.
    std::string PlayingClip() const
    {
        auto* player = m_View->ModelObject()->GetComponent<Brannock::Game::Components::AnimationPlayer>();
        return player != nullptr && player->Clip() ? player->Clip()->Name() : std::string();
    }
    // The height is local to the role's own object: a jump lifts the model and not the role.
    float Height() const { return m_View->ModelObject()->GetTransform().LocalPosition().y; }

    std::shared_ptr<GRole> m_Role;
    Role* m_View = nullptr;
};

TEST_F(RoleViewTest, IdleTakesTheAttackStanceWithinFiveSecondsOfASkillOrAHit)
{
    struct Case
    {
        std::int64_t SkillAgo;
        std::int64_t HitAgo;
        Role::LocalAwaitingAction Expected;
    };
    // Either a recent skill or a recent hit is enough. The limit is exclusive: 4999 ms ago still
    // counts, 5000 ms does not. The value 100000 keeps the other timer out of play.
    const Case cases[] = {
        {4999, 100000, Role::LocalAwaitingAction::IdleAttack},
        {5000, 100000, Role::LocalAwaitingAction::Idle},
        {100000, 10, Role::LocalAwaitingAction::IdleAttack},
        {100000, 5000, Role::LocalAwaitingAction::Idle},
    };
    for (const Case& c : cases)
    {
        // The time is read anew for each case, so that the time spent on earlier cases does not
        // add to the ages.
        const std::int64_t now = DateTimeUtils::NowTicks();
        m_Role->LastUseSkillTicks = now - c.SkillAgo;
        m_Role->LastBeHurtTicks = now - c.HitAgo;
        m_View->DoIdle();
        EXPECT_EQ(m_View->AwaitingAction(), c.Expected) << c.SkillAgo << " " << c.HitAgo;
    }
}

TEST_F(RoleViewTest, IdleVariesAfterFifteenToThirtySecondsAndReturns)
{
    m_View->DoIdle();
    StepFrames(2, 0.05);
    EXPECT_EQ(PlayingClip(), "Idle_LongBlade");
    // The variant (action 1) comes after 15 to 30 s of idling, then the plain idle after its 0.8 s clip.
    StepFrames(28, 0.5);
    EXPECT_EQ(PlayingClip(), "Idle_LongBlade");
    bool varied = false;
    // Up to 34 more half seconds reach 31.1 s, just past the latest moment of 30 s, so the variant
    // must have shown by then wherever the random delay fell.
    for (int i = 0; i < 34 && !varied; ++i)
    {
        StepFrames(1, 0.5);
        varied = PlayingClip() == "Attack_LongBlade";
    }
    ASSERT_TRUE(varied);
    // One second outlasts the 0.8 s clip, so the plain idle has to be back.
    StepFrames(20, 0.05);
    EXPECT_EQ(PlayingClip(), "Idle_LongBlade");
}

TEST_F(RoleViewTest, JumpPeaksAtHalfTimeAndLands)
{
    const float length = m_View->DoJump(9);
    EXPECT_FLOAT_EQ(length, 0.8f); // Attack_LongBlade, from the animation lengths
    Stepper().Frames(2);
    float peak = 0.0f;
    for (int i = 0; i < 30; ++i)
    {
        Stepper().Frames(1);
        peak = std::max(peak, Height());
    }
    // The height is sampled once a frame and may miss the exact top, hence the wide tolerance
    // around 200.
    EXPECT_NEAR(peak, 200.0f, 15.0f);
    EXPECT_NEAR(Height(), 0.0f, 1.0f);
}

TEST_F(RoleViewTest, LeapPlaysItsThreePhasesAndAShortFactionJumps)
{
    // The world object is busy with the leap (an idle role's tick would end it).
    m_Role->CurrentAction = 1;
    m_View->DoLeap(3.0f);
    std::vector<std::string> clips;
    for (int i = 0; i < 80; ++i)
    {
        Stepper().Frames(1);
        const std::string clip = PlayingClip();
        // Only changes are noted, so the list holds the sequence of clips and not one entry per
        // frame.
        if (clips.empty() || clips.back() != clip)
        {
            clips.push_back(clip);
        }
    }
    // Begin, flight and landing (actions 40, 41, 42 of the long blade).
    ASSERT_GE(clips.size(), 3u);
    // Counted from the end, because the clip that was playing before the leap may be the first
    // entry.
    EXPECT_EQ(clips[clips.size() - 3], "Attack_LongBlade");
    EXPECT_EQ(clips[clips.size() - 2], "Idle_LongBlade");
    EXPECT_EQ(clips[clips.size() - 1], "Attack_LongBlade");
    EXPECT_NEAR(Height(), 0.0f, 0.01f);

    // A faction with fewer than three leap actions jumps instead.
    Stage::Testing::BundleBuilder config("Config");
    config.Text(
        "Config/Progression/Factions.xml",
        R"(<Factions><Faction ID="9" Name="Vô môn phái" BlinkSkill="0" BookIDs="" Series="" InitQuickSkills="" F1Skills="" LeapActions="40"/></Factions>)");
    Brannock::Engine::Managers::FactionManager::ReadData(config.Load());
    // Faction 77 is not in the table just read, which holds one faction with a single leap action;
    // the leap has to end up as a jump.
    m_Role->SetFactionID(77);
    m_View->DoLeap(3.0f);
    EXPECT_EQ(m_View->AwaitingAction(), Role::LocalAwaitingAction::Jump);
}

TEST_F(RoleViewTest, ARequestWithoutRecordCanBeMadeAgainOnceTheRecordIsThere)
{
    RoleData record = Player(21, "Hà");
    SessionData::OtherRoles()[21] = record;
    std::shared_ptr<GRole> role =
        std::dynamic_pointer_cast<GRole>(Spawner::LoadOtherRole(true, SessionData::OtherRoles()[21]));
    Role* view = ViewOf(role);
    ASSERT_NE(view, nullptr);
    role->RemoveFromSessionData = false;
    // The record goes before the first request, so LoadModel finds nothing to build from. It must
    // not stay marked as loading, and the second request below has to go through.
    SessionData::OtherRoles().erase(21);
    view->LoadModel();
    EXPECT_FALSE(view->IsLoadingModel());
    SessionData::OtherRoles()[21] = record;
    view->LoadModel();
    EXPECT_TRUE(StepUntil([view] { return view->IsModelReady(); }, 100, 0.05));
}

TEST_F(RoleViewTest, AnActionFacesItsTargetAndGivesItsLength)
{
    auto target = WorldTesting::MakeSprite(99, "Target");
    target->SetPosition({420.0f, 640.0f});
    // A duration of -1 takes the clip's own length, 0.8 s; the 1.5 passed further down replaces
    // it.
    EXPECT_FLOAT_EQ(m_View->DoAction(10, 99, false, -1.0f, false), 0.8f);
    StepFrames(3, 0.05);
    EXPECT_EQ(PlayingClip(), "Attack_LongBlade");
    // East of the role: a quarter turn from up, as a walk east faces.
    EXPECT_EQ(m_Role->Direction(), 270);
    EXPECT_FLOAT_EQ(m_View->DoAction(10, 99, false, 1.5f, false), 1.5f);
    EXPECT_EQ(m_View->AwaitingAction(), Role::LocalAwaitingAction::Idle);
}

TEST_F(RoleViewTest, RefreshEquipRebuildsTheRoleUnderItsID)
{
    Spawner::Install();
    const std::size_t reports = m_Sender->Reports.size();
    m_Role->RefreshEquip();
    const auto rebuilt = ObjectManager::FindSprite<GRole>(20);
    ASSERT_NE(rebuilt, nullptr);
    // The ID is the same but the object is new, so a pointer kept from before the refresh no
    // longer leads to the role on the map.
    EXPECT_NE(rebuilt, m_Role);
    EXPECT_EQ(rebuilt->Object3D().Get()->Name(), "Giang (ID: 20)");
    EXPECT_TRUE(rebuilt->LoadAlready);
    // The rebuild is local: the server gets no new report for it.
    EXPECT_EQ(m_Sender->Reports.size(), reports);
    Role* view = ViewOf(rebuilt);
    ASSERT_NE(view, nullptr);
    EXPECT_TRUE(StepUntil([view] { return view->IsModelReady(); }, 100, 0.05));
    // Taking the old role away must not take its session record along, as the new one is built
    // from it.
    EXPECT_EQ(SessionData::OtherRoles().count(20), 1u);
}

TEST_F(RoleViewTest, AMountedRoleTakesNoWound)
{
    // Any mount visual other than -1 would do to test riding; here 1 makes the wound return a
    // length of 0, so nothing is played.
    m_View->MountVisualID = 1;
    EXPECT_EQ(m_View->DoWound(), 0.0f);
    m_View->MountVisualID = -1;
    m_View->DoRun();
    EXPECT_EQ(m_View->AwaitingAction(), Role::LocalAwaitingAction::Run);
}

TEST_F(RoleViewTest, AssemblyChoosesGearOrFashionNewbiePiecesAndTheFirstTwoWings)
{
    // A leader with a fashion item but the fashion switched off shows gear; another role shows fashion.
    RoleData record = Player(LeaderID, "Lão Tôn");
    Wear(record, 5, 105, 0, 16);
    record.ActiveFashion = false;
    // Three wings are switched on, but the model has two places for them: the main wing and the
    // sub wing checked below.
    record.Wings.emplace();
    (*record.Wings)[1] = true;
    (*record.Wings)[2] = true;
    (*record.Wings)[3] = true;
    *SessionData::RoleData() = record;
    Stage::SceneObject* model = nullptr;
    RoleModels::LoadRoleModel(*SessionData::RoleData(), -1, [&model](Stage::SceneObject* made) { model = made; });
    ASSERT_TRUE(StepUntil([&model] { return model != nullptr; }, 100, 0.05));
    EXPECT_EQ(model->Name(), "Model");
    // The newbie cloth 1001 stands in for the missing cloth item.
    Stage::Transform* body = model->GetTransform().Find("Body");
    ASSERT_NE(body, nullptr);
    EXPECT_NE(body->Find("Gear_Man_1001(Clone)"), nullptr);
    StepFrames(10, 0.05);
    EXPECT_NE(model->GetTransform().Find("Bip01/Bip01 Spine1/Bip01 Spine2/Wing"), nullptr);
    EXPECT_NE(model->GetTransform().Find("Bip01/Bip01 Spine1/SubWing"), nullptr);

    // An item without a template and a soul item without its properties leave their pieces out; the
    // model still comes.
    RoleData odd = Player(30, "Khoa");
    // Item 9999 has no template and item 106 carries no properties. Each costs only its own piece,
    // so the callback must still deliver a model.
    Wear(odd, 1, 9999, 0, 0);
    Wear(odd, 2, 106, 0, 18);
    Stage::SceneObject* oddModel = nullptr;
    RoleModels::LoadRoleModel(odd, -1, [&oddModel](Stage::SceneObject* made) { oddModel = made; });
    ASSERT_TRUE(StepUntil([&oddModel] { return oddModel != nullptr; }, 100, 0.05));
    EXPECT_EQ(oddModel->GetTransform().Find("Bip01/Soul"), nullptr);
    EXPECT_EQ(oddModel->GetTransform().Find("Bip01/Bip01 Spine1/Bip01 Spine2/Bip01 R Hand")->ChildCount(), 0u);

    struct GemCase
    {
        std::map<int, int> Properties;
        int Expected;
    };
    // The lowest key with a gem wins: 102 holds 7 and 103 holds 9, so 7. A 0 is an empty socket
    // and is passed over, so 101 with 0 and 103 with 9 give 9. Without a gem the answer is -1.
    const GemCase gems[] = {{{}, -1}, {{{102, 7}, {103, 9}}, 7}, {{{101, 0}, {103, 9}}, 9}, {{{101, 0}}, -1}};
    for (const GemCase& c : gems)
    {
        DBItemData item;
        // An empty case leaves the properties unset, which is not the same as an empty map, so the
        // missing optional is covered as well.
        if (!c.Properties.empty())
        {
            item.Properties = c.Properties;
        }
        EXPECT_EQ(RoleModels::GetFirstGemID(item), c.Expected);
    }
}

} // namespace

namespace
{
// Takes its own object away at once and only then asks for the weapon of an unarmed record, as a rebuild
// that drops the model while the weapon step runs.
class GoneBeforeTheWeapon final : public Stage::Component
{
public:
    static constexpr Stage::FrameHooks WantedHooks = Stage::FrameHooks::Update;
    void Update() override
    {
        // Lets the step run once: the exchange returns the old value and marks it done in the same
        // move.
        if (std::exchange(Done, true))
        {
            return;
        }
        Stage::DestroyImmediate(GetSceneObject());
        // The callback holds the shared flag by value and not the component, so it can set the
        // flag after the component has gone.
        const std::shared_ptr<bool> continued = Continued;
        RoleModels::LoadRoleWeapon(GetSceneObject(), Record, [continued] { *continued = true; });
    }
    RoleData Record;
    bool Done = false;
    std::shared_ptr<bool> Continued = std::make_shared<bool>(false);
};

using RoleWeaponTest = SpawnTest;

TEST_F(RoleWeaponTest, AWeaponStepWithoutAWeaponItemAlwaysLetsTheCallerGoOn)
{
    auto& step = Stage::Scene::CreateObject("Model").AddComponent<GoneBeforeTheWeapon>();
    step.Record = Player(40, "Tay Không");
    // The flag is copied out before the frame, because the component that holds it does not
    // survive that frame.
    const std::shared_ptr<bool> continued = step.Continued;
    Stepper().Frame();
    EXPECT_TRUE(*continued) << "a weapon step without a weapon item calls back even when its model went";
}
} // namespace
