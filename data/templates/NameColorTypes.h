/*
 * Gives the colour type texts fixed names at compile time, so that code asking for a colour and
 * the document's Type attributes share one spelling. The constants are plain views of string
 * literals, so they stay valid for the whole run and can be passed straight to NameColorManager.
 * Look-ups need the exact text: a misspelt type raises no error and just shows the "Default"
 * colour. The array at the end repeats the constants for code that has to walk through them.
 */
#pragma once

#include <string_view>

namespace Brannock::Engine::Managers::NameColorTypes
{

// The colour types the client asks NameColorManager for; a type the document lacks falls back to
// "Default".

// Names chosen by the combat rules.
inline constexpr std::string_view LeaderName = "LeaderName";
inline constexpr std::string_view MyPetName = "MyPetName";
inline constexpr std::string_view MyMarkName = "MyMarkName";
// Nine names form a grid: Peace, Enemy and Dangerous, each for Player, Pet and Mark. The HP bars
// repeat the same grid, so a new stance or kind needs its entries in both groups.
inline constexpr std::string_view PeacePlayerName = "PeacePlayerName";
inline constexpr std::string_view EnemyPlayerName = "EnemyPlayerName";
inline constexpr std::string_view DangerousPlayerName = "DangerousPlayerName";
inline constexpr std::string_view PeacePetName = "PeacePetName";
inline constexpr std::string_view EnemyPetName = "EnemyPetName";
inline constexpr std::string_view DangerousPetName = "DangerousPetName";
inline constexpr std::string_view PeaceMarkName = "PeaceMarkName";
inline constexpr std::string_view EnemyMarkName = "EnemyMarkName";
inline constexpr std::string_view DangerousMarkName = "DangerousMarkName";
// Monsters stand outside that grid, with Normal, Peace and Hater in place of its three stances.
inline constexpr std::string_view NormalMonsterName = "NormalMonsterName";
inline constexpr std::string_view PeaceMonsterName = "PeaceMonsterName";
inline constexpr std::string_view HaterMonsterName = "HaterMonsterName";
// NameColorManager::DefaultType is this constant, so changing its text also changes the record
// that unknown types fall back to. If the document has no such record, the fallback is white, or
// "" as text.
inline constexpr std::string_view Default = "Default";

// HP bars chosen by the combat rules.
inline constexpr std::string_view LeaderHPBar = "LeaderHPBar";
inline constexpr std::string_view MyPetHPBar = "MyPetHPBar";
inline constexpr std::string_view MyMarkHPBar = "MyMarkHPBar";
inline constexpr std::string_view PeacePlayerHPBar = "PeacePlayerHPBar";
inline constexpr std::string_view EnemyPlayerHPBar = "EnemyPlayerHPBar";
inline constexpr std::string_view DangerousPlayerHPBar = "DangerousPlayerHPBar";
inline constexpr std::string_view PeacePetHPBar = "PeacePetHPBar";
inline constexpr std::string_view EnemyPetHPBar = "EnemyPetHPBar";
inline constexpr std::string_view DangerousPetHPBar = "DangerousPetHPBar";
inline constexpr std::string_view PeaceMarkHPBar = "PeaceMarkHPBar";
inline constexpr std::string_view EnemyMarkHPBar = "EnemyMarkHPBar";
inline constexpr std::string_view DangerousMarkHPBar = "DangerousMarkHPBar";
// One bar type covers monsters, whatever their name colour; there are no bar counterparts of the
// three monster names.
inline constexpr std::string_view MonsterHPBar = "MonsterHPBar";
// An ordinary type as far as the look-up goes: an HP bar type absent from the document falls back
// to "Default", not to this one.
inline constexpr std::string_view DefaultHPBar = "DefaultHPBar";

// Fixed texts of the name plates.
inline constexpr std::string_view DecoBotName = "DecoBotName";
inline constexpr std::string_view DecoBotTitle = "DecoBotTitle";
inline constexpr std::string_view GrowPointName = "GrowPointName";
inline constexpr std::string_view MonsterTitle = "MonsterTitle";
inline constexpr std::string_view MonsterTempTitle = "MonsterTempTitle";
inline constexpr std::string_view NPCName = "NPCName";
inline constexpr std::string_view NPCTitle = "NPCTitle";
inline constexpr std::string_view PetTitle = "PetTitle";
inline constexpr std::string_view PortalName = "PortalName";
inline constexpr std::string_view PlayerTitle = "PlayerTitle";
inline constexpr std::string_view PlayerTempTitle = "PlayerTempTitle";
inline constexpr std::string_view PlayerGuildTitle = "PlayerGuildTitle";
inline constexpr std::string_view PlayerSponsorTitle = "PlayerSponsorTitle";
inline constexpr std::string_view PuppetName = "PuppetName";
inline constexpr std::string_view WildPetName = "WildPetName";

// Holds the 45 constants above in their order of declaration: 16 names, 14 HP bars and 15 fixed
// texts. The list is kept by hand, so a new constant must be added here too or loops over it will
// miss it.
inline constexpr std::string_view All[] = {
    LeaderName,         MyPetName,
    MyMarkName,         PeacePlayerName,
    EnemyPlayerName,    DangerousPlayerName,
    PeacePetName,       EnemyPetName,
    DangerousPetName,   PeaceMarkName,
    EnemyMarkName,      DangerousMarkName,
    NormalMonsterName,  PeaceMonsterName,
    HaterMonsterName,   Default,
    LeaderHPBar,        MyPetHPBar,
    MyMarkHPBar,        PeacePlayerHPBar,
    EnemyPlayerHPBar,   DangerousPlayerHPBar,
    PeacePetHPBar,      EnemyPetHPBar,
    DangerousPetHPBar,  PeaceMarkHPBar,
    EnemyMarkHPBar,     DangerousMarkHPBar,
    MonsterHPBar,       DefaultHPBar,
    DecoBotName,        DecoBotTitle,
    GrowPointName,      MonsterTitle,
    MonsterTempTitle,   NPCName,
    NPCTitle,           PetTitle,
    PortalName,         PlayerTitle,
    PlayerTempTitle,    PlayerGuildTitle,
    PlayerSponsorTitle, PuppetName,
    WildPetName,
};

} // namespace Brannock::Engine::Managers::NameColorTypes
