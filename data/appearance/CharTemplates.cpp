/*
 * Converts single XML elements of the appearance documents into plain record structs. Each Parse
 * fills a fresh local record field by field through TemplateReader and returns it by value, so the
 * calls share no state here and may run in any order. Fields that need more than a plain read go
 * through the helpers at the top: sexes, vectors that may be empty, texture names and bone lists.
 * Names of models, bones and action sets are kept as text; nothing here looks them up.
 */
#include "data/appearance/CharTemplates.h"

#include "data/templates/TemplateReader.h"
#include "data/templates/TemplateRecords.h"

#include <pugixml.hpp>

namespace Brannock::Engine::Templates
{
namespace
{

using Utilities::TemplateReader;

// The number is read as 8 bits and cast without a check against the enumerators, so a caller must
// not assume that the result is one of the named values.
Game::Entities::Sex ReadSex8(const pugi::xml_node& element)
{
    return static_cast<Game::Entities::Sex>(TemplateReader::Integer<std::uint8_t>(element, "Sex"));
}

// A vector triple that may be empty: an empty text gives `initial`.
Stage::Vector3 VectorMayBeEmpty(const pugi::xml_node& element, const char* name, Stage::Vector3 initial = {})
{
    return TemplateReader::ReadMayBeEmpty(element, name, &TemplateReader::ParseVector3, initial);
}

// The texture name of a <WomanMat> or <ManMat>: the text with every ';' and the rest of its line removed.
std::string TextureName(const pugi::xml_node& element)
{
    // An element without text gives an empty view, and so an empty name.
    const std::string_view text = element.text().get();
    std::string name;
    name.reserve(text.size());
    bool cut = false;
    for (const char c : text)
    {
        if (c == '\n')
        {
            cut = false;
        }
        else if (c == ';')
        {
            cut = true;
        }
        // By this point a ';' has already set the flag and is dropped, while a '\n' has already
        // cleared it and is kept. So "body;old\nhead" becomes "body\nhead": the cut ends with the
        // line and the line break survives.
        if (!cut)
        {
            name.push_back(c);
        }
    }
    return name;
}

// Gives one entry per matching child, in document order. An element with no text still adds an
// empty name, so later textures keep their positions; a gear with no such child gives an empty
// list.
std::vector<std::string> TextureNames(const pugi::xml_node& gear, const char* element)
{
    std::vector<std::string> names;
    for (const pugi::xml_node& child : gear.children(element))
    {
        names.push_back(TextureName(child));
    }
    return names;
}

std::vector<std::string> BoneList(const pugi::xml_node& element, const char* name)
{
    // The text needs a named variable because the pieces are views into it and must not outlive
    // it. Each piece is copied into its own string before the function returns.
    const std::string text = TemplateReader::Text(element, name);
    std::vector<std::string> bones;
    for (const std::string_view piece : TemplateReader::Split(text, ';', true))
    {
        bones.emplace_back(piece);
    }
    return bones;
}

} // namespace

CharAvarta CharAvarta::Parse(const pugi::xml_node& element)
{
    CharAvarta record;
    record.ID = TemplateReader::Int(element, "ID");
    record.Sex = ReadSex8(element);
    record.Icon = TemplateReader::Text(element, "Icon");
    return record;
}

CharFace CharFace::Parse(const pugi::xml_node& element)
{
    CharFace record;
    record.ID = TemplateReader::Int(element, "ID");
    record.Sex = ReadSex8(element);
    record.Model = TemplateReader::Text(element, "Model");
    return record;
}

CharHair CharHair::Parse(const pugi::xml_node& element)
{
    CharHair record;
    record.ID = TemplateReader::Int(element, "ID");
    record.Sex = ReadSex8(element);
    record.Model = TemplateReader::Text(element, "Model");
    return record;
}

CharWeapon CharWeapon::Parse(const pugi::xml_node& element)
{
    CharWeapon record;
    record.ID = TemplateReader::Int(element, "ID");
    record.LeftModel = TemplateReader::Text(element, "LeftModel");
    record.RightModel = TemplateReader::Text(element, "RightModel");
    return record;
}

CharSoul CharSoul::Parse(const pugi::xml_node& element)
{
    CharSoul record;
    record.ID = TemplateReader::Int(element, "ID");
    record.Model = TemplateReader::Text(element, "Model");
    return record;
}

CharMount CharMount::Parse(const pugi::xml_node& element)
{
    CharMount record;
    record.ID = TemplateReader::Int(element, "ID");
    record.Model = TemplateReader::Text(element, "Model");
    // These are only names of action sets; nothing here checks that a set of that name exists.
    record.ManActionSet = TemplateReader::Text(element, "ManActionSet");
    record.WomanActionSet = TemplateReader::Text(element, "WomanActionSet");
    record.Addative = TemplateReader::Boolean(element, "Addative");
    return record;
}

CharGear CharGear::Parse(const pugi::xml_node& element)
{
    CharGear record;
    record.ID = TemplateReader::Int(element, "ID");
    record.Woman = TemplateReader::Text(element, "Woman");
    record.Man = TemplateReader::Text(element, "Man");
    // The two texture lists are built separately, so their lengths may differ between the sexes.
    record.WomanTextures = TextureNames(element, "WomanMat");
    record.ManTextures = TextureNames(element, "ManMat");
    return record;
}

CharFashionGem CharFashionGem::Parse(const pugi::xml_node& element)
{
    CharFashionGem record;
    record.ID = TemplateReader::Int(element, "ID");
    record.ResName = TemplateReader::Text(element, "ResName");
    // An empty scale is the model's own size, not an invisible effect.
    record.ScaleP = TemplateReader::ReadMayBeEmpty(element, "ScaleP", &TemplateReader::ParseInteger<std::int32_t>, 100);
    record.UseAdditiveShader = TemplateReader::Boolean(element, "UseAdditiveShader");
    // An empty Position or Rotation is accepted and gives a default vector, as VectorMayBeEmpty is
    // called without an initial value.
    record.Position = VectorMayBeEmpty(element, "Position");
    record.Rotation = VectorMayBeEmpty(element, "Rotation");
    record.ManBone = BoneList(element, "ManBone");
    record.WomanBone = BoneList(element, "WomanBone");
    return record;
}

CharWing CharWing::Parse(const pugi::xml_node& element)
{
    CharWing record;
    // Both IDs are 16 bits wide, unlike the 32-bit IDs of the other records; the map that holds
    // the wings uses the same narrow key.
    record.ID = TemplateReader::Integer<std::int16_t>(element, "ID");
    record.NextID = TemplateReader::Integer<std::int16_t>(element, "NextID");
    record.Name = TemplateReader::Text(element, "Name");
    record.Type = TemplateReader::Text(element, "Type");
    record.Level = TemplateReader::Integer<std::uint8_t>(element, "Level");
    record.Model = TemplateReader::Text(element, "Model");
    record.UseAdditiveShader = TemplateReader::Boolean(element, "UseAdditiveShader");
    record.Alpha = TemplateReader::Integer<std::uint8_t>(element, "Alpha");
    // An empty scale is 100 % on every axis, not an invisible model.
    record.ScaleP = VectorMayBeEmpty(element, "ScaleP", {100.0f, 100.0f, 100.0f});
    // Each sex has its own position and rotation, while the scale above is shared by both.
    record.ManPosition = VectorMayBeEmpty(element, "ManPosition");
    record.ManRotation = VectorMayBeEmpty(element, "ManRotation");
    record.WomanPosition = VectorMayBeEmpty(element, "WomanPosition");
    record.WomanRotation = VectorMayBeEmpty(element, "WomanRotation");
    return record;
}

CharSkeleton::Location CharSkeleton::Location::Parse(const pugi::xml_node& element)
{
    Location location;
    location.Name = TemplateReader::Text(element, "Name");
    location.BoneName = TemplateReader::Text(element, "BoneName");
    // These vectors are read directly and not through VectorMayBeEmpty, so no fallback for an
    // empty text is supplied here.
    location.Position = TemplateReader::Vector3(element, "Position");
    location.Rotation = TemplateReader::Vector3(element, "Rotation");
    return location;
}

CharSkeleton CharSkeleton::Parse(const pugi::xml_node& element)
{
    CharSkeleton skeleton;
    skeleton.Model = TemplateReader::Text(element, "Model");
    // Locations are filed by their Name, which lets an attach point be found by name without a
    // search through the list. The lambda tells ReadRecords which field is the key.
    Utilities::ReadRecords<Location>(element, "Location", skeleton.Locations,
                                     [](const Location& location) { return location.Name; });
    return skeleton;
}

RoleAnimationData RoleAnimationData::Parse(const pugi::xml_node& element)
{
    RoleAnimationData record;
    // Read as a full Int and not through ReadSex8. The cast accepts numbers without an enumerator,
    // so code that sorts animations by sex has to give such values a place too.
    record.Sex = static_cast<Game::Entities::Sex>(TemplateReader::Int(element, "Sex"));
    record.Name = TemplateReader::Text(element, "Name");
    record.Duration = TemplateReader::Float(element, "Duration");
    return record;
}

} // namespace Brannock::Engine::Templates
