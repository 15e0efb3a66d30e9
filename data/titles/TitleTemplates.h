#pragma once

#include "stage/math/Color.h"

#include <cstdint>
#include <string>
#include <vector>

namespace pugi
{
class xml_node;
}

namespace Brannock::Engine::Templates
{

// An animated title of a role ("AnimatedTitles", <AnimatedTitle>).
struct AnimatedTitle
{
    std::int32_t ID = 0;
    std::string Name;
    std::string Description;
    std::string Bundle; // the UI sprite bundle
    std::string Atlas;
    std::int32_t Scale = 0; // percent
    std::int32_t Duration = 0;
    std::int32_t ExpireHours = 0;
    std::vector<std::string> Sprites; // the frames
    static AnimatedTitle Parse(const pugi::xml_node& element);
};

// The animated title of pets of one savvy value ("PetAnimatedTitles", <AnimatedTitle>).
struct PetAnimatedTitleData
{
    std::int32_t Savvy = 0;
    std::string Bundle;
    std::string Atlas;
    std::int32_t Scale = 0; // percent
    std::int32_t Duration = 0;
    std::vector<std::string> Sprites;
    static PetAnimatedTitleData Parse(const pugi::xml_node& element);
};

// An ally icon ("AllyTitles", <Icon>).
struct AllyIconData
{
    std::int32_t ID = 0;
    std::string AssetBundle;
    std::string Atlas;
    std::string Sprite;
    std::int32_t Level = 0;
    std::int32_t Cost = 0;
    bool Visible = false;
    static AllyIconData Parse(const pugi::xml_node& element);
};

// An ally icon border ("AllyTitles", <Border>).
struct AllyIconBorderData
{
    std::int32_t ID = 0;
    std::string AssetBundle;
    std::string Atlas;
    std::vector<std::string> Sprites;
    std::int32_t AnimationDuration = 0; // milliseconds for one run through all frames
    std::int32_t Level = 0;
    std::int32_t Cost = 0;
    static AllyIconBorderData Parse(const pugi::xml_node& element);
};

// A text title of pets ("PetTitles", <Title>).
struct PetTitleData
{
    std::int16_t ID = 0;
    std::string Title;
    Stage::Color Color{0.0f, 0.0f, 0.0f, 0.0f}; // an empty text leaves it transparent black
    static PetTitleData Parse(const pugi::xml_node& element);
};

// A reputation ("RoleReputes", <Repute>).
struct ReputeData
{
    std::int16_t ID = 0;
    std::string Name;
    std::int32_t MaxPoints = 0;
    static ReputeData Parse(const pugi::xml_node& element);
};

// A text title granted by a reputation ("RoleTitles", <Title>).
struct TitleData
{
    std::int16_t ID = 0;
    std::int16_t GroupID = 0;
    std::int16_t ReputeID = 0;
    std::int32_t Points = 0;
    std::int8_t Sex = 0;
    std::string Name;
    std::string Description;
    std::int16_t DurationHours = 0;
    static TitleData Parse(const pugi::xml_node& element);
};

} // namespace Brannock::Engine::Templates
