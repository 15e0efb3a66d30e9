#pragma once

#include "data/records/DBItemData.h"
#include "data/records/RoleSyncPosition.h"
#include "tools/localworld/LocalAnswers.h"
#include "tools/localworld/LocalCompanions.h"
#include "tools/localworld/LocalInventory.h"
#include "tools/localworld/LocalLoginServer.h"
#include "tools/localworld/LocalMaps.h"
#include "tools/localworld/LocalTcpServer.h"
#include "tools/localworld/LocalTimer.h"
#include "tools/localworld/LocalWorldState.h"

#include <atomic>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

namespace LocalWorld
{

// A game server: accepts the init-game command of a known account and role, answers it with the session
// key and the role, answers pings that carry that key, checks the enter-map command (empty text) and the
// position syncs (a record that decodes, a position on the map, pet scene ids), the leader's move, stop-move,
// skill-use and change-map-on-travel texts (whole numbers in their places, a position on the map), and moves the player
// to another server or drops the connection when told to. With a login service attached, a connection that starts with
// a log-in is served by it, so one address serves both as the game flow expects.
class LocalGameServer : public LocalTcpServer
{
public:
    explicit LocalGameServer(LocalWorldState& world, std::string name = "game");
    // Stops serving before the members its connections' handlers use go.
    ~LocalGameServer() override { Stop(); }
    LocalGameServer(const LocalGameServer&) = delete;
    LocalGameServer& operator=(const LocalGameServer&) = delete;

    void AttachLogin(LocalLoginServer* login) { m_Login = login; }
    // The session key the next init-game answer carries.
    void SetNextRandomKey(int key) { m_NextRandomKey.store(key); }
    // While set, pings get no answer (the connection turns silent).
    void SetSilent(bool silent) { m_Silent.store(silent); }
    // While set, an init-game is dropped: the connection closes without an answer.
    void SetDropInitGame(bool drop) { m_DropInitGame.store(drop); }
    // The init-game answer can be held until released (the whole init-game is handled then); every
    // init-game is counted.
    [[nodiscard]] AnswerGate& Answers() { return m_Gate; }

    // Sends the switch command to every game session.
    void SendSwitchServer(const std::string& ip, int port, int serverID);

    [[nodiscard]] std::vector<std::string> InitTexts() const;
    [[nodiscard]] std::vector<std::string> PingTexts() const;
    [[nodiscard]] std::vector<int> OtherCommands() const;
    // Enter-map commands (6) received, and the position syncs (11) in arrival order.
    [[nodiscard]] int EnterMaps() const;
    [[nodiscard]] std::vector<Brannock::Game::Network::Data::RoleSyncPosition> Syncs() const;
    // The accepted move (8), stop-move (9), skill-use (36), click (27), stall (87), progress-interrupt (44),
    // load-already (19) and automatic travel's change-map (49) commands with their texts, in arrival order.
    struct LeaderCommand
    {
        int Cmd = 0;
        std::string Text;
    };
    [[nodiscard]] std::vector<LeaderCommand> LeaderCommands() const;

    bool Handle(Session& session, const ClientPacket& packet, std::string& refusal) override;

    // The world of play (LocalMaps.h): on entering a map the session gets that map's open barrier labels and
    // its monsters, NPCs and portals, and on XiangYang another role walking back and forth (ids below). The
    // server answers a load report of an object it showed with that object's state, an emote with the emote, a
    // leap with the leap and an auto-path request with the map change; it refuses a report of an object it
    // never showed, an action out of range and a point off the map; a report sent from the map the leader is
    // leaving, which crossed the change, goes unanswered. A leader whose walk ends within PortalReach
    // of a portal transfer's point (Config/AutoPath.xml), and who stops there, is moved to the transfer's map
    // and landing point; landing there is no arrival. A portal to a map the sample has no data for moves
    // nobody, with a log line.
    static constexpr int OtherRoleID = 9001;
    static constexpr int FirstMonsterID = 2001;
    static constexpr int SecondMonsterID = 2002;
    static constexpr int NpcID = 3001;
    // XiangYang's portal to the bamboo forest.
    static constexpr int PortalID = 4001;
    // The team of a role in none.
    static constexpr int NoTeam = -1;
    // The leader's own speed (map units per second), which a leap's speed replaces for the leap's duration.
    static constexpr int LeaderSpeed = 200;
    static constexpr int LeapSpeed = 600;
    // The leader's position as the server has it: the init-game position, then every move's start and
    // every stop.
    struct Position
    {
        int X = 0;
        int Y = 0;
    };
    [[nodiscard]] Position LeaderPosition() const;
    // Where the leader ends up as the server has it: the last point of its last move, or where it stopped.
    [[nodiscard]] Position LeaderDestination() const;
    // The accepted commands of play (6, 19, 49, 73, 82 and those of LeaderCommands) with their texts.
    [[nodiscard]] std::vector<LeaderCommand> PlayCommands() const;
    // Sends a text command to every game session (a test's scripted server event).
    void SendToPlayers(int cmd, const std::string& text);

    // The fight rules. The leader fights the monsters of its map with three skills: Slash (1001) and Lightning
    // (1003, a missile first) on a monster within reach, Fire Rain (1002) on a point, hurting every monster
    // within its radius. A hit takes fixed HP (every third a critical hit of more); the monster's vitals
    // follow; a monster at 0 HP dies and its corpse is removed, and the kill heals the leader and gives it
    // the guard buff for GuardBuffSeconds on the monster clock (a kill while it lasts gives it again and starts
    // its time anew; the next command of the session after its end takes it away, as does the client's removal
    // request). A monster that lives hits back for fixed HP, and the leader's vitals follow; a leader at
    // 0 HP dies. Entering the map again brings the monsters back at full HP. The server refuses one of these
    // skills without its target or point (or Fire Rain with a target) and a target or point out of reach of
    // where the leader is or is going; it leaves unanswered (with a log line) a well-formed use of another
    // skill or on an object that is no monster, and a use on a monster that has died or by a dead leader,
    // whose news may still be on its way to the client.
    static constexpr int SlashSkillID = 1001;
    static constexpr int FireRainSkillID = 1002;
    static constexpr int LightningSkillID = 1003;
    static constexpr int GuardBuffID = 1004;
    static constexpr int GuardBuffSeconds = 30;
    static constexpr int MonsterMaxHP = 120;
    static constexpr int HitDamage = 40;
    static constexpr int CriticalDamage = 60;
    static constexpr int CounterDamage = 5;
    static constexpr int SkillCooldownMs = 1000;
    static constexpr int Reach = 200;
    static constexpr int FireRainRadius = 120;
    static constexpr int KillHeal = 20;
    // A leap (the blink's, or one the client asks for) lasts its distance divided by LeapSpeed; once that time
    // has passed the server gives the leader its own speed back (CMD_MOVESPEED_CHANGED).
    // The blink: a role of the no-sect faction knows Thuấn Bộ (1008) and blinks with it to a point of the
    // ground within its reach (10 cells) of where the leader is or is going. The server answers with the
    // skill's use and the leader's leap there at LeapSpeed, and takes the point as the leader's position. It
    // refuses a blink the leader has not learnt, one with a target or without a point, and a point out of
    // reach.
    static constexpr int BlinkSkillID = 1008;
    static constexpr int BlinkReach = 10 * 32;
    // The monster's HP as the server has it; 0 once dead, -1 for an id that is no monster.
    [[nodiscard]] int MonsterHP(int monsterID) const;
    // A monster that died comes back at full HP where it stood, MonsterReturnMs after its death on the
    // monster clock (after the client's corpse time of about 5 seconds): the next command of the session
    // that killed it after that brings it back into view (the client pings every 2 seconds in play). Until
    // then the server ignores skill uses on it and leaves a load report of it unanswered.
    static constexpr std::int64_t MonsterReturnMs = 10000;
    // The clock of the monsters' return in milliseconds; empty restores the default (a steady clock).
    void SetMonsterClock(std::function<std::int64_t()> millis);
    // The server's timed events (the end of a leap) keep the time of a client whose frames are stepped by hand:
    // from this call on, only StepTimers moves their clock.
    void StepTimersByHand() { m_Timer.StepByHand(); }
    void StepTimers(std::chrono::microseconds step) { m_Timer.Advance(step); }
    // How many times a monster came back.
    [[nodiscard]] int MonsterReturns() const;
    // The map the leader is on as the server has it: the init-game role's map, then every map change. A
    // change-map request that comes while a change is under way (before the client's enter-map) is left
    // unanswered, with a log line.
    [[nodiscard]] int LeaderMapID() const;
    [[nodiscard]] int LeaderHP() const;
    // Brings the leader back with the HP: the revive command to every game session.
    void ReviveLeader(int hp);
    // The leader's belongings (LocalInventory.cpp). The server answers a pick-up from its item pack with the
    // item in the bag and the emptied pack, the pet-list request with its one pet, an abandon of the task it
    // gave with the abandon, an appearance, wing, ride, fashion or weapon-look request with the change, a
    // title change to an owned title with the role's new title, and checks a captcha answer against the
    // captcha it asked; it refuses a pack, slot, task, title or answer it never offered and any text out of
    // its form. The bag stays with the role: the role's record of each later init-game carries it. A test's
    // scripted server events:
    void OpenItemPack();
    // Puts a bag item on the body at the equip position.
    void EquipItem(int itemID, int position);
    void RemoveItem(int itemID);
    void SendItemList();
    void SetMoney(int type, int value);
    void AssignTask();
    void GiveTitle(int titleID);
    // The other role puts on the pieces of these templates (its visible equipment, replaced whole).
    void ChangeOtherRoleEquips(const std::vector<int>& templateIDs);
    void OpenOtherStall(const std::string& name);
    void SendCaptcha();
    // The captcha answers received, right or wrong, in arrival order.
    [[nodiscard]] std::vector<std::string> CaptchaAnswers();
    // The leader's bag as the server has it, by item id.
    [[nodiscard]] std::map<int, LocalInventory::Item> BagItems();

    // The leader's companions and marks (LocalCompanions.cpp). The server answers a remove-buff request for a
    // buff it gave the leader (the guard buff of a kill, or one given below) with the removal, and refuses any
    // other id and any text out of its form. A test's scripted server events:
    void GiveBuff(int buffID);
    // A new pet (LocalCompanions::NewPetID) for the leader's pet list.
    void AddPet(const std::string& name);
    void SetCarriablePets(int count);
    // The task mark over the NPC (None 0, AssignTask 1, ReturnTask 2, Both 3).
    void MarkNpcTask(int state);
    // A chat line of the other role on a channel.
    void SendChat(int channel, const std::string& content);
    // The leader's pet of the pet list comes into view, and its title changes.
    void ShowLeaderPet();
    void SetLeaderPetTitle(int titleID);
    // The leader's puppet comes into view, and attacks.
    void SummonPuppet();
    void PuppetAttack();
    void ChangeFaction(int roleID, int factionID);

private:
    bool HandlePlayCommand(Session& session, const ClientPacket& packet, std::string& refusal);
    void SendView(Session& session);
    void RecordPlay(const ClientPacket& packet);
    bool HandleInitGame(Session& session, const ClientPacket& packet, std::string& refusal);
    bool AnswerInitGame(Session& session, const ClientPacket& packet, std::string& refusal);
    bool HandleSyncPosition(const ClientPacket& packet, std::string& refusal);
    bool HandleLeaderCommand(const ClientPacket& packet, std::string& refusal, Session* session = nullptr);
    bool HandleUseSkill(Session& session, const ClientPacket& packet, std::string& refusal);
    bool HandleBlink(Session& session, const ClientPacket& packet, std::string& refusal);
    // Sends the leap to (x, y) at LeapSpeed, takes the point as the leader's position, and gives the leader its
    // own speed back once the leap's time has passed.
    void Leap(Session& session, int x, int y);
    // Moves the leader through the portal of the transfer, or logs why nobody moves.
    void TakePortal(Session& session, const PortalEdge& edge);
    // One hit of the leader's skill on a living monster, with its replies.
    void Hit(Session& session, int skillID, int monsterID);
    // Brings back into the session's view the monsters whose return is due.
    void ReturnMonsters(Session& session);
    // Takes the guard buff away from the session's leader once its time is over.
    void EndGuardBuff(Session& session);
    [[nodiscard]] std::int64_t MonsterNowLocked() const;
    // Automatic travel's change-map request, answered with the map change.
    bool HandleChangeMap(Session& session, const ClientPacket& packet, std::string& refusal);

    // The object of the leader's map with that id, as this server shows it; nothing for another id.
    [[nodiscard]] const MapObject* Shown(int objectID) const;
    [[nodiscard]] const MapObject* ShownLocked(int objectID) const;
    [[nodiscard]] bool OtherRoleShown() const;
    // Whether the object reports its load on the map the leader left, while the change is under way.
    [[nodiscard]] bool ReportsLoadOnMapLeft(int objectID) const;
    [[nodiscard]] std::vector<MapObject> ShownMonsters() const;

    bool HandleInventoryCommand(Session& session, const ClientPacket& packet, std::string& refusal);
    // The bag as the role's records carry it, by item id.
    [[nodiscard]] std::map<int, std::shared_ptr<Brannock::Game::Network::Data::DBItemData>> BagRecords(int roleID);
    bool HandleCompanionCommand(Session& session, const ClientPacket& packet, std::string& refusal);
    // A load report of the leader's pet after it was shown.
    bool IsShownPetReport(const ClientPacket& packet);
    template <class T> void SendRecordToPlayers(int cmd, const T& record);

    LocalWorldState& m_World;
    LocalLoginServer* m_Login = nullptr;
    AnswerGate m_Gate;
    std::atomic<int> m_NextRandomKey{4242};
    std::atomic<bool> m_Silent{false};
    std::atomic<bool> m_DropInitGame{false};
    mutable std::mutex m_RecordMutex;
    std::vector<std::string> m_InitTexts;
    std::vector<std::string> m_PingTexts;
    std::vector<int> m_OtherCommands;
    int m_EnterMaps = 0;
    std::vector<Brannock::Game::Network::Data::RoleSyncPosition> m_Syncs;
    std::vector<LeaderCommand> m_LeaderCommands;
    std::vector<LeaderCommand> m_PlayCommands;
    Position m_LeaderPosition;
    // The last point of the leader's last move.
    Position m_LeaderDestination;
    std::map<int, int> m_MonsterHP;
    // The monster clock's time of each dead monster's death.
    std::map<int, std::int64_t> m_DiedAt;
    std::function<std::int64_t()> m_MonsterClock;
    int m_MonsterReturns = 0;
    // The monster clock's time at which the guard buff the leader holds ends; empty while it holds none.
    std::optional<std::int64_t> m_GuardEndsAt;
    int m_LeaderMapID = 0;
    // Set from a change-map answer until the client enters the new map.
    bool m_ChangingMap = false;
    // The map the leader left on the last change.
    int m_MapLeftID = 0;
    int m_LeaderHP = 0;
    int m_LeaderMaxHP = 0;
    // The skills the init-game gave the leader.
    std::set<int> m_LeaderSkills;
    int m_Hits = 0;
    LocalInventory m_Inventory;
    LocalCompanions m_Companions;
    // The portal transfer at the end of the leader's last walk, while the leader has not stopped elsewhere.
    const PortalEdge* m_PortalWalk = nullptr;
    LocalTimer m_Timer;
};

} // namespace LocalWorld
