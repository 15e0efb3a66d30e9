// The game server's rules for the leader's belongings and looks: item pack, bag, pet, task, titles,
// appearance, wings, riding, fashion and weapon look, the other role's equipment, its stall and the captcha.
#include "data/protocol/KeyValue.h"
#include "data/records/DBItemData.h"
#include "data/records/DBTaskData.h"
#include "data/records/GC_CaptchaData.h"
#include "data/records/GC_DBPetData.h"
#include "data/records/GC_WrapItemPackData.h"
#include "data/records/RoleDataMini.h"
#include "foundation/crypto/BKCrypto.h"
#include "net/DataHelper.h"
#include "net/TCPGameServerCmds.h"
#include "tools/localworld/LocalCommands.h"
#include "tools/localworld/LocalFields.h"
#include "tools/localworld/LocalGameServer.h"

#include <algorithm>

namespace LocalWorld
{
namespace
{
using Brannock::Engine::Network::TCPGameServerCmds;
using namespace Brannock::Game::Network::Data;

// A whole decimal number in range that an int field can hold, the whole field.
bool Whole(const std::string& field, long long low, long long high, int& value)
{
    // The length cap of 11 is the longest text an int needs, as in -2147483648, so longer digit
    // runs are turned away before ReadWhole sees them. The cast loses nothing as long as low and
    // high are themselves int bounds, which callers must keep to. On failure value stays as the
    // caller set it.
    long long read = 0;
    if (field.size() > 11 || !ReadWhole(field, low, high, read))
    {
        return false;
    }
    value = static_cast<int>(read);
    return true;
}

// A hair colour: '#' and six hexadecimal digits.
bool IsColour(const std::string& text)
{
    // The length is tested first, so text[0] and begin() + 1 are valid even for an empty text.
    // Both letter cases pass: "#1a2B3c" is good, "#FFF" fails on its length of 4. The cast to
    // unsigned char is needed because std::isxdigit is undefined for negative char values.
    return text.size() == 7 && text[0] == '#' &&
           std::all_of(text.begin() + 1, text.end(),
                       [](char c) { return std::isxdigit(static_cast<unsigned char>(c)); });
}

// The role comes in as an argument because the item does not hold its owner. Replies to one
// session and the init-game bag pass the real role id; records sent to every player pass 0, since
// one encoded record serves them all.
std::shared_ptr<DBItemData> ToRecord(const LocalInventory::Item& item, int roleID)
{
    auto record = std::make_shared<DBItemData>();
    record->ID = item.ID;
    record->ItemID = item.TemplateID;
    record->RoleID = roleID;
    record->Site = item.Site;
    record->Position = item.Position;
    record->Quantity = 1;
    record->DurationHour = -1;
    return record;
}
} // namespace

// The record is encoded once and the same bytes go to every game session, so it cannot hold
// anything that differs per session. A record that fails to encode is dropped without a message.
// As the body stands in a source file, use from another source file needs an explicit
// instantiation here.
template <class T> void LocalGameServer::SendRecordToPlayers(int cmd, const T& record)
{
    const auto bytes = Server::Tools::DataHelper::ObjectToBytes(record);
    if (!bytes)
    {
        return;
    }
    for (const auto& session : Sessions())
    {
        // One address can serve log-in and game connections alike, so the kind is checked as well
        // as the finished init-game.
        if (session->Initialized && session->SessionKind == Session::Kind::Game)
        {
            session->Send(cmd, *bytes);
        }
    }
}

// Each branch checks the whole text first, then changes the inventory, records the command and
// replies, so a refused command leaves belongings and looks as they were. The last part has no
// test of its own: whatever command matches no branch above is taken as a captcha answer, so a new
// command needs its branch before that point and the caller must route only these commands here.
bool LocalGameServer::HandleInventoryCommand(Session& session, const ClientPacket& packet, std::string& refusal)
{
    const auto cmd = static_cast<TCPGameServerCmds>(packet.Cmd);
    const std::string text = packet.Text();
    const auto fields = SplitFields(text);
    const auto refuse = CommandRefusal(packet, text, refusal);
    const std::string role = std::to_string(session.RoleID);
    // Held until the method returns, so that checking for a slot, task or title and then changing
    // it is one step against the scripted events, which take the same mutex from outside.
    std::lock_guard lock(m_Inventory.Mutex);
    if (cmd == TCPGameServerCmds::CMD_ITEM_PACK)
    {
        int pack = 0;
        int slot = 0;
        int automatic = 0;
        // The count is tested before any field is indexed. The automatic flag is checked for its
        // range only; the answer is the same for all three values.
        if (fields.size() != 3 || !Whole(fields[0], 1, MaxInt, pack) || !Whole(fields[1], 0, MaxInt, slot) ||
            !Whole(fields[2], -1, 1, automatic))
        {
            return refuse("a pack id, a slot and the automatic flag (-1, 0 or 1) expected");
        }
        const auto found = m_Inventory.Pack.find(slot);
        if (pack != LocalInventory::ItemPackID || found == m_Inventory.Pack.end())
        {
            return refuse("a pack or slot this server never offered");
        }
        // Copied before the erase, which invalidates found. With the slot gone, a second pick-up
        // from it is refused.
        LocalInventory::Item item = found->second;
        m_Inventory.Pack.erase(found);
        item.Site = LocalInventory::BagSite;
        item.Position = static_cast<int>(m_Inventory.Bag.size());
        m_Inventory.Bag[item.ID] = item;
        RecordPlay(packet);
        if (const auto bytes = Server::Tools::DataHelper::ObjectToBytes(*ToRecord(item, session.RoleID)))
        {
            session.Send(Code(TCPGameServerCmds::CMD_ADD_ITEM), *bytes);
        }
        GC_WrapItemPackData emptied;
        emptied.ID = LocalInventory::ItemPackID;
        if (const auto bytes = Server::Tools::DataHelper::ObjectToBytes(emptied))
        {
            session.Send(packet.Cmd, *bytes);
        }
        return true;
    }
    if (cmd == TCPGameServerCmds::CMD_ABANDON_TASK)
    {
        int task = 0;
        // The erase stands last in the condition, so it runs only for a well-formed id, and its
        // count tells whether the task was held. Abandoning the same task twice is therefore
        // refused the second time.
        if (fields.size() != 1 || !Whole(fields[0], 1, MaxInt, task) || m_Inventory.Tasks.erase(task) == 0)
        {
            return refuse("the id of a task this server gave expected");
        }
        RecordPlay(packet);
        session.Send(packet.Cmd, std::string_view(text));
        return true;
    }
    if (cmd == TCPGameServerCmds::CMD_GET_PET_LIST || cmd == TCPGameServerCmds::CMD_TOGGLE_ACTIVE_FASHION ||
        cmd == TCPGameServerCmds::CMD_TOGGLE_ACTIVE_WEAPON_VISUAL)
    {
        if (!text.empty())
        {
            return refuse("the empty text expected");
        }
        RecordPlay(packet);
        if (cmd == TCPGameServerCmds::CMD_GET_PET_LIST)
        {
            auto pet = std::make_shared<GC_DBPetData>();
            pet->ID = LocalInventory::PetID;
            pet->Name = "Hồ ly";
            pet->Level = 3;
            if (const auto bytes =
                    Server::Tools::DataHelper::ObjectToBytes(std::vector<std::shared_ptr<GC_DBPetData>>{pet}))
            {
                session.Send(packet.Cmd, *bytes);
            }
            return true;
        }
        // A reference, so the flip below changes the stored flag and not a copy. The reply carries
        // the state after the flip: a flag that was on is answered with "0".
        bool& state =
            cmd == TCPGameServerCmds::CMD_TOGGLE_ACTIVE_FASHION ? m_Inventory.Fashion : m_Inventory.WeaponVisual;
        state = !state;
        session.Send(packet.Cmd, std::string_view(state ? "1" : "0"));
        return true;
    }
    if (cmd == TCPGameServerCmds::CMD_SET_WEAPON_VISUAL || cmd == TCPGameServerCmds::CMD_TOGGLE_RIDE ||
        cmd == TCPGameServerCmds::CMD_CHANGE_CURRENT_TITLE)
    {
        int value = 0;
        if (fields.size() != 1 || !Whole(fields[0], 0, MaxInt, value))
        {
            return refuse("one whole number expected");
        }
        // Only the title change looks the number up. A 0 passes the number check above but is
        // refused here unless 0 is among the owned titles.
        if (cmd == TCPGameServerCmds::CMD_CHANGE_CURRENT_TITLE &&
            std::find(m_Inventory.Titles.begin(), m_Inventory.Titles.end(), value) == m_Inventory.Titles.end())
        {
            return refuse("a title the role does not own");
        }
        RecordPlay(packet);
        if (cmd == TCPGameServerCmds::CMD_SET_WEAPON_VISUAL)
        {
            session.Send(packet.Cmd, std::string_view(text));
        }
        else if (cmd == TCPGameServerCmds::CMD_TOGGLE_RIDE)
        {
            // The number the client sent plays no part: the stored flag is flipped and the new
            // state reported. Role 7 on foot gets "7:1:" and the mount's template id, and "7:0:"
            // with the same id on the next request.
            m_Inventory.Riding = !m_Inventory.Riding;
            session.Send(packet.Cmd,
                         role + (m_Inventory.Riding ? ":1:" : ":0:") + std::to_string(LocalInventory::MountTemplateID));
        }
        else
        {
            // The role's new title, without temporary or sponsor titles (empty Base64 texts).
            session.Send(Code(TCPGameServerCmds::CMD_UPDATE_OBJECT_TITLE), role + ":" + text + "::");
        }
        return true;
    }
    if (cmd == TCPGameServerCmds::CMD_WING_ACTION)
    {
        int action = 0;
        int left = 0;
        int right = 0;
        // The order matters: the first field gives the action, the action fixes how many fields
        // there must be, and only then are the ids read. fields[2] is touched only for action 3,
        // when the count is known to be 3.
        const bool good = !fields.empty() && Whole(fields[0], 1, 3, action) &&
                          fields.size() == (action == 3 ? 3u : 2u) && Whole(fields[1], 1, MaxInt, left) &&
                          (action != 3 || Whole(fields[2], 1, MaxInt, right));
        if (!good)
        {
            return refuse("a wing action (1 remove, 2 take out: one wing id; 3 set: two wing ids) expected");
        }
        RecordPlay(packet);
        // With wings 11 and 12, "3:11:12" gives "11_1;12_1", "2:11" gives "11_0" and "1:11" gives
        // an empty list, so role 7 is then answered with "7:". Nothing about wings is stored.
        const std::string wings = action == 3   ? std::to_string(left) + "_1;" + std::to_string(right) + "_1"
                                  : action == 2 ? std::to_string(left) + "_0"
                                                : "";
        session.Send(packet.Cmd, role + ":" + wings);
        return true;
    }
    if (cmd == TCPGameServerCmds::CMD_APPEARANCE_ACTION)
    {
        int action = -1;
        if (fields.empty() || !Whole(fields[0], 0, 12, action))
        {
            return refuse("an appearance action from 0 to 12 expected");
        }
        int id = 0;
        // Actions 2, 6 and 10 take a colour, 12 takes an empty second field and the rest take an
        // id. For "12:" to pass, SplitFields has to keep the empty field after the colon. The
        // parsed id serves only as a check, as the replies reuse the field's text.
        const bool colour = action == 2 || action == 6 || action == 10;
        const bool good = fields.size() == 2 && (action == 12 ? fields[1].empty()
                                                 : colour     ? IsColour(fields[1])
                                                              : Whole(fields[1], 0, MaxInt, id));
        if (!good)
        {
            return refuse(action == 12 ? "\"12:\" expected" : colour ? "a colour #RRGGBB expected" : "an id expected");
        }
        RecordPlay(packet);
        if (action == 12)
        {
            session.Send(packet.Cmd, std::string_view("12:1,2;3"));
        }
        else if (action >= 8)
        {
            session.Send(packet.Cmd, fields[0] + ":" + role + ":" + fields[1]);
        }
        else
        {
            session.Send(packet.Cmd, std::string_view(text));
        }
        return true;
    }
    // The captcha answer.
    m_Inventory.CaptchaAnswersReceived.push_back(text);
    if (!m_Inventory.CaptchaAsked)
    {
        return refuse("an answer without a captcha asked");
    }
    const auto& offered = LocalInventory::CaptchaAnswers;
    // Any of the offered answers is accepted; none is marked as the single right one.
    if (std::find(std::begin(offered), std::end(offered), text) == std::end(offered))
    {
        return refuse("an answer that was not offered");
    }
    // Cleared only on acceptance, so a refused answer leaves the question open, while another
    // answer after an accepted one is refused until SendCaptcha asks again.
    m_Inventory.CaptchaAsked.reset();
    RecordPlay(packet);
    return true;
}

void LocalGameServer::OpenItemPack()
{
    GC_WrapItemPackData pack;
    pack.ID = LocalInventory::ItemPackID;
    // Items must be given a value before it is filled through the dereference below. It also means
    // a pack with nothing left goes out as an empty set of slots and not as a missing one.
    pack.Items.emplace();
    {
        // The block ends the lock before the pack is sent. The slot numbers used as keys are the
        // ones a pick-up must name.
        std::lock_guard lock(m_Inventory.Mutex);
        for (const auto& [slot, item] : m_Inventory.Pack)
        {
            (*pack.Items)[slot] = ToRecord(item, 0);
        }
    }
    SendRecordToPlayers(Code(TCPGameServerCmds::CMD_ITEM_PACK), pack);
}

void LocalGameServer::EquipItem(int itemID, int position)
{
    std::shared_ptr<DBItemData> record;
    {
        std::lock_guard lock(m_Inventory.Mutex);
        const auto found = m_Inventory.Bag.find(itemID);
        if (found == m_Inventory.Bag.end())
        {
            Log("equip of item " + std::to_string(itemID) + " that is not in the bag");
            return;
        }
        // Site 0 puts the item on the body. It stays in the Bag map, so BagRecords, SendItemList
        // and BagItems still include worn items, told apart by their Site.
        found->second.Site = 0;
        found->second.Position = position;
        record = ToRecord(found->second, 0);
    }
    SendRecordToPlayers(Code(TCPGameServerCmds::CMD_UPDATE_ITEM), *record);
}

void LocalGameServer::RemoveItem(int itemID)
{
    {
        std::lock_guard lock(m_Inventory.Mutex);
        m_Inventory.Bag.erase(itemID);
    }
    // Sent even when the bag held no such item, since the erase is then simply without effect.
    SendToPlayers(Code(TCPGameServerCmds::CMD_REMOVE_ITEM), std::to_string(itemID));
}

// Builds new records on each call, so the caller can change or keep them without touching the bag.
std::map<int, std::shared_ptr<DBItemData>> LocalGameServer::BagRecords(int roleID)
{
    std::map<int, std::shared_ptr<DBItemData>> records;
    std::lock_guard lock(m_Inventory.Mutex);
    for (const auto& [id, item] : m_Inventory.Bag)
    {
        records[id] = ToRecord(item, roleID);
    }
    return records;
}

void LocalGameServer::SendItemList()
{
    // Filled in order of item id, as the map is sorted; an empty bag sends an empty list.
    std::vector<std::shared_ptr<DBItemData>> items;
    {
        std::lock_guard lock(m_Inventory.Mutex);
        for (const auto& [id, item] : m_Inventory.Bag)
        {
            items.push_back(ToRecord(item, 0));
        }
    }
    SendRecordToPlayers(Code(TCPGameServerCmds::CMD_UPDATE_ITEMS_LIST), items);
}

void LocalGameServer::SetMoney(int type, int value)
{
    // The amount is passed on and not kept, so the server has no balance to compare with: type 2
    // and value 500 give "2:500".
    SendToPlayers(Code(TCPGameServerCmds::CMD_UPDATE_MONEY), std::to_string(type) + ":" + std::to_string(value));
}

void LocalGameServer::AssignTask()
{
    {
        // Stored before the task is sent, because the client may abandon it at once and the
        // handler accepts only ids it finds in Tasks.
        std::lock_guard lock(m_Inventory.Mutex);
        m_Inventory.Tasks.insert(LocalInventory::TaskID);
    }
    DBTaskData task;
    task.TaskID = LocalInventory::TaskID;
    SendRecordToPlayers(Code(TCPGameServerCmds::CMD_ASSIGN_TASK), task);
}

void LocalGameServer::GiveTitle(int titleID)
{
    {
        // Owned before it is announced, so a title change that follows immediately is accepted.
        // Giving the same title twice adds a second entry, which the lookup in the handler does
        // not mind.
        std::lock_guard lock(m_Inventory.Mutex);
        m_Inventory.Titles.push_back(titleID);
    }
    SendToPlayers(Code(TCPGameServerCmds::CMD_TITLE_ACTION), "0:" + std::to_string(titleID));
}

void LocalGameServer::ChangeOtherRoleEquips(const std::vector<int>& templateIDs)
{
    // The list goes out as given and is not kept by the server; an empty list leaves the other
    // role with no visible pieces.
    KeyValue<std::vector<std::shared_ptr<RoleDataMini::EquipDataMini>>> pair;
    pair.Key = OtherRoleID;
    for (const int id : templateIDs)
    {
        auto piece = std::make_shared<RoleDataMini::EquipDataMini>();
        piece->ItemID = id;
        piece->OtherParameters.emplace({0, 0, 0});
        pair.Value.push_back(piece);
    }
    SendRecordToPlayers(Code(TCPGameServerCmds::CMD_OTHER_UPDATE_EQUIP), pair);
}

void LocalGameServer::OpenOtherStall(const std::string& name)
{
    // The name is Base64 encoded so that a colon or a non-ASCII letter in it cannot break the
    // colon-separated text.
    SendToPlayers(Code(TCPGameServerCmds::CMD_STALL_ACTION),
                  std::to_string(OtherRoleID) + ":" +
                      Brannock::Engine::Utilities::BKCrypto::Base64Crypto::Encode(name));
}

void LocalGameServer::SendCaptcha()
{
    GC_CaptchaData captcha;
    captcha.Width = 120;
    captcha.Height = 40;
    captcha.ImageData = std::vector<std::uint8_t>{0x89, 0x50, 0x4E, 0x47};
    captcha.Answers =
        std::vector<std::string>(std::begin(LocalInventory::CaptchaAnswers), std::end(LocalInventory::CaptchaAnswers));
    captcha.Quest = "Chọn mã trong hình";
    {
        // The question is marked as asked before it is sent, otherwise a quick answer could be
        // refused as unasked. A new captcha replaces one still open.
        std::lock_guard lock(m_Inventory.Mutex);
        m_Inventory.CaptchaAsked = *captcha.Quest;
    }
    SendRecordToPlayers(Code(TCPGameServerCmds::CMD_CAPTCHA), captcha);
}

std::vector<std::string> LocalGameServer::CaptchaAnswers()
{
    std::lock_guard lock(m_Inventory.Mutex);
    return m_Inventory.CaptchaAnswersReceived;
}

std::map<int, LocalInventory::Item> LocalGameServer::BagItems()
{
    // The copy is made under the lock, so the caller can walk it while later commands change the
    // bag.
    std::lock_guard lock(m_Inventory.Mutex);
    return m_Inventory.Bag;
}

} // namespace LocalWorld
