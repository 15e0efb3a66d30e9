// The role records of another player and of a decoration bot, with the equipment pieces the scene
// builds their look from.
#include "events/RoleRecords.h"
#include "data/items/ItemManager.h"
#include "data/session/SessionData.h"
#include "events/PlayHelpers.h"
#include "events/TCPGameEventProcessor.h"

#include <fmt/format.h>

#include <charconv>
#include <stdexcept>

namespace Brannock::Game::Network
{
namespace
{
using Engine::Logic::SessionData;
using Engine::Managers::ItemManager;
using EquipPosition = ItemManager::EquipPosition;
using EquipType = ItemManager::EquipType;
using ItemProperty = ItemManager::ItemProperty;
using ItemSite = ItemManager::ItemSite;

using Play::Code;

// Makes one piece owned through a shared pointer. The property map is created here, still empty,
// because SetProperty dereferences it without a check.
std::shared_ptr<Data::DBItemData> NewPiece(std::int32_t id, std::int32_t itemID, ItemSite site, std::int32_t position)
{
    auto item = std::make_shared<Data::DBItemData>();
    item->ID = id;
    item->ItemID = itemID;
    item->Site = Code(site);
    item->Position = position;
    item->Properties.emplace();
    return item;
}

// Needs an item whose Properties already exist, as NewPiece leaves them. Setting the same property
// twice keeps the later value.
void SetProperty(Data::DBItemData& item, ItemProperty property, std::int32_t value)
{
    (*item.Properties)[Code(property)] = value;
}

// Bounds-checked read of a piece's parameters; the item ID serves only the error text. With two
// parameters and index 2 it throws, reporting 2 present and at least 3 needed. The throw leaves
// BuildOtherRole, so one short list rejects the whole role record, not just the piece.
std::int32_t Parameter(const std::vector<std::int32_t>& parameters, std::size_t index, std::int32_t itemID)
{
    if (index >= parameters.size())
    {
        throw std::invalid_argument(fmt::format("equipment piece {0} has {1} parameters and needs at least {2}", itemID,
                                                parameters.size(), index + 1));
    }
    return parameters[index];
}

// A decimal integer with blanks around it and an optional sign.
std::int32_t ParseInt(std::string_view text)
{
    // Kept so that the error quotes the text as it arrived, before blanks and sign are cut off.
    const std::string_view original = text;
    while (!text.empty() && text.front() == ' ')
    {
        text.remove_prefix(1);
    }
    while (!text.empty() && text.back() == ' ')
    {
        text.remove_suffix(1);
    }
    // std::from_chars takes a leading minus but no plus, so the plus is removed by hand. The size
    // test leaves a lone "+" in place, which then fails to parse.
    if (text.size() > 1 && text.front() == '+')
    {
        text.remove_prefix(1);
    }
    std::int32_t value = 0;
    const char* end = text.data() + text.size();
    const auto [stop, error] = std::from_chars(text.data(), end, value);
    // The stop check rejects trailing characters, so "12a" fails although 12 was read. A number
    // too large for 32 bits comes back as an error and throws as well.
    if (text.empty() || error != std::errc() || stop != end)
    {
        throw std::invalid_argument(fmt::format("equipment text part \"{0}\" is not an integer", original));
    }
    return value;
}

// The parts are views into the text, so the caller's string must outlive them. Empty parts are
// kept: "5_" gives "5" and "", and an empty text gives one empty part. The result therefore has at
// least one element.
std::vector<std::string_view> Split(std::string_view text, char separator)
{
    std::vector<std::string_view> parts;
    std::size_t begin = 0;
    while (true)
    {
        const std::size_t end = text.find(separator, begin);
        parts.push_back(text.substr(begin, end == std::string_view::npos ? std::string_view::npos : end - begin));
        if (end == std::string_view::npos)
        {
            return parts;
        }
        // After a separator at the very end, begin equals the text's size. That is still a valid
        // start for find and substr, and yields the final empty part.
        begin = end + 1;
    }
}

// Null both for an unknown item and for one that is not equipment. The pointer refers to data
// inside the ItemManager's item and is not owned by the caller.
const ItemManager::ItemData::EquipBaseData* EquipOf(std::int32_t itemID)
{
    const ItemManager::ItemData* item = ItemManager::GetItemData(itemID);
    return item != nullptr && item->EquipData ? &*item->EquipData : nullptr;
}
} // namespace

// Copies the plain fields, then turns each equipment entry into an item keyed by a local ID. It
// works on a local record and does not touch the session, so a throw halfway leaves nothing to
// undo.
Data::RoleData BuildOtherRole(const Data::RoleDataMini& rd)
{
    Data::RoleData role;
    role.RoleID = rd.RoleID;
    role.RoleName = rd.Name;
    role.TemporaryTitle = rd.TemporaryTitle;
    role.Level = rd.Level;
    role.Sex = rd.Sex;
    role.FactionID = rd.FactionID;
    role.AvartaID = rd.AvartaID;
    role.GuildID = rd.GuildID;
    role.GuildRank = rd.GuildRank;
    role.GuildTitle = rd.GuildTitle;
    role.TeamID = rd.TeamID;
    role.TeamLeaderRoleID = rd.TeamLeaderID;
    role.FaceID = rd.FaceID;
    role.HairID = rd.HairID;
    role.HairColor = rd.HairColor;
    role.NewbieClothID = rd.NewbieClothID;
    role.NewbieShoesID = rd.NewbieShoesID;
    role.NewbieCuffID = rd.NewbieCuffID;
    role.CurrentHP = rd.HP;
    role.MaxHP = rd.MaxHP;
    role.IsInvisibility = rd.IsInvisibility;
    role.Buffs = rd.Buffs;
    role.StallName = rd.StallName;
    role.PosX = rd.PosX;
    role.PosY = rd.PosY;
    role.PKValue = rd.PKValue;
    role.CurrentTitleID = rd.CurrentTitleID;
    role.IsTrader = rd.IsTrader;
    role.Wings = rd.Wings;
    role.AnimatedTitleID = rd.AnimatedTitleID;
    role.AlliesID = rd.AlliesID;
    role.IsAlliesHost = rd.IsAlliesHost;
    role.AlliesIcon = rd.AlliesIcon;
    role.AlliesBorder = rd.AlliesBorder;
    role.SponsorTitle = rd.SponsorTitle;
    role.CombatRelationship = rd.CombatRelationship;
    // Another player's MP and rage travel as percentages.
    role.MaxMP = 100;
    role.MaxRage = 100;
    role.Items.emplace();
    role.ActiveWeaponVisual = false;

    // These IDs are made up here, counting from 1, and are unique only within this role's Items.
    // They advance only when a piece is stored, so skipped entries leave no gaps.
    std::int32_t nextID = 1;
    static const std::vector<std::int32_t> s_NoParameters;
    for (const auto& piece : rd.Equips.value_or(std::vector<std::shared_ptr<Data::RoleDataMini::EquipDataMini>>{}))
    {
        if (!piece)
        {
            continue;
        }
        const auto* equip = EquipOf(piece->ItemID);
        if (equip == nullptr)
        {
            // An item that is unknown here or is no equipment is left out, and the rest of the
            // look is still built.
            continue;
        }
        // The static empty vector lets the reference bind without a copy when the list is absent.
        // Types that read no parameters work without one; fashion and soul pieces then throw in
        // Parameter.
        const std::vector<std::int32_t>& parameters = piece->OtherParameters ? *piece->OtherParameters : s_NoParameters;
        // The weapon position is the starting value; a type that matches none of the branches
        // below keeps it.
        auto item = NewPiece(nextID, piece->ItemID, ItemSite::Body, Code(EquipPosition::Weapon));
        const std::int32_t type = equip->Type;
        if (type <= Code(EquipType::Flute))
        {
            item->Position = Code(EquipPosition::Weapon);
        }
        else if (type == Code(EquipType::Hat))
        {
            item->Position = Code(EquipPosition::Hat);
        }
        else if (type == Code(EquipType::Shoes))
        {
            item->Position = Code(EquipPosition::Shoes);
        }
        else if (type == Code(EquipType::Gloves))
        {
            item->Position = Code(EquipPosition::Gloves);
        }
        else if (type == Code(EquipType::Cloth))
        {
            item->Position = Code(EquipPosition::Cloth);
        }
        else if (type == Code(EquipType::Fashion))
        {
            item->Position = Code(EquipPosition::Fashion);
            // The gems come from two places: the first from FirstGemID below, the others from the
            // parameters. With FirstGemID 7 and parameters 3, 8, 9, DressVisual is 3 and the gem
            // slots hold 7, 8 and 9.
            SetProperty(*item, ItemProperty::DressVisual, Parameter(parameters, 0, piece->ItemID));
            SetProperty(*item, ItemProperty::GemSlot2, Parameter(parameters, 1, piece->ItemID));
            SetProperty(*item, ItemProperty::GemSlot3, Parameter(parameters, 2, piece->ItemID));
        }
        else if (type == Code(EquipType::Mount))
        {
            item->Position = Code(EquipPosition::Mount);
            // Riding is inferred from a mount being among the pieces.
            role.IsRiding = true;
        }
        else if (type == Code(EquipType::Soul))
        {
            item->Position = Code(EquipPosition::Soul);
            SetProperty(*item, ItemProperty::SoulType, Parameter(parameters, 0, piece->ItemID));
            SetProperty(*item, ItemProperty::SoulFusionLevel, Parameter(parameters, 1, piece->ItemID));
        }
        SetProperty(*item, ItemProperty::GemSlot1, piece->FirstGemID);
        // Tested on the equip point, not the type, so it applies on top of the branch chosen
        // above: the position stays and only the site changes. The role refers to the piece by its
        // local ID; if several qualify, the last one wins.
        if (equip->EquipPoint == Code(EquipPosition::WeaponVisual))
        {
            role.ActiveWeaponVisual = true;
            role.CurrentWeaponVisualDBID = item->ID;
            item->Site = Code(ItemSite::WeaponVisual);
        }
        (*role.Items)[item->ID] = item;
        ++nextID;
    }
    return role;
}

Data::RoleData BuildDecoBot(const Data::GC_DecoBotData& bot)
{
    Data::RoleData role;
    role.RoleID = bot.RoleID;
    role.RoleName = bot.Name;
    role.TemporaryTitle = bot.Title;
    role.Level = bot.Level;
    role.FactionID = bot.FactionID;
    role.Sex = bot.Sex;
    role.AvartaID = bot.AvartaID;
    role.FaceID = bot.FaceID;
    role.HairID = bot.HairID;
    role.HairColor = bot.HairColor;
    role.NewbieClothID = bot.NewbieClothID;
    role.NewbieShoesID = bot.NewbieShoesID;
    role.NewbieCuffID = bot.NewbieCuffID;
    role.PosX = bot.PosX;
    role.PosY = bot.PosY;
    role.StallName = bot.StallName;
    role.Items.emplace();
    // The decoded pieces carry distinct IDs counting from 1, so none overwrites another in the
    // map.
    for (const auto& item :
         TCPGameEventProcessor::EquipPortableVisualDataStringToEquipData(bot.PortableEquipVisualData))
    {
        (*role.Items)[item->ID] = item;
    }
    return role;
}

// The record is built completely before the session is touched, so a throw keeps the player's
// previous record. On success it replaces that record whole, and the returned reference is to the
// stored one.
Data::RoleData& TCPGameEventProcessor::ToRoleData(const Data::RoleDataMini& rd)
{
    Data::RoleData role = BuildOtherRole(rd);
    return SessionData::OtherRoles()[rd.RoleID] = std::move(role);
}

// Same order as for players: text that does not parse throws before the bot's stored record is
// replaced.
Data::RoleData& TCPGameEventProcessor::ToRoleData(const Data::GC_DecoBotData& decoBotData)
{
    Data::RoleData role = BuildDecoBot(decoBotData);
    return SessionData::DecoBots()[decoBotData.RoleID] = std::move(role);
}

// Entries are separated by ';' and their numbers by '_', the item ID first. The count of numbers
// selects the layout: five for fashion, three for a soul, two for the other pieces. For example,
// "101_5;102_3_2" holds a two-number and a three-number entry. Entries that do not fit their item
// are skipped, but a part that is no integer throws and no list is returned.
std::vector<std::shared_ptr<Data::DBItemData>> TCPGameEventProcessor::EquipPortableVisualDataStringToEquipData(
    const std::optional<std::string>& equipPortableVisualData)
{
    std::vector<std::shared_ptr<Data::DBItemData>> items;
    if (!equipPortableVisualData || equipPortableVisualData->empty())
    {
        return items;
    }
    for (const std::string_view entry : Split(*equipPortableVisualData, ';'))
    {
        std::vector<std::int32_t> parts;
        for (const std::string_view part : Split(entry, '_'))
        {
            parts.push_back(ParseInt(part));
        }
        // Taken from the pieces kept so far, so a skipped entry uses up no ID.
        const std::int32_t nextID = static_cast<std::int32_t>(items.size()) + 1;
        // Safe to index, since Split returns at least one part and each was parsed or threw.
        const std::int32_t itemID = parts[0];
        const auto* equip = EquipOf(itemID);
        if (equip == nullptr)
        {
            continue;
        }
        if (parts.size() == 5)
        {
            if (equip->Type != Code(EquipType::Fashion))
            {
                continue;
            }
            auto item = NewPiece(nextID, itemID, ItemSite::Body, equip->EquipPoint);
            SetProperty(*item, ItemProperty::DressVisual, parts[1]);
            // One gem number fills all three slots: "10_4_7_0_0" gives DressVisual 4 and gem 7 in
            // each slot.
            SetProperty(*item, ItemProperty::GemSlot1, parts[2]);
            SetProperty(*item, ItemProperty::GemSlot2, parts[2]);
            SetProperty(*item, ItemProperty::GemSlot3, parts[2]);
            items.push_back(std::move(item));
        }
        else if (parts.size() == 3)
        {
            // The soul's series must lie between Ice and Poison, both included; otherwise the
            // entry is dropped.
            if (equip->Type != Code(EquipType::Soul) || parts[1] < Code(ItemManager::SoulSeries::Ice) ||
                parts[1] > Code(ItemManager::SoulSeries::Poison))
            {
                continue;
            }
            auto item = NewPiece(nextID, itemID, ItemSite::Body, equip->EquipPoint);
            SetProperty(*item, ItemProperty::SoulType, parts[1]);
            SetProperty(*item, ItemProperty::SoulFusionLevel, parts[2]);
            items.push_back(std::move(item));
        }
        else if (parts.size() == 2)
        {
            // Here the equip point decides, not the type. Weapon, cloth and weapon visual take the
            // second number as their gem; hat, gloves and shoes ignore it. Other points add no
            // piece.
            const std::int32_t point = equip->EquipPoint;
            if (point == Code(EquipPosition::Weapon) || point == Code(EquipPosition::Cloth))
            {
                auto item = NewPiece(nextID, itemID, ItemSite::Body, point);
                SetProperty(*item, ItemProperty::GemSlot1, parts[1]);
                items.push_back(std::move(item));
            }
            else if (point == Code(EquipPosition::Hat) || point == Code(EquipPosition::Gloves) ||
                     point == Code(EquipPosition::Shoes))
            {
                items.push_back(NewPiece(nextID, itemID, ItemSite::Body, point));
            }
            else if (point == Code(EquipPosition::WeaponVisual))
            {
                auto item = NewPiece(nextID, itemID, ItemSite::WeaponVisual, point);
                SetProperty(*item, ItemProperty::GemSlot1, parts[1]);
                items.push_back(std::move(item));
            }
        }
    }
    return items;
}

} // namespace Brannock::Game::Network
