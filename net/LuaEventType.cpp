/*
 * Translates event codes to their names and back by scanning one constant table from front to
 * back. Both directions and the test for an assigned number rest on that table, so a code without
 * a row has no name, cannot be parsed and counts as undefined. The table is built at compile time
 * and not written afterwards, so the functions can be called from any thread and in any order.
 */
#include "net/LuaEventType.h"

#include <array>
#include <utility>

namespace Brannock::Engine::Network
{
namespace
{

// The declared size has to follow the number of rows. One row too many does not compile, but a
// size left too large is filled with pairs of code 0 and an empty name, and parsing an empty
// string would then yield UpdateMoney. A new enumerator needs its row here as well.
constexpr std::array<std::pair<LuaEventType, std::string_view>, 53> Names{{
    {LuaEventType::UpdateMoney, "UpdateMoney"},
    {LuaEventType::AddItem, "AddItem"},
    {LuaEventType::RemoveItem, "RemoveItem"},
    {LuaEventType::UpdateItemsList, "UpdateItemsList"},
    {LuaEventType::UpdateFaction, "UpdateFaction"},
    {LuaEventType::BeginProgress, "BeginProgress"},
    {LuaEventType::InteruptProgress, "InteruptProgress"},
    {LuaEventType::UpdateProgressTime, "UpdateProgressTime"},
    {LuaEventType::AddBuff, "AddBuff"},
    {LuaEventType::UpdateBuff, "UpdateBuff"},
    {LuaEventType::RemoveBuff, "RemoveBuff"},
    {LuaEventType::OpenPickUpItemFromItemPack, "OpenPickUpItemFromItemPack"},
    {LuaEventType::ClosePickUpItemFromItemPack, "ClosePickUpItemFromItemPack"},
    {LuaEventType::AssignTask, "AssignTask"},
    {LuaEventType::RemoveTask, "RemoveTask"},
    {LuaEventType::UpdateTask, "UpdateTask"},
    {LuaEventType::AddPet, "AddPet"},
    {LuaEventType::UpdatePet, "UpdatePet"},
    {LuaEventType::RemovePet, "RemovePet"},
    {LuaEventType::GetPetList, "GetPetList"},
    {LuaEventType::CallBackPet, "CallBackPet"},
    {LuaEventType::CallFightPet, "CallFightPet"},
    {LuaEventType::UpdateMountState, "UpdateMountState"},
    {LuaEventType::AddAvarta, "AddAvarta"},
    {LuaEventType::AddHair, "AddHair"},
    {LuaEventType::AddHairColor, "AddHairColor"},
    {LuaEventType::AddFace, "AddFace"},
    {LuaEventType::RemoveAvarta, "RemoveAvarta"},
    {LuaEventType::RemoveHair, "RemoveHair"},
    {LuaEventType::RemoveHairColor, "RemoveHairColor"},
    {LuaEventType::RemoveFace, "RemoveFace"},
    {LuaEventType::ChangeAvarta, "ChangeAvarta"},
    {LuaEventType::ChangeHair, "ChangeHair"},
    {LuaEventType::ChangeHairColor, "ChangeHairColor"},
    {LuaEventType::ChangeFace, "ChangeFace"},
    {LuaEventType::GetAppearanceData, "GetAppearanceData"},
    {LuaEventType::UpdateActiveFashionState, "UpdateActiveFashionState"},
    {LuaEventType::UpdateLevelAndExp, "UpdateLevelAndExp"},
    {LuaEventType::AddAbility, "AddAbility"},
    {LuaEventType::UpdateAbility, "UpdateAbility"},
    {LuaEventType::UpdateTeamData, "UpdateTeamData"},
    {LuaEventType::UpdateBook, "UpdateBook"},
    {LuaEventType::StallEvent, "StallEvent"},
    {LuaEventType::ChatEvent, "ChatEvent"},
    {LuaEventType::PKWarning, "PKWarning"},
    {LuaEventType::AddRepute, "AddRepute"},
    {LuaEventType::RemoveRepute, "RemoveRepute"},
    {LuaEventType::UpdateRepute, "UpdateRepute"},
    {LuaEventType::AddTitle, "AddTitle"},
    {LuaEventType::RemoveTitle, "RemoveTitle"},
    {LuaEventType::NewCaptcha, "NewCaptcha"},
    {LuaEventType::UpdateWings, "UpdateWings"},
    {LuaEventType::UpdateActiveWeaponVisualState, "UpdateActiveWeaponVisualState"},
}};

} // namespace

// The view refers to a string literal, so it stays valid for the whole run of the program. An int
// cast to an unassigned code, such as 7, matches no row and falls through to the empty view.
std::string_view ToString(LuaEventType value)
{
    for (const auto& [v, name] : Names)
    {
        if (v == value)
        {
            return name;
        }
    }
    return {};
}

// The comparison covers the whole name and is case-sensitive: "AddBuff" gives code 15, while
// "addbuff" or "AddBuff " gives nothing.
std::optional<LuaEventType> ParseLuaEventType(std::string_view name)
{
    for (const auto& [v, n] : Names)
    {
        if (n == name)
        {
            return v;
        }
    }
    return std::nullopt;
}

// This works because no row has an empty name. The codes 5 to 11 lie in a gap of the enum and give
// false, whereas 4 and 12 give true.
bool IsDefined(LuaEventType value)
{
    return !ToString(value).empty();
}

} // namespace Brannock::Engine::Network
