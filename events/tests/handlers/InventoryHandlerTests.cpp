/*
 * Feeds item, money, book, task, team, pet, chat and captcha messages to their handlers and checks
 * the session record, the script events and the loader log of rebuilt model parts. An event is
 * text of a code and its data, with an item written as id@site/position(template): "1 5@0/3(100)"
 * is item 5 worn at position 3, as site 0 is the body and site 10 the bag. Reading events or
 * loader entries clears them, so a check covers the messages since the last read. Several tests
 * also send a message that must be refused, to show that the record is left alone.
 */
#include "data/records/DBItemData.h"
#include "data/tasks/TaskManager.h"
#include "events/tests/support/PlayFixture.h"
#include "testsupport/stage/BundleBuilder.h"
#include "world/creatures/GPet.h"
#include "world/creatures/Pet.h"
#include "world/movement/StoryBoardManager.h"
#include "world/npcs/GNPC.h"
#include "world/npcs/INPCView.h"
#include "world/objects/ObjectManager.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <iterator>

namespace EventsTesting
{
namespace
{
using namespace Brannock::Game::Network::Data;
using Brannock::Game::Logic::ObjectManager;
using Brannock::Game::Logic::StoryBoardManager;
using Brannock::Game::Objects::GPet;
using Brannock::Game::Objects::GSprite;
using testing::ElementsAre;
using testing::IsEmpty;

std::shared_ptr<DBItemData> Item(std::int32_t id, std::int32_t site, std::int32_t position, std::int32_t itemID = 100)
{
    auto item = std::make_shared<DBItemData>();
    item->ID = id;
    item->ItemID = itemID;
    item->Site = site;
    item->Position = position;
    item->DurationHour = -1;
    return item;
}

class InventoryTest : public PlayTest
{
protected:
    // Writes straight into the record with no message, so the item is there without an event or a
    // rebuild in the logs; an item with the same id is replaced.
    void Hold(const std::shared_ptr<DBItemData>& item)
    {
        if (!Role().Items)
        {
            Role().Items.emplace();
        }
        (*Role().Items)[item->ID] = item;
    }
    // The id used in the world comes from ToPetSceneID, not from the stored pet id: the session
    // record and the sprite share the first, and DbID keeps the second. Messages about the pet in
    // the world therefore need pet->RoleID().
    std::shared_ptr<GPet> SpawnPet(std::int32_t petID, Stage::Vector2 at)
    {
        const std::int32_t id = SessionData::ToPetSceneID(petID);
        auto& record = SessionData::Pets()[id];
        record.RoleID = id;
        record.DbID = petID;
        record.OwnerID = LeaderID;
        record.Name = "Hồ ly";
        Stage::SceneObject& object = Stage::Scene::CreateObject("Pet");
        auto& view = object.AddComponent<Brannock::Game::Components::Pet>();
        auto pet = GSprite::Create<GPet>(id, 1, &view);
        pet->SetPosition(at);
        return pet;
    }
};

// The worn item's position, whether fashion is on, and the model part it rebuilds.
struct GearCase
{
    std::int32_t Position;
    bool Fashion;
    std::vector<std::string> Rebuilt;
};

TEST_F(InventoryTest, AWornItemRebuildsThePartOfItsPosition)
{
    // Positions 2, 3, 4 and 8 lead to the same loader entry, 0 and 18 each to one of their own,
    // and 1 to none. Position 16 counts only while fashion is on, hence its two rows.
    const std::vector<GearCase> cases = {
        {0, false, {"weapon 1001"}},
        {2, false, {"leader mount -1"}},
        {3, false, {"leader mount -1"}},
        {4, false, {"leader mount -1"}},
        {8, false, {"leader mount -1"}},
        {16, true, {"leader mount -1"}},
        {16, false, {}},
        {18, false, {"soul 1001"}},
        {1, false, {}},
    };
    for (const GearCase& c : cases)
    {
        Role().ActiveFashion = c.Fashion;
        Record(Cmd::CMD_ADD_ITEM, *Item(5, 0, c.Position));
        EXPECT_EQ(m_Loaders->Take(), c.Rebuilt) << "position " << c.Position << (c.Fashion ? " fashion" : "");
        EXPECT_THAT(Events(), ElementsAre("1 5@0/" + std::to_string(c.Position) + "(100)"));
    }
    // In the bag nothing is rebuilt.
    Record(Cmd::CMD_ADD_ITEM, *Item(6, 10, 0));
    EXPECT_THAT(m_Loaders->Take(), IsEmpty());
    EXPECT_EQ(Role().Items->at(6)->Site, 10);
}

TEST_F(InventoryTest, UpdatesTellTheOldPlaceAndRebuildOnlyWhenTheItemCrossesTheBody)
{
    Hold(Item(5, 0, 0));
    auto moved = *Item(5, 10, 7);
    moved.Quantity = 3;
    moved.ItemID = 999; // the stored template stays
    Record(Cmd::CMD_UPDATE_ITEM, moved);
    // The old place goes out first as site:id:position, then the item at its new place. Template
    // 100 and not 999 in the second event shows that the stored item is sent, not the received
    // one.
    EXPECT_THAT(Events(), ElementsAre("2 0:5:0", "1 5@10/7(100)"));
    EXPECT_THAT(m_Loaders->Take(), ElementsAre("weapon 1001")) << "off the body: the old position";
    EXPECT_EQ(Role().Items->at(5)->Quantity, 3);

    Hold(Item(6, 0, 2));
    // Position 2 to 3 with site 0 before and after: the item never leaves the body, so the scripts
    // are told but no part is rebuilt.
    Record(Cmd::CMD_UPDATE_ITEM, *Item(6, 0, 3));
    EXPECT_THAT(Events(), ElementsAre("2 0:6:2", "1 6@0/3(100)"));
    EXPECT_THAT(m_Loaders->Take(), IsEmpty()) << "a slot change on the body";

    Record(Cmd::CMD_UPDATE_ITEM, *Item(77, 0, 0));
    EXPECT_THAT(Events(), IsEmpty()) << "an item not held";
}

TEST_F(InventoryTest, RemovalAndSwapTellEachItemsOldPlace)
{
    Hold(Item(7, 0, 18));
    Text(Cmd::CMD_REMOVE_ITEM, "7");
    EXPECT_THAT(Events(), ElementsAre("2 0:7:18"));
    EXPECT_FALSE(Role().Items->contains(7));
    EXPECT_THAT(m_Loaders->Take(), ElementsAre("soul 1001"));
    Text(Cmd::CMD_REMOVE_ITEM, "7");
    EXPECT_THAT(Events(), IsEmpty());

    Hold(Item(1, 10, 4));
    Hold(Item(2, 0, 0));
    // The parts are both item ids, then their bound flags: item 1 becomes bound, item 2 does not.
    // Their places are exchanged, so item 1 goes from 10/4 to 0/0, and both old places are told
    // before either new one.
    Text(Cmd::CMD_SWAP_ITEMS, "1:2:1:0");
    EXPECT_THAT(Events(), ElementsAre("2 10:1:4", "2 0:2:0", "1 1@0/0(100)", "1 2@10/4(100)"));
    EXPECT_TRUE(Role().Items->at(1)->Bound);
    EXPECT_FALSE(Role().Items->at(2)->Bound);
    EXPECT_THAT(m_Loaders->Take(), ElementsAre("weapon 1001"));

    // Item 99 is not held. The flag 0 for item 1 would clear Bound if half of the swap were
    // applied.
    Text(Cmd::CMD_SWAP_ITEMS, "1:99:0:0");
    EXPECT_THAT(Events(), IsEmpty());
    EXPECT_TRUE(Role().Items->at(1)->Bound) << "nothing changes";
    EXPECT_THAT(Notifications(), ElementsAre("Dữ liệu truyền về bị lỗi. Hãy thoát Game và đăng nhập lại!"));
}

TEST_F(InventoryTest, AnEmptyItemListEmptiesTheBagAndOneThatDoesNotDecodeKeepsIt)
{
    Hold(Item(1, 10, 0));
    Raw(Cmd::CMD_UPDATE_ITEMS_LIST, {0x0A, 0x05, 0x08});
    EXPECT_TRUE(Role().Items->contains(1));
    EXPECT_THAT(Events(), IsEmpty());

    // The list replaces the whole map: item 1 is gone and only 3 and 4 remain. Even the worn item
    // 4 asks for no rebuild.
    Record(Cmd::CMD_UPDATE_ITEMS_LIST, std::vector<std::shared_ptr<DBItemData>>{Item(3, 10, 1), Item(4, 0, 0)});
    EXPECT_EQ(Role().Items->size(), 2u);
    EXPECT_THAT(m_Loaders->Take(), IsEmpty()) << "the list rebuilds nothing";
    EXPECT_THAT(Events(), ElementsAre("3 "));

    // No bytes at all is a valid list of no items, unlike the bytes above that fail to decode.
    Raw(Cmd::CMD_UPDATE_ITEMS_LIST, {});
    EXPECT_TRUE(Role().Items->empty());
    EXPECT_THAT(Events(), ElementsAre("3 "));
}

TEST_F(InventoryTest, ItemPacksOpenWithTheirItemsAndCloseWhenEmpty)
{
    GC_WrapItemPackData pack;
    pack.ID = 3100;
    pack.Items.emplace();
    (*pack.Items)[2] = Item(9, 0, 0, 201);
    lua_State* L = Brannock::LuaSystem::LuaSystemManager::LuaEnv();
    // The chunk wraps the recording ReceiveEvent: it saves the data table in the global kept, then
    // calls the old function, so Events() goes on working and the table can be looked at after the
    // handler returns.
    ASSERT_TRUE(Brannock::LuaSystem::Binding::RunChunk(
                    L, "local record = ReceiveEvent function ReceiveEvent(c, d) kept = d record(c, d) end", "=keep")
                    .Ok());
    Record(Cmd::CMD_ITEM_PACK, pack);
    EXPECT_THAT(Events(), ElementsAre("18 {ItemPackID=3100,Items={2=9@0/0(201)}}"));
    // The table is emptied once the event returns; scripts copy what they keep.
    ASSERT_TRUE(Brannock::LuaSystem::Binding::RunChunk(L, "assert(next(kept) == nil)", "=kept").Ok());
    pack.Items->clear();
    Record(Cmd::CMD_ITEM_PACK, pack);
    EXPECT_THAT(Events(), ElementsAre("19 3100"));
}

TEST_F(InventoryTest, MoneyLevelAndExperience)
{
    // The payload, the field it stores in (by money type; -1 none) and the value.
    struct MoneyCase
    {
        const char* Text;
        int Type;
        std::int32_t Value;
    };
    const auto field = [this](int type) -> std::int32_t
    {
        const RoleData& r = Role();
        // The money type is the index, so the order of this list must follow the types 0 to 5. The
        // values are copied at each call, and -1 must not be passed in.
        const std::int32_t values[] = {r.Money, r.BoundMoney, r.Token, r.BoundToken, r.BankMoney, r.GuildMoney};
        return values[type];
    };
    // Type 7 has no field: the scripts still hear of it, but the record must stay as it was.
    const MoneyCase money[] = {{"0:10", 0, 10}, {"1:11", 1, 11}, {"2:12", 2, 12}, {"3:13", 3, 13},
                               {"4:14", 4, 14}, {"5:30", 5, 30}, {"7:100", -1, 0}};
    for (const MoneyCase& c : money)
    {
        const RoleData before = Role();
        Text(Cmd::CMD_UPDATE_MONEY, c.Text);
        EXPECT_THAT(Events(), ElementsAre(std::string("0 ") + c.Text));
        if (c.Type >= 0)
        {
            EXPECT_EQ(field(c.Type), c.Value) << c.Text;
        }
        else
        {
            EXPECT_EQ(Role().Money, before.Money);
            EXPECT_EQ(Role().GuildMoney, before.GuildMoney);
        }
    }

    Role().Level = 9;
    Role().Exp = 1000;
    // From 1000 to 1500 is a gain of 500, which is the notice checked below. The maximum of
    // 9000000000 does not fit in 32 bits, so it has to be carried in a wider type.
    Text(Cmd::CMD_UPDATE_EXP, "1500:9000000000");
    EXPECT_EQ(Role().MaxExp, 9000000000);
    EXPECT_THAT(Events(), ElementsAre("44 9:1500:9000000000"));
    Text(Cmd::CMD_UPDATE_EXP, "200:3000");
    EXPECT_THAT(Events(), ElementsAre("44 9:200:3000"));
    EXPECT_THAT(Notifications(), ElementsAre("Nhận được 500 kinh nghiệm.")) << "a fall after a level-up shows nothing";

    Text(Cmd::CMD_UPDATE_LEVEL, "1001:10");
    EXPECT_EQ(Role().Level, 10);
    EXPECT_THAT(Events(), ElementsAre("44 10:200:3000"));
    Text(Cmd::CMD_UPDATE_LEVEL, "4242:10");
    EXPECT_THAT(Events(), IsEmpty());
}

TEST_F(InventoryTest, BooksAbilitiesAndTasks)
{
    Text(Cmd::CMD_ADD_BOOK, "8");
    EXPECT_EQ(Role().Books->at(8)->Level, 1);
    DBBookData book;
    book.BookID = 8;
    book.Level = 4;
    // Role 55 in the message is not taken over: the event shows the leader's 1001 beside the new
    // level 4.
    book.RoleID = 55;
    Record(Cmd::CMD_UPDATE_BOOK, book);
    EXPECT_THAT(Events(), ElementsAre("48 {BookID=8,Level=4,RoleID=1001}"));
    Text(Cmd::CMD_REMOVE_BOOK, "8");
    EXPECT_FALSE(Role().Books->contains(8));
    Record(Cmd::CMD_UPDATE_BOOK, book);
    EXPECT_THAT(Events(), IsEmpty());

    Brannock::Engine::Network::Data::DBAbilityData ability;
    ability.ID = 3;
    ability.Level = 1;
    Record(Cmd::CMD_ADD_ABILITY, ability);
    ability.Level = 2;
    Record(Cmd::CMD_ADD_ABILITY, ability);
    EXPECT_EQ(Role().Abilities->at(3)->Level, 1) << "a known ability is not added again";
    Record(Cmd::CMD_UPDATE_ABILITY, ability);
    // Ability 4 was never added, so its update is dropped and only the two events of ability 3 are
    // left.
    ability.ID = 4;
    Record(Cmd::CMD_UPDATE_ABILITY, ability);
    EXPECT_THAT(Events(), ElementsAre("45 {Exp=0,ID=3,Level=1,RoleID=0}", "46 {Exp=0,ID=3,Level=2,RoleID=0}"));

    // Task 57 belongs to group 6.
    std::ifstream in(std::string(CLIENT_SAMPLE_CONFIG_DIR) + "/Tasks/Tasks.xml", std::ios::binary);
    std::string tasks((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // The search text is 12 characters long, and replace() throws if the sample has no such task.
    // A task id that differs from its group lets the last check tell which of the two is stored.
    tasks.replace(tasks.find("<Task ID=\"6\""), 12, "<Task ID=\"57\"");
    Stage::Testing::BundleBuilder bundle("Config");
    bundle.Text("Tasks/Tasks.xml", tasks);
    Brannock::Engine::Managers::TaskManager::ReadData(bundle.Load());

    DBTaskData task;
    task.TaskID = 57;
    Record(Cmd::CMD_ASSIGN_TASK, task);
    Record(Cmd::CMD_UPDATE_TASK, task);
    Text(Cmd::CMD_COMPLETE_TASK, "57");
    // Task 58 is not held, and the event goes out all the same, with the code that completing a
    // task uses.
    Text(Cmd::CMD_ABANDON_TASK, "58");
    EXPECT_THAT(Events(), ElementsAre("20 {RoleID=0,TaskID=57}", "22 {RoleID=0,TaskID=57}", "21 57", "21 58"));
    EXPECT_FALSE(Role().Tasks->contains(57));
    ASSERT_TRUE(Role().CompletedTasks);
    // Completing task 57 stores its group 6, not the task id.
    EXPECT_THAT(*Role().CompletedTasks, ElementsAre(6));
}

TEST_F(InventoryTest, TeamsMarkTheRolesRank)
{
    G2C_TeamData team;
    team.TeamID = 4;
    team.LeaderID = LeaderID;
    Record(Cmd::CMD_UPDATE_TEAMDATA, team);
    EXPECT_EQ(Role().TeamLeaderRoleID, LeaderID);
    EXPECT_THAT(Events(), ElementsAre("47 {LeaderID=1001,TeamID=4}"));
    m_View->Log.clear();
    // The parts are role, team and leader: rank 2 when the role is its own leader, 1 under another
    // leader, 0 for team -1.
    Text(Cmd::CMD_UPDATE_TEAM_NOTIFY, "1001:4:1001");
    Text(Cmd::CMD_UPDATE_TEAM_NOTIFY, "1001:4:77");
    Text(Cmd::CMD_UPDATE_TEAM_NOTIFY, "1001:-1:0");
    EXPECT_THAT(m_View->Log, ElementsAre("SetTeamRank 2", "SetTeamRank 1", "SetTeamRank 0"));
}

TEST_F(InventoryTest, PetsAreKeyedByTheirIdAsTextAndTheWorldPetWalksOnlyMiddleDistances)
{
    auto first = std::make_shared<GC_DBPetData>();
    first->ID = 5;
    first->Name = "Hồ ly";
    Record(Cmd::CMD_GET_PET_LIST, std::vector<std::shared_ptr<GC_DBPetData>>{first});
    const auto events = Events();
    ASSERT_EQ(events.size(), 1u);
    EXPECT_TRUE(events[0].starts_with("26 {5={")) << events[0];
    EXPECT_TRUE(Role().Pets->at(5)->Skills.has_value()) << "an empty skill list";

    Role().CurrentPetID = 5;
    const auto pet = SpawnPet(5, {100.0f, 100.0f});
    first->Name = "Sói";
    first->TitleID = 3;
    Record(Cmd::CMD_UPDATE_PET, *first);
    EXPECT_EQ(pet->Name(), "Sói");
    EXPECT_EQ(pet->TitleID(), 3);
    // Pet 9 is not in the list, but its removal is told. Only the last event is read, as the
    // update before it may raise its own.
    Text(Cmd::CMD_REMOVE_PET, "9");
    EXPECT_EQ(Events().back(), "25 9");

    // The message names the scene id, while the stored pet is found under 5; both the record and
    // the sprite take new values.
    Text(Cmd::CMD_UPDATE_PET_LEVEL_AND_EXP, std::to_string(pet->RoleID()) + ":7:40:90");
    EXPECT_EQ(Role().Pets->at(5)->Exp, 40);
    EXPECT_EQ(Role().Pets->at(5)->MaxExp, 90);
    EXPECT_EQ(pet->Level(), 7);

    const std::string id = std::to_string(pet->RoleID());
    struct Case
    {
        float Distance;
        bool Walks;
    };
    // Both ends of the walking range: 5 is too near and 600 too far, so the pet is put there at
    // once, while 6 and 599 are walked. At 600 the position reads 700 straight away, at 599 still
    // 100.
    for (const Case c : {Case{5.0f, false}, Case{6.0f, true}, Case{599.0f, true}, Case{600.0f, false}})
    {
        // Ends the walk of the case before and brings the pet back to 100, from which the
        // distances are counted.
        StoryBoardManager::Remove(*pet, false, false);
        pet->SetPosition({100.0f, 100.0f});
        Text(Cmd::CMD_PET_UPDATE_POSITION, id + ":" + std::to_string(100 + static_cast<int>(c.Distance)) + ":100");
        // A walk starts where the pet stands; a placement puts it there at once.
        EXPECT_EQ(pet->Position().x, c.Walks ? 100.0f : 100.0f + c.Distance) << c.Distance;
    }

    Raw(Cmd::CMD_GET_PET_LIST, {});
    EXPECT_TRUE(Role().Pets->empty());
    EXPECT_THAT(Events(), ElementsAre("26 {}"));
}

// An NPC's view that writes down the task marks it is given.
class TaskMarkView final : public Brannock::Game::Objects::INPCView
{
public:
    TaskMarkView() : m_Object(WorldTesting::NewObject("NPC")) {}
    Stage::Ref<Stage::SceneObject> Object() const override { return m_Object; }
    void SetReferenceObject(const std::weak_ptr<GSprite>&) override {}
    void SetName(const std::string&) override {}
    void SetTitle(const std::string&) override {}
    void SetTaskState(std::int32_t state) override { Marks.push_back(state); }
    void SetUIHeaderOffset(Stage::Vector2) override {}
    void DisplayChat(const std::string&) override {}
    void DoIdle() override {}
    std::vector<std::int32_t> Marks;

private:
    Stage::Ref<Stage::SceneObject> m_Object;
};

// Each handler's main path, then a refusal that changes nothing: what is left as it was is checked after both.
struct HandlerCase
{
    const char* Name;
    std::function<void()> Apply;
    std::function<void()> Refuse;
    std::function<std::string()> State;
    const char* Applied;
    // Each script event of the main path, as its code and a part of its data; the refusal raises none.
    std::vector<std::pair<std::string, std::string>> Events;
};

TEST_F(InventoryTest, PetNPCMarkCarriableChatAndPetTitleHandlersApplyAndRefuse)
{
    constexpr std::int32_t NpcID = 6001;
    auto& npcRecord = SessionData::NPCs()[NpcID];
    npcRecord.RoleID = NpcID;
    auto markView = std::make_shared<TaskMarkView>();
    const auto npc = GSprite::Create<Brannock::Game::Objects::GNPC>(NpcID, 1, markView);
    Role().CurrentPetID = 5;
    auto own = std::make_shared<GC_DBPetData>();
    own->ID = 5;
    Role().Pets.emplace();
    (*Role().Pets)[5] = own;
    const auto pet = SpawnPet(5, {100.0f, 100.0f});
    const std::string petID = std::to_string(pet->RoleID());

    GC_DBPetData added;
    added.ID = 8;
    added.Name = "Sói con";
    SpriteChat chat;
    chat.Name = "Lan";
    chat.RoleID = 77;
    chat.Channel = 2;
    chat.Content = "Xin chào";
    // The lambdas hold the locals above by reference and run only in the loop at the end, where
    // those still exist.
    const std::vector<HandlerCase> cases = {
        {"add pet",
         [&] { Record(Cmd::CMD_ADD_PET, added); },
         [&] {
             Raw(Cmd::CMD_ADD_PET, {0x0A, 0x09});
         },
         [&]
         {
             if (!Role().Pets->contains(8))
             {
                 return std::string("none");
             }
             const auto& stored = Role().Pets->at(8);
             // No skills were set in the message, so the suffix shows that the handler supplied a
             // list.
             return stored->Name.value_or("") + (stored->Skills ? " skills" : "");
         },
         "Sói con skills",
         {{"23", ",ID=8,"}}},
        {"NPC task state",
         [&] { Text(Cmd::CMD_UPDATE_NPC_TASK_STATE, "6001:2"); },
         [&]
         {
             // One id with no NPC, then a state that is no number; the mark count would rise if
             // either reached the view.
             Text(Cmd::CMD_UPDATE_NPC_TASK_STATE, "6002:3");
             Text(Cmd::CMD_UPDATE_NPC_TASK_STATE, "6001:x");
         },
         [&] { return std::to_string(npc->TaskState()) + " marks " + std::to_string(markView->Marks.size()); },
         "2 marks 2",
         {}},
        {"carriable pets",
         [&] { Text(Cmd::CMD_UPDATE_TOTAL_CARRIABLE_PETS, "4"); },
         [&] { Text(Cmd::CMD_UPDATE_TOTAL_CARRIABLE_PETS, ""); },
         [&] { return std::to_string(Role().TotalCarriablePets); },
         "4",
         {}},
        {"chat",
         [&] { Record(Cmd::CMD_CHAT_DATA, chat); },
         [&] {
             Raw(Cmd::CMD_CHAT_DATA, {0x0A, 0x09});
         },
         [] { return std::string("-"); },
         "-",
         {{"50", "{Channel=2,Content=Xin chào,FromServerID=0,Name=Lan,RoleID=77}"}}},
        {"pet title",
         [&] { Text(Cmd::CMD_UPDATE_PET_TITLE, petID + ":7"); },
         [&]
         {
             Text(Cmd::CMD_UPDATE_PET_TITLE, "6001:9"); // an NPC, not a pet
             Text(Cmd::CMD_UPDATE_PET_TITLE, petID + ":");
         },
         [&] { return std::to_string(pet->TitleID()) + " " + std::to_string(Role().Pets->at(5)->TitleID); },
         "7 7",
         {}},
    };
    for (const HandlerCase& c : cases)
    {
        c.Apply();
        EXPECT_EQ(c.State(), c.Applied) << c.Name;
        const std::vector<std::string> events = Events();
        // Stops here on a different count, as the loop below indexes both lists together.
        ASSERT_EQ(events.size(), c.Events.size()) << c.Name;
        for (std::size_t i = 0; i < events.size(); ++i)
        {
            // The space keeps a code from matching a longer one that starts the same, such as 5
            // against 50.
            EXPECT_TRUE(events[i].starts_with(c.Events[i].first + " ")) << c.Name << ": " << events[i];
            EXPECT_NE(events[i].find(c.Events[i].second), std::string::npos) << c.Name << ": " << events[i];
        }
        c.Refuse();
        EXPECT_EQ(c.State(), c.Applied) << c.Name << ": the refusal changes nothing";
        EXPECT_THAT(Events(), IsEmpty()) << c.Name;
    }
}

TEST_F(InventoryTest, TheCaptchaReachesTheScriptsAsOneTextAndABadOneIsShown)
{
    GC_CaptchaData captcha;
    captcha.Width = 120;
    captcha.Height = 40;
    captcha.Answers = std::vector<std::string>{"ab", "cd"};
    captcha.ImageData = std::vector<std::uint8_t>{0x89, 0x50, 0x4E};
    captcha.Quest = "Chọn hình";
    Record(Cmd::CMD_CAPTCHA, captcha);
    // Width, height, answers, image and question are joined by ':'. The three image bytes become
    // four base64 characters, iVBO, with no padding.
    EXPECT_THAT(Events(), ElementsAre("57 120:40:ab,cd:iVBO:Chọn hình"));
    // Every two answers have a ',' between them, empty answers included.
    struct Case
    {
        std::vector<std::string> Answers;
        const char* Joined;
    };
    // One empty answer and no answers at all both join to an empty text, so the scripts cannot
    // tell them apart.
    for (const Case& c :
         {Case{{"", "b"}, ",b"}, Case{{"a", "", "c"}, "a,,c"}, Case{{"a", ""}, "a,"}, Case{{""}, ""}, Case{{}, ""}})
    {
        captcha.Answers = c.Answers;
        Record(Cmd::CMD_CAPTCHA, captcha);
        EXPECT_THAT(Events(), ElementsAre(std::string("57 120:40:") + c.Joined + ":iVBO:Chọn hình")) << c.Joined;
    }
    Raw(Cmd::CMD_CAPTCHA, {0x0A, 0x09});
    EXPECT_THAT(Events(), IsEmpty());
    EXPECT_THAT(Notifications(),
                ElementsAre("Có lỗi không thể hiển thị Captcha chống Auto. Hãy thông báo với hỗ trợ."));
}

TEST_F(InventoryTest, AChangeOnTheBodyWithoutASceneFailsAfterTheRecordAndTheEvent)
{
    SessionData::SetScene(nullptr);
    Record(Cmd::CMD_ADD_ITEM, *Item(5, 0, 0));
    EXPECT_TRUE(Role().Items->contains(5));
    EXPECT_THAT(Events(), ElementsAre("1 5@0/0(100)"));
    // Without a scene the rebuild fails last: the item is stored and told by then, and the failure
    // shows as one logged error.
    EXPECT_EQ(ErrorsNaming("gear refresh"), 1u);
}

} // namespace
} // namespace EventsTesting
