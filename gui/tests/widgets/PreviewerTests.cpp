/*
 * Checks the widgets that show a preview of a mount, a head or a role, using builders that record
 * what they are asked for. A Load call in Lua becomes a Request; Deliver hands a preview to the
 * request's Arrival, and the previewer puts its texture on its RawImage. The tests follow which
 * preview survives, what a clone asks for again, and how role data is changed or parsed on its way
 * to the builders. Requests is in asking order and Delivered in arrival order, so one index can
 * mean different previews.
 */
#include "data/items/ItemData.h"
#include "data/records/RoleData.h"
#include "data/records/RoleDataPortable.h"
#include "data/session/SessionData.h"
#include "gui/tests/widgets/WidgetFixture.h"
#include "gui/widgets/ModelPreviews.h"
#include "gui/widgets/UIPreviewers.h"
#include "stage/asset/AssetRegistry.h"
#include "stage/canvas/RawImage.h"
#include "stage/render/Texture2D.h"

#include <map>
#include <stdexcept>
#include <vector>

namespace Brannock::LuaSystem::Testing
{
namespace
{
using Game::Network::Data::RoleData;
using Game::Network::Data::RoleDataPortable;

// A stand-in preview on a node of its own, with its own texture.
class StandInPreview : public Stage::Component, public GUI::IModelPreview
{
public:
    Stage::SceneObject* Node() const override { return &GetSceneObject(); }
    Stage::AssetPtr<Stage::Texture> PreviewTexture() const override { return Texture; }
    void RotateModel(float angle) override { Turn += angle; }
    void ChangeHairColor(const std::string& color) override { HairColor = color; }

    // Each instance has a texture of its own, so comparing textures tells which preview a RawImage
    // shows.
    Stage::AssetPtr<Stage::Texture> Texture = Stage::AssetRegistry::Create<Stage::Texture2D>(4, 4);
    float Turn = 0.0f;
    std::string HairColor;
};

// Stand-in builders: every request is kept with its arguments; `Deliver` builds and hands over one
// (at once when `AtOnce`).
class StandInBuilders : public GUI::IModelPreviews
{
public:
    // One recorded call. Numbers holds the ids in argument order, Text the hair colour of a head,
    // Role a copy of the role as it was when asked for, and Arrival the callback that takes the
    // finished preview.
    struct Request
    {
        std::string Kind;
        std::vector<int> Numbers;
        std::string Text;
        RoleData Role;
        GUI::PreviewArrival Arrival;
    };

    void CreateMount(int resID, GUI::PreviewArrival arrival) override { Add({"Mount", {resID}, {}, {}, arrival}); }
    void CreatePet(int resID, GUI::PreviewArrival arrival) override { Add({"Pet", {resID}, {}, {}, arrival}); }
    void CreateSoul(int resID, GUI::PreviewArrival arrival) override { Add({"Soul", {resID}, {}, {}, arrival}); }
    void CreateWing(int resID, GUI::PreviewArrival arrival) override { Add({"Wing", {resID}, {}, {}, arrival}); }
    void CreateRoleHead(int sex, int faceID, int hairID, const std::string& hairColor,
                        GUI::PreviewArrival arrival) override
    {
        Add({"Head", {sex, faceID, hairID}, hairColor, {}, arrival});
    }
    void CreateRole(const RoleData& role, int customMountItemID, GUI::PreviewArrival arrival) override
    {
        Add({"Role", {role.RoleID, customMountItemID}, {}, role, arrival});
    }

    // Builds a node with a preview and passes it to the request's callback. The node is noted in
    // Delivered first, so it can be checked even if the callback destroys it. The index counts
    // requests, not deliveries, and at throws for a request that was not made.
    StandInPreview& Deliver(std::size_t index)
    {
        Stage::SceneObject& node = Stage::Scene::CreateObject("Preview " + std::to_string(index));
        auto& preview = node.AddComponent<StandInPreview>();
        Delivered.emplace_back(&node);
        Requests.at(index).Arrival(preview);
        return preview;
    }

    bool AtOnce = false;
    std::vector<Request> Requests;
    std::vector<Stage::Ref<Stage::SceneObject>> Delivered;

private:
    void Add(Request request)
    {
        // The request is stored before delivery, because Deliver looks it up by index. With AtOnce
        // the arrival then runs inside the script's own Load call.
        Requests.push_back(std::move(request));
        if (AtOnce)
        {
            Deliver(Requests.size() - 1);
        }
    }
};

class PreviewerTests : public WidgetFixture
{
protected:
    void SetUp() override
    {
        WidgetFixture::SetUp();
        // Set before the screen opens, so the previewers in it have these builders from the start.
        GUI::ModelPreviews::SetBuilders(&m_Builders);
        m_Self = Open("S", "",
                      "<UI><MountPreviewer Name='Mount'/><RoleHeadPreviewer Name='Head'/>"
                      "<RolePreviewer Name='Role'/></UI>");
    }
    void TearDown() override
    {
        // The builders are a member of this fixture, so the pointer to them is cleared before the
        // fixture goes away.
        GUI::ModelPreviews::SetBuilders(nullptr);
        WidgetFixture::TearDown();
    }
    GUI::UIModelPreviewer* Previewer(const std::string& name) { return As<GUI::UIModelPreviewer>(m_Self + "." + name); }
    // Whether the node delivered as `index` is still there after the frame's destroy flush.
    bool Alive(std::size_t index)
    {
        Stepper().Frame();
        const Stage::SceneObject* node = m_Builders.Delivered.at(index).Get();
        return node != nullptr && !node->IsPendingDestroy();
    }

    StandInBuilders m_Builders;
    std::string m_Self;
};

TEST_F(PreviewerTests, TheLastArrivalStaysAndEveryOtherIsDestroyed)
{
    struct Case
    {
        const char* Name;
        bool AtOnce;
        std::vector<std::size_t> Order;
    };
    // Order lists request indexes as they are delivered. In {1, 0} mount 8 arrives first and 7
    // last, so 7 is the one that stays, though 8 was asked for later.
    const Case cases[] = {{"at once", true, {}}, {"later", false, {0, 1}}, {"out of order", false, {1, 0}}};
    for (const Case& each : cases)
    {
        // Assigns over the same object, so the pointer given to SetBuilders stays valid, while
        // requests and deliveries start from index 0 again.
        m_Builders = StandInBuilders();
        m_Builders.AtOnce = each.AtOnce;
        Run(m_Self + ".Mount:Load(7); " + m_Self + ".Mount:Load(8)");
        ASSERT_EQ(m_Builders.Requests.size(), 2u) << each.Name;
        EXPECT_EQ(m_Builders.Requests[1].Numbers, std::vector<int>{8});
        for (const std::size_t index : each.Order)
        {
            m_Builders.Deliver(index);
        }
        // Delivered lists the previews in the order they arrived.
        auto* mount = Previewer("Mount");
        ASSERT_NE(mount->NativePreview(), nullptr) << each.Name;
        EXPECT_EQ(mount->NativePreview()->Node(), m_Builders.Delivered[1].Get()) << each.Name;
        EXPECT_EQ(mount->RawImage()->Texture(), mount->NativePreview()->PreviewTexture());
        const std::size_t stays = 1;
        EXPECT_TRUE(Alive(stays)) << each.Name;
        EXPECT_FALSE(Alive(0)) << each.Name;
        Run(m_Self + ".Mount:DestroyPreview()");
        EXPECT_EQ(mount->RawImage()->Texture(), nullptr);
        EXPECT_FALSE(Alive(stays));
    }
}

TEST_F(PreviewerTests, APreviewerDestroyedWhileLoadingDestroysTheArrival)
{
    Run(m_Self + ".Head:Load(1, 2, 3, '#FF0000')");
    // The request is still open when its previewer goes, so the callback must work without the
    // widget and remove the node it is given.
    Run(m_Self + ".Head:Destroy()");
    m_Builders.Deliver(0);
    EXPECT_FALSE(Alive(0));
}

TEST_F(PreviewerTests, TurnsAndHairColourReachTheShownPreviewOnly)
{
    // These two calls must leave nothing behind: if the turn were kept for the next arrival, the
    // sum below would be 90 and not 60.
    Run(m_Self + ".Head:RotateModel(30); " + m_Self + ".Head:ChangeHairColor('#00FF00')"); // nothing shown
    Run(m_Self + ".Head:Load(1, 2, 3, '#FF0000')");
    EXPECT_EQ(m_Builders.Requests[0].Numbers, (std::vector<int>{1, 2, 3}));
    StandInPreview& head = m_Builders.Deliver(0);
    Run(m_Self + ".Head:RotateModel(30); " + m_Self + ".Head:RotateModel(30); " + m_Self +
        ".Head:ChangeHairColor('#00FF00')");
    EXPECT_EQ(head.Turn, 60.0f);
    EXPECT_EQ(head.HairColor, "#00FF00");
    Run("copy = " + m_Self + ".Head:Clone()");
    ASSERT_EQ(m_Builders.Requests.size(), 2u);
    EXPECT_EQ(m_Builders.Requests[1].Kind, "Head");
    EXPECT_EQ(m_Builders.Requests[1].Text, "#FF0000"); // the colour given to Load
    EXPECT_FALSE(Previewer("Head")->Interactable());
}

TEST_F(PreviewerTests, ClonesReloadTheSourcesArgumentsAndANeverLoadedOneAsksForNothing)
{
    Run("never = " + m_Self + ".Mount:Clone()");
    EXPECT_TRUE(m_Builders.Requests.empty());
    Run(m_Self + ".Mount:Load(12); copy = " + m_Self + ".Mount:Clone()");
    ASSERT_EQ(m_Builders.Requests.size(), 2u);
    EXPECT_EQ(m_Builders.Requests[1].Kind, "Mount");
    EXPECT_EQ(m_Builders.Requests[1].Numbers, std::vector<int>{12});
}

// Adds two known roles to the session: 5, set through SetRoleData, and 6, among the other roles.
// Both can then be loaded by id alone.
class RolePreviewerTests : public PreviewerTests
{
protected:
    void SetUp() override
    {
        PreviewerTests::SetUp();
        auto leader = std::make_shared<RoleData>();
        leader->RoleID = 5;
        leader->HairID = 1;
        leader->HairColor = "#111111";
        leader->Items.emplace();
        auto worn = std::make_shared<Game::Network::Data::DBItemData>();
        worn->ItemID = 900;
        worn->Position = 16;
        (*leader->Items)[3] = worn;
        Engine::Logic::SessionData::SetRoleData(leader);
        m_Leader = leader;
        RoleData other;
        other.RoleID = 6;
        Engine::Logic::SessionData::OtherRoles()[6] = other;
    }
    std::shared_ptr<RoleData> m_Leader;
};

TEST_F(RolePreviewerTests, RolesTheSessionKnowsAreShownAndUnknownOnesChangeNothing)
{
    Run(m_Self + ".Role:Load(5)");
    m_Builders.Deliver(0);
    const auto* shown = Previewer("Role")->NativePreview();
    // Role 6 is asked for but not delivered, so the preview of 5 must stay up; 77 and -1 are not
    // in the session and add no request.
    Run(m_Self + ".Role:Load(6); " + m_Self + ".Role:Load(77); " + m_Self + ".Role:Load(-1)");
    ASSERT_EQ(m_Builders.Requests.size(), 2u);
    EXPECT_EQ(m_Builders.Requests[0].Numbers, (std::vector<int>{5, -1}));
    EXPECT_EQ(m_Builders.Requests[1].Numbers, (std::vector<int>{6, -1}));
    EXPECT_EQ(Previewer("Role")->NativePreview(), shown);
}

TEST_F(RolePreviewerTests, ACustomAppearanceChangesACopyAndTheCloneShowsTheSame)
{
    // After the role id come the mount 300, the fashion item 400, the hair 9 and its colour.
    // Giving a mount is what makes the shown role ride.
    Run(m_Self + ".Role:LoadWithCustomAppearance(5, 300, 400, 9, '#ABCDEF', -1)");
    ASSERT_EQ(m_Builders.Requests.size(), 1u);
    // A reference into Requests: the next recorded request may move the vector's elements, so it
    // must not be read after the clone below.
    const RoleData& shown = m_Builders.Requests[0].Role;
    EXPECT_EQ(m_Builders.Requests[0].Numbers[1], 300);
    EXPECT_TRUE(shown.IsRiding);
    EXPECT_TRUE(shown.ActiveFashion);
    EXPECT_EQ(shown.HairID, 9);
    EXPECT_EQ(shown.HairColor, "#ABCDEF");
    ASSERT_TRUE(shown.Items);
    EXPECT_FALSE(shown.Items->contains(3)); // the worn fashion is replaced
    ASSERT_TRUE(shown.Items->contains(0));
    EXPECT_EQ(shown.Items->at(0)->ItemID, 400);
    // The session's record is never changed.
    EXPECT_FALSE(m_Leader->IsRiding);
    EXPECT_EQ(m_Leader->HairID, 1);
    EXPECT_EQ(m_Leader->Items->size(), 1u);
    EXPECT_EQ(m_Leader->Items->at(3)->ItemID, 900);

    Run("copy = " + m_Self + ".Role:Clone()");
    ASSERT_EQ(m_Builders.Requests.size(), 2u);
    EXPECT_EQ(m_Builders.Requests[1].Role.HairColor, "#ABCDEF");
    EXPECT_EQ(m_Builders.Requests[1].Numbers[1], 300);

    // Without custom looks only the role's own looks, and no riding.
    Run(m_Self + ".Role:LoadWithCustomAppearance(5, -1, -1, -1, '', -1)");
    // Giving no mount leaves IsRiding false, and the colour is the leader's own #111111, not the
    // #ABCDEF of the earlier call.
    EXPECT_FALSE(m_Builders.Requests[2].Role.IsRiding);
    EXPECT_EQ(m_Builders.Requests[2].Role.HairColor, "#111111");
}

TEST_F(RolePreviewerTests, APortableTableBuildsTheRoleAndItsCloneRebuildsIt)
{
    // Role 9 is not in the session, so the record comes from the table alone, and the clone must
    // rebuild it from what the widget kept.
    Run(m_Self + ".Role:LoadWithPortableData(9, {Sex = 1, HairID = 4, WingsData = '3;7'})");
    ASSERT_EQ(m_Builders.Requests.size(), 1u);
    EXPECT_EQ(m_Builders.Requests[0].Role.Sex, 1);
    EXPECT_EQ(m_Builders.Requests[0].Role.HairID, 4);
    Run("copy = " + m_Self + ".Role:Clone()");
    ASSERT_EQ(m_Builders.Requests.size(), 2u);
    EXPECT_EQ(m_Builders.Requests[1].Role.Sex, 1);
    EXPECT_EQ(m_Builders.Requests[1].Role.Wings, (std::map<int, bool>{{3, true}, {7, true}}));
    // A later plain load is what a clone replays.
    Run(m_Self + ".Role:Load(6); again = " + m_Self + ".Role:Clone()");
    EXPECT_EQ(m_Builders.Requests.back().Numbers, (std::vector<int>{6, -1}));
    // A field that is no number is the script's error.
    Run("ok, message = pcall(function() " + m_Self + ".Role:LoadWithPortableData(9, {WingsData = '3;x'}) end)");
    EXPECT_EQ(Text("tostring(ok)"), "false");
    EXPECT_NE(Text("message").find("not a decimal integer"), std::string::npos) << Text("message");
}

// Tests the parsing without a screen or Lua: a small item table and a lookup function supply the
// item data that FromPortable asks for.
TEST(RoleFromPortableTest, EquipVisualDataBuildsTheWornItems)
{
    using Engine::Templates::ItemData;
    std::map<int, ItemData> items;
    const auto equip = [&](int id, int type, int point)
    {
        items[id].EquipData = ItemData::EquipBaseData{};
        items[id].EquipData->Type = static_cast<std::uint8_t>(type);
        items[id].EquipData->EquipPoint = static_cast<std::uint8_t>(point);
    };
    equip(1001, 0, 0);   // a weapon
    items[2001];         // a soul
    equip(3001, 24, 16); // a fashion
    equip(4001, 0, 5);   // a belt: slot 5
    equip(5001, 0, 22);  // a weapon visual
    equip(6001, 0, 2);   // not fashion
    const auto lookup = [&](int id) -> const ItemData*
    {
        const auto found = items.find(id);
        return found == items.end() ? nullptr : &found->second;
    };
    RoleDataPortable portable;
    portable.Sex = 1;
    portable.FaceID = 3;
    // Entries are split by semicolons, and their numbers by underscores with the item id first. Of
    // eight entries, those at 0, 1, 2 and 4 become items; the belt, 6001, the unknown 9999 and the
    // second 2001 are dropped. Each kept item uses its entry's place as its key, so the belt
    // leaves a gap at 3.
    portable.EquipVisualData = "1001_5;2001_1_3;3001_7_1_2_3;4001_2;5001_-1;6001_7_1_2_3;9999_1;2001_9_1";
    portable.WingsData = "3;7";
    const RoleData role = GUI::UIRolePreviewer::FromPortable(portable, lookup);
    EXPECT_EQ(role.Sex, 1);
    EXPECT_EQ(role.FaceID, 3);
    ASSERT_TRUE(role.Items);
    EXPECT_EQ(role.Items->size(), 4u);
    const auto& weapon = *role.Items->at(0);
    EXPECT_EQ(weapon.ID, 0);
    EXPECT_EQ(weapon.ItemID, 1001);
    EXPECT_EQ(weapon.Position, 0);
    EXPECT_EQ(weapon.Quantity, 1);
    EXPECT_EQ(weapon.Properties, (std::map<int, int>{{101, 5}}));
    const auto& soul = *role.Items->at(1);
    EXPECT_EQ(soul.Position, 18);
    EXPECT_EQ(soul.Properties, (std::map<int, int>{{201, 1}, {204, 3}}));
    const auto& fashion = *role.Items->at(2);
    EXPECT_EQ(fashion.Position, 16);
    EXPECT_EQ(fashion.Site, 0);
    // From 3001_7_1_2_3, the 7 goes to property 119 and the remaining 1, 2 and 3 fill 101 to 103;
    // the weapon's single 5 went straight to 101.
    EXPECT_EQ(fashion.Properties, (std::map<int, int>{{119, 7}, {101, 1}, {102, 2}, {103, 3}}));
    EXPECT_FALSE(role.Items->contains(3)); // the belt is skipped
    const auto& visual = *role.Items->at(4);
    EXPECT_EQ(visual.Site, 4);
    EXPECT_EQ(visual.Position, 0);
    EXPECT_EQ(visual.Properties, (std::map<int, int>{})); // gem -1 is left out
    EXPECT_TRUE(role.ActiveWeaponVisual);
    // The weapon visual is referred to by the key of its entry, 4, and not by its item id 5001.
    EXPECT_EQ(role.CurrentWeaponVisualDBID, 4);
    EXPECT_EQ(role.Wings, (std::map<int, bool>{{3, true}, {7, true}}));

    // Text where a number belongs throws instead of skipping the entry, unlike an unknown id.
    portable.EquipVisualData = "1001_x";
    EXPECT_THROW((void)GUI::UIRolePreviewer::FromPortable(portable, lookup), std::invalid_argument);
}
} // namespace
} // namespace Brannock::LuaSystem::Testing
