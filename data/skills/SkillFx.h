#pragma once

#include "foundation/reflection/InheritanceExtensions.h"
#include "stage/math/Color.h"
#include "stage/math/Vector3.h"

#include <cstdint>
#include <optional>
#include <string>

namespace pugi
{
class xml_node;
}

namespace Brannock::Engine::Templates
{

// A particle or model effect of a skill (element "Fx" of "Fxs").
struct SkillFx
{
    std::string ResName;
    Stage::Vector3 Position;
    std::int32_t ScaleP = 0; // the effect's scale, applied as a factor
    Stage::Vector3 RotateEveryFrame;
    bool FollowTarget = false;
    bool UseAdditiveShader = true;
    bool Loop = false;
    std::string Sound;
    // Attach bones on a male role, a female role and a monster; none when the document gives none.
    std::optional<std::string> ManBone;
    std::optional<std::string> WomanBone;
    std::optional<std::string> MonsterBone;

    SkillFx() = default;
    SkillFx(const SkillFx&) = default;
    SkillFx& operator=(const SkillFx&) = default;
    virtual ~SkillFx() = default;

    static SkillFx Parse(const pugi::xml_node& element);
};

// A mesh effect (element "MeshFx"): the effect's attributes and its mesh animation, blend colour and opacity.
struct SkillMeshFx : SkillFx
{
    // Its base for the cast from the common effect attributes.
    using InheritedFrom = Utilities::Extensions::Inherits<SkillMeshFx, SkillFx>;

    std::int32_t AnimationTime = 0; // milliseconds
    Stage::Color Color;
    float Alpha = 0; // the document's percent / 100

    static SkillMeshFx Parse(const pugi::xml_node& element);
};

// A line drawn between two objects (element "ChainingLineFx").
struct SkillFxChainingLine
{
    std::string ResName;
    std::optional<std::string> ManSourceBone;
    std::optional<std::string> WomanSourceBone;
    std::optional<std::string> MonsterSourceBone;
    std::optional<std::string> ManTargetBone;
    std::optional<std::string> WomanTargetBone;
    std::optional<std::string> MonsterTargetBone;
    Stage::Color Color;
    std::string Sound;

    static SkillFxChainingLine Parse(const pugi::xml_node& element);
};

} // namespace Brannock::Engine::Templates
