/*
 * Turns one block of bytes into one server command and runs it against a small world built for
 * that call. EventFrame picks the command, sets up services, session, map, leader and one monster,
 * dispatches the payload, steps some frames and takes everything down again. CheckSession runs
 * right after the command and again after the frames, and requires a world object behind each
 * listed session record. The session and the object registry are shared static state, so a call
 * has to begin and end with them reset. MadeSeeds builds well-formed inputs in the form that
 * EventFrame parses, and one with a broken payload.
 */
#include "events/tests/fuzz/FuzzEntries.h"

#include "data/protocol/KeyValue.h"
#include "data/records/GC_NewObjects.h"
#include "data/records/GC_ObjectLoadAlreadyData.h"
#include "data/records/RoleUpdateVision_Player.h"
#include "data/session/SessionData.h"
#include "events/EventSeams.h"
#include "events/TCPGameEventProcessor.h"
#include "events/tests/support/QuietRoleView.h"
#include "foundation/runtime/BKDebug.h"
#include "foundation/runtime/ClientState.h"
#include "foundation/runtime/MainThread.h"
#include "net/DataHelper.h"
#include "net/TCPCmdHandler.h"
#include "stage/scene/Scene.h"
#include "world/movement/StoryBoardManager.h"
#include "world/objects/ObjectManager.h"
#include "world/roles/GRole.h"
#include "world/roles/IRoleView.h"
#include "world/scene/GScene.h"

#include <array>
#include <string>

namespace Brannock::Game::Network::Fuzz
{
namespace
{
using Engine::Logic::SessionData;
using Engine::Network::TCPCmdHandler;
using Logic::ObjectManager;
using Stage::Testing::Fuzz::Check;

// The commands of the frame (a server switch is answered by a hook: no connection is opened).
constexpr std::array<int, 18> Commands{5, 7, 8, 9, 10, 12, 14, 16, 17, 18, 19, 68, 71, 73, 82, 83, 84, 101};
constexpr std::int32_t LeaderID = 1001;

// Every record of the map has a registered object under its id.
template <class Map> void CheckObjects(const Map& map, const char* kind)
{
    for (const auto& [id, record] : map)
    {
        (void)record;
        // The id may belong to a moving sprite or to a static object; either one satisfies the
        // rule. The kind and id go into the message to tell which record failed.
        Check(ObjectManager::FindSprite(id) != nullptr || ObjectManager::FindStaticObject(id) != nullptr,
              "a session record without its world object", std::string(kind) + " " + std::to_string(id));
    }
}

// Covers the records kept per kind in the session. The leader is not among them, as it hangs on
// the scene instead.
void CheckSession()
{
    CheckObjects(SessionData::OtherRoles(), "role");
    CheckObjects(SessionData::DecoBots(), "deco bot");
    CheckObjects(SessionData::Monsters(), "monster");
    CheckObjects(SessionData::NPCs(), "npc");
    CheckObjects(SessionData::MovingNPCs(), "moving npc");
    CheckObjects(SessionData::Pets(), "pet");
    CheckObjects(SessionData::WildPets(), "wild pet");
    CheckObjects(SessionData::GrowPoints(), "grow point");
    CheckObjects(SessionData::ItemPacks(), "item pack");
    CheckObjects(SessionData::Portals(), "portal");
    CheckObjects(SessionData::Traps(), "trap");
    CheckObjects(SessionData::Marks(), "mark");
    CheckObjects(SessionData::Puppets(), "puppet");
}

// Empties the registry and the session, then destroys the root objects, among them the services
// and the leader's object that EventFrame creates on each call. Without this they would pile up
// from input to input.
void ClearScene()
{
    ObjectManager::Clear();
    SessionData::Reset();
    for (Stage::SceneObject* root : Stage::Scene::GetRootObjects())
    {
        Stage::Destroy(*root);
    }
}
} // namespace

int EventFrame(const std::uint8_t* data, std::size_t size)
{
    auto& world = Stage::Testing::Fuzz::FuzzWorld::Instance();
    const auto input = world.Input();
    const std::string_view text = Stage::Testing::Fuzz::Text(data, size);
    int cmd = 0;
    std::size_t payloadAt = 0;
    // Accepts one to three digits before the first bar: "12|..." gives command 12 with the payload
    // from byte 3. The limit keeps stoi at 999 or below, so it cannot overflow or throw.
    if (const std::size_t bar = text.find('|');
        bar != std::string_view::npos && bar > 0 && bar <= 3 &&
        text.substr(0, bar).find_first_not_of("0123456789") == std::string_view::npos)
    {
        cmd = std::stoi(std::string(text.substr(0, bar)));
        payloadAt = bar + 1;
    }
    else if (size > 0)
    {
        // Other input picks from the table by its first byte. "1234|" has too many digits, so '1'
        // (49) gives 49 % 18 = 13, which is command 73, and the payload starts at byte 1. Empty
        // input skips this branch, never reads data[0] and runs command 0.
        cmd = Commands[data[0] % Commands.size()];
        payloadAt = 1;
    }

    Engine::Utilities::ClientState::ResetAll();
    Engine::Utilities::BKDebug::SetEnable(true);
    Engine::Utilities::BKDebug::SetWriteToFile(false);
    Stage::SceneObject& services = Stage::Scene::CreateObject("Game Scripts");
    services.AddComponent<Engine::Utilities::MainThread>();
    services.AddComponent<ObjectManager>();
    services.AddComponent<Logic::StoryBoardManager>();
    EventSeams::Get().DoSwitchServer = [](const Data::SwitchServerData&) {};
    // Paired with ClearHandlers at the end of the call.
    TCPGameEventProcessor::Register();

    auto role = std::make_shared<Data::RoleData>();
    role->RoleID = LeaderID;
    role->CurrentHP = 100;
    role->MaxHP = 100;
    role->CurrentPetID = -1;
    SessionData::SetRoleData(role);
    // Map and leader are in the session before the first command is processed, so handlers find
    // both.
    auto scene = Objects::GScene::Create(1);
    auto leader = Objects::GSprite::Create<Objects::GRole>(
        LeaderID,
        std::make_shared<QuietRoleView>(Stage::Ref<Stage::SceneObject>(&Stage::Scene::CreateObject("Leader"))));
    leader->SetPosition({100.0f, 200.0f});
    scene->Leader = leader;
    SessionData::SetScene(scene);
    // A sprite in view for the movement commands.
    Data::GC_NewObjects seen;
    auto monster = std::make_shared<Data::GC_MonsterData>();
    monster->RoleID = 21;
    monster->HP = 10;
    seen.Monsters.emplace({monster});
    // Monster 21 enters through the handler's own path, which gives it a session record as well as
    // a world object. The seeds refer to it by this id.
    TCPGameEventProcessor::ProcessNewObjects(std::make_shared<Data::GC_NewObjects>(seen));

    TCPCmdHandler::ProcessCmd(cmd, Stage::Testing::Fuzz::View(data, size).subspan(payloadAt));
    // Checked before a frame passes, so a mismatch caused by the command itself is told apart from
    // one that appears in the 12 frames (0.6 s) that follow.
    CheckSession();
    // The deferred steps and the delayed removals.
    world.GetWorld().StepFrames(12, 0.05);
    CheckSession();

    // Handlers go first, so no command can reach a world being taken down. The map is destroyed
    // while it is still current, before ClearScene resets the session, and the guard covers a run
    // that ended without one.
    TCPCmdHandler::ClearHandlers();
    if (const auto current = Objects::GScene::Current())
    {
        current->Destroy();
    }
    ClearScene();
    Engine::Utilities::ClientState::ResetAll();
    return 0;
}

// Other target names get an empty list.
Stage::Testing::Fuzz::Seeds MadeSeeds(std::string_view target)
{
    if (target != "event_frame")
    {
        return {};
    }
    Stage::Testing::Fuzz::Seeds seeds;
    // Writes the command number and a bar before the encoded record, the form EventFrame reads
    // first. If encoding fails, the seed is still added with an empty payload.
    const auto add = [&seeds](const std::string& name, int cmd, const auto& record)
    {
        auto bytes = Stage::Testing::Fuzz::Bytes(std::to_string(cmd) + "|");
        if (const auto encoded = Server::Tools::DataHelper::ObjectToBytes(record))
        {
            bytes.insert(bytes.end(), encoded->begin(), encoded->end());
        }
        seeds.push_back({name, std::move(bytes)});
    };
    Data::KeyValue<std::shared_ptr<Data::RoleData>> init;
    init.Key = 7;
    init.Value = std::make_shared<Data::RoleData>();
    init.Value->RoleID = LeaderID;
    init.Value->MapID = 1;
    add("init_game", 5, init);
    Data::RoleUpdateVision_Player vision;
    auto other = std::make_shared<Data::RoleDataMini>();
    other->RoleID = 7;
    auto equip = std::make_shared<Data::RoleDataMini::EquipDataMini>();
    equip->ItemID = 101;
    other->Equips.emplace({equip});
    vision.ToAddRoles.emplace({other});
    auto pet = std::make_shared<Data::PetDataMini>();
    pet->RoleID = 1060000042;
    pet->OwnerID = LeaderID;
    vision.ToAddPets.emplace({pet});
    // This is the id of the monster EventFrame puts in view, so the removal meets an object that
    // exists.
    vision.ToRemoveRoleIDs.emplace({21});
    add("vision_players", 12, vision);
    Data::GC_NewObjects objects;
    auto bot = std::make_shared<Data::GC_DecoBotData>();
    bot->RoleID = 90;
    bot->PortableEquipVisualData = "101_5;106_1_2";
    objects.DecoBots.emplace({bot});
    auto portal = std::make_shared<Data::GC_PortalData>();
    portal->RoleID = 41;
    objects.Portals.emplace({portal});
    auto mark = std::make_shared<Data::GC_MarkData>();
    mark->RoleID = 81;
    objects.Marks.emplace({mark});
    add("new_objects", 17, objects);
    Data::GC_ObjectLoadAlreadyData load;
    // Again the monster in view, so the load data applies to a sprite that is there.
    load.RoleID = 21;
    load.MovePaths = "120_200;140_200";
    load.CurrentAction = 5;
    add("load_already", 19, std::make_shared<Data::GC_ObjectLoadAlreadyData>(load));
    // A zlib header with nothing behind it.
    seeds.push_back({"vision_bad_zlib", {'1', '2', '|', 0x78, 0x9C, 0x00}});
    return seeds;
}

} // namespace Brannock::Game::Network::Fuzz
