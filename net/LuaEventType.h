#pragma once

#include <optional>
#include <string_view>

namespace Brannock::Engine::Network
{
// Event codes passed to the scripts' global ReceiveEvent; the scripts know the same numbers.
enum class LuaEventType : int
{
    UpdateMoney = 0,
    AddItem = 1,
    RemoveItem = 2,
    UpdateItemsList = 3,
    UpdateFaction = 4,
    BeginProgress = 12,
    InteruptProgress = 13,
    UpdateProgressTime = 14,
    AddBuff = 15,
    UpdateBuff = 16,
    RemoveBuff = 17,
    OpenPickUpItemFromItemPack = 18,
    ClosePickUpItemFromItemPack = 19,
    AssignTask = 20,
    RemoveTask = 21,
    UpdateTask = 22,
    AddPet = 23,
    UpdatePet = 24,
    RemovePet = 25,
    GetPetList = 26,
    CallBackPet = 27,
    CallFightPet = 28,
    UpdateMountState = 29,
    AddAvarta = 30,
    AddHair = 31,
    AddHairColor = 32,
    AddFace = 33,
    RemoveAvarta = 34,
    RemoveHair = 35,
    RemoveHairColor = 36,
    RemoveFace = 37,
    ChangeAvarta = 38,
    ChangeHair = 39,
    ChangeHairColor = 40,
    ChangeFace = 41,
    GetAppearanceData = 42,
    UpdateActiveFashionState = 43,
    UpdateLevelAndExp = 44,
    AddAbility = 45,
    UpdateAbility = 46,
    UpdateTeamData = 47,
    UpdateBook = 48,
    StallEvent = 49,
    ChatEvent = 50,
    PKWarning = 51,
    AddRepute = 52,
    RemoveRepute = 53,
    UpdateRepute = 54,
    AddTitle = 55,
    RemoveTitle = 56,
    NewCaptcha = 57,
    UpdateWings = 58,
    UpdateActiveWeaponVisualState = 59,
};

// The value's name, letter for letter; empty for a number that is not assigned.
[[nodiscard]] std::string_view ToString(LuaEventType value);
// The value of a name (exact match); nothing for an unknown name.
[[nodiscard]] std::optional<LuaEventType> ParseLuaEventType(std::string_view name);
// True when the number is an assigned value.
[[nodiscard]] bool IsDefined(LuaEventType value);

} // namespace Brannock::Engine::Network
