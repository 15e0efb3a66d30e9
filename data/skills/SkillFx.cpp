/*
 * Reads the three kinds of skill effect from their XML elements. A mesh effect is first parsed as
 * a plain SkillFx and then converted, so an attribute added to SkillFx::Parse is read for mesh
 * effects too. Plain effects and chaining lines share ReadBones, which splits one attribute into
 * the bones for the three kinds of body.
 */
#include "data/skills/SkillFx.h"

#include "data/templates/TemplateReader.h"
#include "foundation/reflection/InheritanceExtensions.h"

#include <pugixml.hpp>

namespace Brannock::Engine::Templates
{
namespace
{

using Utilities::TemplateReader;

// Carries the result of ReadBones to the members of an effect. Either all three are set or none
// is, so testing one tells about the others.
struct BoneTriple
{
    std::optional<std::string> Man;
    std::optional<std::string> Woman;
    std::optional<std::string> Monster;
};

// Man, woman and monster bone joined by ';'; an empty text gives none of them.
BoneTriple ReadBones(const pugi::xml_node& element, const char* name)
{
    return TemplateReader::ReadMayBeEmpty(
        element, name,
        [](std::string_view text)
        {
            const auto pieces = TemplateReader::Split(text, ';');
            // "a;b" throws, while pieces after the third are ignored.
            if (pieces.size() < 3)
            {
                throw Utilities::TemplateException("Fewer than three bones: '" + std::string(text) + "'");
            }
            return BoneTriple{std::string(pieces[0]), std::string(pieces[1]), std::string(pieces[2])};
        },
        BoneTriple{});
}

} // namespace

SkillFx SkillFx::Parse(const pugi::xml_node& element)
{
    SkillFx fx;
    fx.ResName = TemplateReader::Text(element, "ResName");
    fx.ScaleP = TemplateReader::Int(element, "ScaleP");
    fx.Loop = TemplateReader::Boolean(element, "Loop");
    fx.FollowTarget = TemplateReader::Boolean(element, "FollowTarget");
    fx.UseAdditiveShader = TemplateReader::Boolean(element, "UseAdditiveShader", true);
    fx.Sound = TemplateReader::Text(element, "Sound");
    fx.Position = TemplateReader::ReadMayBeEmpty(element, "Position", &TemplateReader::ParseVector3, Stage::Vector3());
    // Without the attribute the member keeps its default vector; an attribute that is present but
    // empty gives the same Stage::Vector3().
    if (TemplateReader::Has(element, "RotateEveryFrame"))
    {
        fx.RotateEveryFrame = TemplateReader::ReadMayBeEmpty(element, "RotateEveryFrame", &TemplateReader::ParseVector3,
                                                             Stage::Vector3());
    }
    BoneTriple bones = ReadBones(element, "Bone");
    fx.ManBone = std::move(bones.Man);
    fx.WomanBone = std::move(bones.Woman);
    fx.MonsterBone = std::move(bones.Monster);
    return fx;
}

SkillMeshFx SkillMeshFx::Parse(const pugi::xml_node& element)
{
    const SkillFx common = SkillFx::Parse(element);
    // The parsed object is a plain SkillFx, so a C++ downcast of it would be invalid. The cast
    // yields a separate SkillMeshFx instead, and the mesh attributes are then written to that one.
    std::shared_ptr<SkillMeshFx> mesh = Utilities::Extensions::InheritanceExtensions::Cast<SkillMeshFx>(&common);
    mesh->AnimationTime = TemplateReader::Int(element, "AnimationTime");
    // Converted to float before dividing, as integer division would turn 75 into 0 instead of
    // 0.75. Nothing clamps the result: 150 gives 1.5.
    mesh->Alpha = static_cast<float>(TemplateReader::Int(element, "Alpha")) / 100.0f;
    mesh->Color = TemplateReader::Color(element, "Color");
    // Returns a copy by value; the shared object is not needed after this.
    return *mesh;
}

SkillFxChainingLine SkillFxChainingLine::Parse(const pugi::xml_node& element)
{
    SkillFxChainingLine line;
    line.ResName = TemplateReader::Text(element, "ResName");
    BoneTriple source = ReadBones(element, "SourceBone");
    line.ManSourceBone = std::move(source.Man);
    line.WomanSourceBone = std::move(source.Woman);
    line.MonsterSourceBone = std::move(source.Monster);
    // The two ends are read independently, so a line may have bones at its source and none at its
    // target.
    BoneTriple target = ReadBones(element, "TargetBone");
    line.ManTargetBone = std::move(target.Man);
    line.WomanTargetBone = std::move(target.Woman);
    line.MonsterTargetBone = std::move(target.Monster);
    line.Color =
        TemplateReader::ReadMayBeEmpty(element, "Color", &TemplateReader::ParseColor, Stage::Color(0, 0, 0, 0));
    line.Sound = TemplateReader::Text(element, "Sound");
    return line;
}

} // namespace Brannock::Engine::Templates
