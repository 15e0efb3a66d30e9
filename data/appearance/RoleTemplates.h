#pragma once

#include "data/appearance/CharActionSet.h"
#include "data/appearance/CharTemplates.h"
#include "foundation/bundles/AssetBundleUtils.h"

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>

namespace Brannock::Engine::Templates
{

// The character-appearance tables the role renderer holds and queries. Each map is emptied before its
// document is read, so a second read starts afresh.
struct RoleTemplates
{
    std::map<std::int32_t, CharAvarta> Avartas;
    std::map<std::int32_t, CharFace> Faces;
    std::map<std::int32_t, CharHair> Hairs;
    std::map<std::int32_t, CharGear> Gears;
    std::optional<CharSkeleton> ManSkeleton;
    std::optional<CharSkeleton> WomanSkeleton;
    std::map<std::int32_t, CharWeapon> Weapons;
    std::map<std::int32_t, CharMount> Mounts;
    std::map<std::int32_t, CharSoul> Souls;
    std::map<std::int16_t, CharWing> Wings;
    std::map<std::int32_t, CharFashionGem> FashionGems;
    // "RoleAnimations" by name, Sex 1 into the man's map, anything else into the woman's.
    std::map<std::string, RoleAnimationData, std::less<>> ManAnimations;
    std::map<std::string, RoleAnimationData, std::less<>> WomanAnimations;
    // The action-set files by asset name.
    std::map<std::string, CharActionSet, std::less<>> ActionSets;

    // Reads "CharAvartas", "CharFaces", "CharHairs", "CharGears", "CharSkeletons", "CharWeapons",
    // "CharMounts", "CharSouls", "CharWings", "CharFashionGems" and "RoleAnimations", in that order. A
    // failure throws TemplateException; the tables read before it keep their new contents.
    void ReadData(const Utilities::AssetBundlePtr& config);

    // Every text asset of the ActionConfig bundle, parsed as XML and read with CharActionSet::Parse
    // under the asset's name. An asset that is not well-formed fails the load.
    void ReadActionSets(const Utilities::AssetBundlePtr& actionConfig);

    [[nodiscard]] const CharActionSet* GetActionSet(std::string_view name) const;
    // The animation length of that sex, or null.
    [[nodiscard]] const RoleAnimationData* GetAnimation(Game::Entities::Sex sex, std::string_view name) const;
};

} // namespace Brannock::Engine::Templates
