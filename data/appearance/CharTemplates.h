#pragma once

#include "data/entities/Sex.h"
#include "foundation/reflection/EnumInfo.h"

#include "stage/math/Vector3.h"

#include <array>
#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace pugi
{
class xml_node;
}

namespace Brannock::Engine::Templates
{

// The weapon kinds a role's actions are drawn for.
enum class WeaponType : std::int32_t
{
    None = -1,
    LongBlade = 0,
    Spear = 1,
    Sword = 2,
    DoubleSwords = 3,
    Fan = 4,
    Rings = 5,
    Crossbow = 6,
    Staff = 7,
    Flute = 8,
    Count = 9,
};

// A portrait choice ("CharAvartas", <Avarta>).
struct CharAvarta
{
    std::int32_t ID = 0;
    Game::Entities::Sex Sex = Game::Entities::Sex::Woman;
    std::string Icon;
    static CharAvarta Parse(const pugi::xml_node& element);
};

// A face model choice ("CharFaces", <Face>).
struct CharFace
{
    std::int32_t ID = 0;
    Game::Entities::Sex Sex = Game::Entities::Sex::Woman;
    std::string Model;
    static CharFace Parse(const pugi::xml_node& element);
};

// A hair model choice ("CharHairs", <Hair>).
struct CharHair
{
    std::int32_t ID = 0;
    Game::Entities::Sex Sex = Game::Entities::Sex::Woman;
    std::string Model;
    static CharHair Parse(const pugi::xml_node& element);
};

// The models of a weapon ("CharWeapons", <Weapon>).
struct CharWeapon
{
    std::int32_t ID = 0;
    std::string LeftModel;
    std::string RightModel;
    static CharWeapon Parse(const pugi::xml_node& element);
};

// A soul model ("CharSouls", <Soul>).
struct CharSoul
{
    std::int32_t ID = 0;
    std::string Model;
    static CharSoul Parse(const pugi::xml_node& element);
};

// A mount ("CharMounts", <Mount>): its model and the action-set files used while riding.
struct CharMount
{
    std::int32_t ID = 0;
    std::string Model;
    std::string ManActionSet;
    std::string WomanActionSet;
    bool Addative = false; // drawn with the additive material
    static CharMount Parse(const pugi::xml_node& element);
};

// A costume ("CharGears", <Gear>): the model and texture names of each sex.
struct CharGear
{
    std::int32_t ID = 0;
    std::string Woman;
    std::string Man;
    std::vector<std::string> WomanTextures;
    std::vector<std::string> ManTextures;
    static CharGear Parse(const pugi::xml_node& element);
};

// The effect of a fashion gem ("CharFashionGems", <FashionGem>).
struct CharFashionGem
{
    std::int32_t ID = 0;
    std::string ResName;
    Stage::Vector3 Position;
    Stage::Vector3 Rotation;
    std::int32_t ScaleP = 100; // percent, as read; empty is 100
    bool UseAdditiveShader = false;
    std::vector<std::string> ManBone;
    std::vector<std::string> WomanBone;
    static CharFashionGem Parse(const pugi::xml_node& element);
};

// A wing ("CharWings", <Wing>).
struct CharWing
{
    std::int16_t ID = 0;
    std::int16_t NextID = 0;
    std::string Name;
    std::string Type;
    std::uint8_t Level = 0;
    std::string Model;
    Stage::Vector3 ScaleP{100.0f, 100.0f, 100.0f}; // percent per axis, as read; empty is 100 %
    Stage::Vector3 ManPosition;
    Stage::Vector3 ManRotation;
    Stage::Vector3 WomanPosition;
    Stage::Vector3 WomanRotation;
    bool UseAdditiveShader = false;
    std::uint8_t Alpha = 100; // opacity in percent
    static CharWing Parse(const pugi::xml_node& element);
};

// The body of one sex ("CharSkeletons", <Man> or <Woman>) with its attach points.
struct CharSkeleton
{
    struct Location
    {
        std::string Name;
        std::string BoneName;
        Stage::Vector3 Position;
        Stage::Vector3 Rotation;
        static Location Parse(const pugi::xml_node& element);
    };

    std::string Model;
    std::map<std::string, Location, std::less<>> Locations;
    static CharSkeleton Parse(const pugi::xml_node& element);
};

// The length of one animation ("RoleAnimations", <Animation>).
struct RoleAnimationData
{
    Game::Entities::Sex Sex = Game::Entities::Sex::Woman; // anything but Man counts as the woman's
    std::string Name;
    float Duration = 0.0f;
    static RoleAnimationData Parse(const pugi::xml_node& element);
};

} // namespace Brannock::Engine::Templates

template <> struct Brannock::Engine::Reflection::EnumTraits<::Brannock::Engine::Templates::WeaponType>
{
    static constexpr std::string_view Name = "WeaponType";
    static constexpr std::array<EnumValue, 11> Values{{{"None", -1},
                                                       {"LongBlade", 0},
                                                       {"Spear", 1},
                                                       {"Sword", 2},
                                                       {"DoubleSwords", 3},
                                                       {"Fan", 4},
                                                       {"Rings", 5},
                                                       {"Crossbow", 6},
                                                       {"Staff", 7},
                                                       {"Flute", 8},
                                                       {"Count", 9}}};
};
