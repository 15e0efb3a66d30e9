/*
 * Translates game-server command values to their names and back through one constant table.
 * ToString searches it by value and ParseTCPGameServerCmds by name, both from the top with the
 * first match winning, while IsDefined reuses ToString and takes an empty result to mean that the
 * value has no row. The functions change no shared state, so they may be called from several
 * threads and in any order. A new command becomes known to all three by gaining a row here.
 */
#include "net/TCPGameServerCmds.h"

#include <array>
#include <utility>

namespace Brannock::Engine::Network
{
namespace
{

// The stated size has to follow the rows. With more than 102 rows the array does not compile, but
// with fewer it does, and the spare entries are value-initialised to command 0 with an empty name,
// so parsing an empty string would then find command 0 instead of nothing. Each name repeats its
// enumerator letter for letter, the double underscore in CMD_REFRESH__GROUP_SKILLS_LIST included,
// because parsing compares exactly. Values and names must each stay unique, since the search would
// never reach a second row with the same key.
constexpr std::array<std::pair<TCPGameServerCmds, std::string_view>, 102> Names{{
    {TCPGameServerCmds::CMD_LOGIN, "CMD_LOGIN"},
    {TCPGameServerCmds::CMD_LOG_OUT, "CMD_LOG_OUT"},
    {TCPGameServerCmds::CMD_ROLE_LIST, "CMD_ROLE_LIST"},
    {TCPGameServerCmds::CMD_CREATE_ROLE, "CMD_CREATE_ROLE"},
    {TCPGameServerCmds::CMD_INIT_GAME, "CMD_INIT_GAME"},
    {TCPGameServerCmds::CMD_ENTER_MAP, "CMD_ENTER_MAP"},
    {TCPGameServerCmds::CMD_PING_CHECK, "CMD_PING_CHECK"},
    {TCPGameServerCmds::CMD_SPR_MOVE, "CMD_SPR_MOVE"},
    {TCPGameServerCmds::CMD_SPR_STOP_MOVE, "CMD_SPR_STOP_MOVE"},
    {TCPGameServerCmds::CMD_SPR_CHANGE_POSITION, "CMD_SPR_CHANGE_POSITION"},
    {TCPGameServerCmds::CMD_ROLE_SYNC_POSITION, "CMD_ROLE_SYNC_POSITION"},
    {TCPGameServerCmds::CMD_UPDATE_VISION_PLAYERS, "CMD_UPDATE_VISION_PLAYERS"},
    {TCPGameServerCmds::CMD_PET_UPDATE_POSITION, "CMD_PET_UPDATE_POSITION"},
    {TCPGameServerCmds::CMD_UPDATE_DYNAMIC_OBS_LABELS, "CMD_UPDATE_DYNAMIC_OBS_LABELS"},
    {TCPGameServerCmds::CMD_UPDATE_MONEY, "CMD_UPDATE_MONEY"},
    {TCPGameServerCmds::CMD_CHANGE_MAP, "CMD_CHANGE_MAP"},
    {TCPGameServerCmds::CMD_NEW_OBJECTS, "CMD_NEW_OBJECTS"},
    {TCPGameServerCmds::CMD_REMOVE_OBJECTS, "CMD_REMOVE_OBJECTS"},
    {TCPGameServerCmds::CMD_OBJECT_LOAD_ALREADY, "CMD_OBJECT_LOAD_ALREADY"},
    {TCPGameServerCmds::CMD_ADD_ITEM, "CMD_ADD_ITEM"},
    {TCPGameServerCmds::CMD_UPDATE_ITEM, "CMD_UPDATE_ITEM"},
    {TCPGameServerCmds::CMD_SWAP_ITEMS, "CMD_SWAP_ITEMS"},
    {TCPGameServerCmds::CMD_REMOVE_ITEM, "CMD_REMOVE_ITEM"},
    {TCPGameServerCmds::CMD_UPDATE_ITEMS_LIST, "CMD_UPDATE_ITEMS_LIST"},
    {TCPGameServerCmds::CMD_CLICK_OBJECT, "CMD_CLICK_OBJECT"},
    {TCPGameServerCmds::CMD_UPDATE_FACTION, "CMD_UPDATE_FACTION"},
    {TCPGameServerCmds::CMD_ADD_BOOK, "CMD_ADD_BOOK"},
    {TCPGameServerCmds::CMD_UPDATE_BOOK, "CMD_UPDATE_BOOK"},
    {TCPGameServerCmds::CMD_REMOVE_BOOK, "CMD_REMOVE_BOOK"},
    {TCPGameServerCmds::CMD_ADD_SKILL, "CMD_ADD_SKILL"},
    {TCPGameServerCmds::CMD_REMOVE_SKILL, "CMD_REMOVE_SKILL"},
    {TCPGameServerCmds::CMD_REFRESH__GROUP_SKILLS_LIST, "CMD_REFRESH__GROUP_SKILLS_LIST"},
    {TCPGameServerCmds::CMD_REFRESH_SKILLS_CD, "CMD_REFRESH_SKILLS_CD"},
    {TCPGameServerCmds::CMD_USE_SKILL, "CMD_USE_SKILL"},
    {TCPGameServerCmds::CMD_NEW_MISSILE, "CMD_NEW_MISSILE"},
    {TCPGameServerCmds::CMD_NEW_SKILL_EXPLODE, "CMD_NEW_SKILL_EXPLODE"},
    {TCPGameServerCmds::CMD_SKILL_DAMAGE, "CMD_SKILL_DAMAGE"},
    {TCPGameServerCmds::CMD_SKILL_HEAL, "CMD_SKILL_HEAL"},
    {TCPGameServerCmds::CMD_OBJECT_DEATH, "CMD_OBJECT_DEATH"},
    {TCPGameServerCmds::CMD_SYNC_DATA, "CMD_SYNC_DATA"},
    {TCPGameServerCmds::CMD_OTHER_SYNC_DATA, "CMD_OTHER_SYNC_DATA"},
    {TCPGameServerCmds::CMD_PROGRESS, "CMD_PROGRESS"},
    {TCPGameServerCmds::CMD_ADD_BUFF, "CMD_ADD_BUFF"},
    {TCPGameServerCmds::CMD_UPDATE_BUFF, "CMD_UPDATE_BUFF"},
    {TCPGameServerCmds::CMD_REMOVE_BUFF, "CMD_REMOVE_BUFF"},
    {TCPGameServerCmds::CMD_ITEM_PACK, "CMD_ITEM_PACK"},
    {TCPGameServerCmds::CMD_AUTO_PATH, "CMD_AUTO_PATH"},
    {TCPGameServerCmds::CMD_UPDATE_NPC_TASK_STATE, "CMD_UPDATE_NPC_TASK_STATE"},
    {TCPGameServerCmds::CMD_ASSIGN_TASK, "CMD_ASSIGN_TASK"},
    {TCPGameServerCmds::CMD_COMPLETE_TASK, "CMD_COMPLETE_TASK"},
    {TCPGameServerCmds::CMD_UPDATE_TASK, "CMD_UPDATE_TASK"},
    {TCPGameServerCmds::CMD_ABANDON_TASK, "CMD_ABANDON_TASK"},
    {TCPGameServerCmds::CMD_ADD_PET, "CMD_ADD_PET"},
    {TCPGameServerCmds::CMD_UPDATE_PET, "CMD_UPDATE_PET"},
    {TCPGameServerCmds::CMD_REMOVE_PET, "CMD_REMOVE_PET"},
    {TCPGameServerCmds::CMD_GET_PET_LIST, "CMD_GET_PET_LIST"},
    {TCPGameServerCmds::CMD_TOGGLE_RIDE, "CMD_TOGGLE_RIDE"},
    {TCPGameServerCmds::CMD_APPEARANCE_ACTION, "CMD_APPEARANCE_ACTION"},
    {TCPGameServerCmds::CMD_OTHER_UPDATE_EQUIP, "CMD_OTHER_UPDATE_EQUIP"},
    {TCPGameServerCmds::CMD_TOGGLE_ACTIVE_FASHION, "CMD_TOGGLE_ACTIVE_FASHION"},
    {TCPGameServerCmds::CMD_SYNS_STATE, "CMD_SYNS_STATE"},
    {TCPGameServerCmds::CMD_UPDATE_LEVEL, "CMD_UPDATE_LEVEL"},
    {TCPGameServerCmds::CMD_UPDATE_EXP, "CMD_UPDATE_EXP"},
    {TCPGameServerCmds::CMD_ACTIVATE_TRAP, "CMD_ACTIVATE_TRAP"},
    {TCPGameServerCmds::CMD_DRAG_TARGET, "CMD_DRAG_TARGET"},
    {TCPGameServerCmds::CMD_MOVESPEED_CHANGED, "CMD_MOVESPEED_CHANGED"},
    {TCPGameServerCmds::CMD_ADD_ABILITY, "CMD_ADD_ABILITY"},
    {TCPGameServerCmds::CMD_UPDATE_ABILITY, "CMD_UPDATE_ABILITY"},
    {TCPGameServerCmds::CMD_UPDATE_GATHER_MAKE_POINT, "CMD_UPDATE_GATHER_MAKE_POINT"},
    {TCPGameServerCmds::CMD_UPDATE_TEAMDATA, "CMD_UPDATE_TEAMDATA"},
    {TCPGameServerCmds::CMD_DO_ACTION, "CMD_DO_ACTION"},
    {TCPGameServerCmds::CMD_UPDATE_GUILD_NOTIFY, "CMD_UPDATE_GUILD_NOTIFY"},
    {TCPGameServerCmds::CMD_UPDATE_TEAM_NOTIFY, "CMD_UPDATE_TEAM_NOTIFY"},
    {TCPGameServerCmds::CMD_UPDATE_PET_LEVEL_AND_EXP, "CMD_UPDATE_PET_LEVEL_AND_EXP"},
    {TCPGameServerCmds::CMD_UPDATE_TOTAL_CARRIABLE_PETS, "CMD_UPDATE_TOTAL_CARRIABLE_PETS"},
    {TCPGameServerCmds::CMD_UPDATE_INVISIBLE_STATE, "CMD_UPDATE_INVISIBLE_STATE"},
    {TCPGameServerCmds::CMD_REVIVE, "CMD_REVIVE"},
    {TCPGameServerCmds::CMD_ACTIVATE_MARK, "CMD_ACTIVATE_MARK"},
    {TCPGameServerCmds::CMD_DO_LEAP, "CMD_DO_LEAP"},
    {TCPGameServerCmds::CMD_MOVE_TO_LOCATION, "CMD_MOVE_TO_LOCATION"},
    {TCPGameServerCmds::CMD_UPDATE_MONSTER_TYPE, "CMD_UPDATE_MONSTER_TYPE"},
    {TCPGameServerCmds::CMD_PLAY_SOUND, "CMD_PLAY_SOUND"},
    {TCPGameServerCmds::CMD_PLAY_TEMPORARY_FX, "CMD_PLAY_TEMPORARY_FX"},
    {TCPGameServerCmds::CMD_STALL_ACTION, "CMD_STALL_ACTION"},
    {TCPGameServerCmds::CMD_PK_VALUE, "CMD_PK_VALUE"},
    {TCPGameServerCmds::CMD_CHAT_DATA, "CMD_CHAT_DATA"},
    {TCPGameServerCmds::CMD_UPDATE_PET_TITLE, "CMD_UPDATE_PET_TITLE"},
    {TCPGameServerCmds::CMD_UPDATE_OBJECT_TITLE, "CMD_UPDATE_OBJECT_TITLE"},
    {TCPGameServerCmds::CMD_REPUTE_ACTION, "CMD_REPUTE_ACTION"},
    {TCPGameServerCmds::CMD_TITLE_ACTION, "CMD_TITLE_ACTION"},
    {TCPGameServerCmds::CMD_CHANGE_CURRENT_TITLE, "CMD_CHANGE_CURRENT_TITLE"},
    {TCPGameServerCmds::CMD_UPDATE_TRADER_STATE, "CMD_UPDATE_TRADER_STATE"},
    {TCPGameServerCmds::CMD_CAPTCHA, "CMD_CAPTCHA"},
    {TCPGameServerCmds::CMD_UPDATE_NAME, "CMD_UPDATE_NAME"},
    {TCPGameServerCmds::CMD_WING_ACTION, "CMD_WING_ACTION"},
    {TCPGameServerCmds::CMD_UPDATE_ROLE_ANIMATED_TITLE, "CMD_UPDATE_ROLE_ANIMATED_TITLE"},
    {TCPGameServerCmds::CMD_CLIENT_LUA, "CMD_CLIENT_LUA"},
    {TCPGameServerCmds::CMD_SWITCH_SERVER, "CMD_SWITCH_SERVER"},
    {TCPGameServerCmds::CMD_ALLIES_NOTIFY, "CMD_ALLIES_NOTIFY"},
    {TCPGameServerCmds::CMD_TOGGLE_ACTIVE_WEAPON_VISUAL, "CMD_TOGGLE_ACTIVE_WEAPON_VISUAL"},
    {TCPGameServerCmds::CMD_SET_WEAPON_VISUAL, "CMD_SET_WEAPON_VISUAL"},
    {TCPGameServerCmds::CMD_PUPPET_ATTACK, "CMD_PUPPET_ATTACK"},
}};

} // namespace

// The returned view points at a string literal, so it stays valid for the whole run and needs no
// copy. A number cast to the enum that has no row is not an error here; a caller that wants
// something readable for it has to print the number itself.
std::string_view ToString(TCPGameServerCmds value)
{
    // The scan is linear: CMD_LOGIN is found at the first row, CMD_PUPPET_ATTACK or an unknown
    // value after all 102.
    for (const auto& [v, name] : Names)
    {
        if (v == value)
        {
            return name;
        }
    }
    // A default-constructed view has a null data pointer, so callers test it with empty() and do
    // not pass data() on as a C string.
    return {};
}

// Takes the exact enumerator name only: "CMD_LOGIN" gives the command, while "cmd_login" and
// "LOGIN" give nullopt, as does a number written as text.
std::optional<TCPGameServerCmds> ParseTCPGameServerCmds(std::string_view name)
{
    for (const auto& [v, n] : Names)
    {
        // Views compare by length and content, so the name needs no terminating zero and "CMD_LOG"
        // matches neither CMD_LOG_OUT nor CMD_LOGIN.
        if (n == name)
        {
            return v;
        }
    }
    // An empty optional keeps an unknown name apart from every real command, which a default
    // enumerator could not do.
    return std::nullopt;
}

bool IsDefined(TCPGameServerCmds value)
{
    // Holds as long as no row carries an empty name; such a row would make its command look
    // undefined although it is listed.
    return !ToString(value).empty();
}

} // namespace Brannock::Engine::Network
