/*
 * Fills ID-keyed maps of monsters, NPCs, pets and gather points from the config bundle and looks
 * the records up again. Each ReadData names a document, an element and the map to fill, and the
 * record type's Parse turns one element into one record. The lookups work on those maps, so
 * ReadData has to run before them. The two enum texts and the portrait choice stand apart from the
 * maps, and the portrait depends on the sprite cache instead.
 */
#include "data/creatures/CreatureTemplates.h"

#include "data/cache/SpriteCacheManager.h"
#include "data/templates/TemplateEnums.h"
#include "data/templates/TemplateReader.h"
#include "data/templates/TemplateRecords.h"

#include <pugixml.hpp>

namespace Brannock::Engine::Templates
{
namespace
{

using Utilities::ReadRecords;
using Utilities::TemplateReader;

template <Reflection::DescribedEnum E> std::string EnumText(E value)
{
    // The symbol table is searched by number. A PetFoodType of 11 gives "RiceAndWorm", while 12
    // matches no symbol and gives "12".
    const auto number = static_cast<std::int64_t>(value);
    const std::optional<std::string_view> name = Reflection::EnumInfoOf<E>().NameOf(number);
    return name ? std::string(*name) : std::to_string(number);
}

using Utilities::FindRecord;

} // namespace

std::string PetRaceText(PetRace race)
{
    return EnumText(race);
}

std::string PetFoodTypeText(PetFoodType food)
{
    return EnumText(food);
}

MonsterTemplateData MonsterTemplateData::Parse(const pugi::xml_node& element)
{
    MonsterTemplateData monster;
    monster.ID = TemplateReader::Int(element, "ID");
    monster.ResName = TemplateReader::Text(element, "ResName");
    monster.Name = TemplateReader::Text(element, "Name");
    monster.Avarta = TemplateReader::Text(element, "Avarta");
    // Kept as a percentage; ModelScale does the division. A Scale of 150 on a model of 80 percent
    // is drawn at 1.2.
    monster.Scale = TemplateReader::Integer<std::int16_t>(element, "Scale");
    return monster;
}

NPCTemplateData NPCTemplateData::Parse(const pugi::xml_node& element)
{
    NPCTemplateData npc;
    npc.ID = TemplateReader::Int(element, "ID");
    npc.Name = TemplateReader::Text(element, "Name");
    npc.ResName = TemplateReader::Text(element, "ResName");
    npc.Avarta = TemplateReader::Text(element, "Avarta");
    return npc;
}

PetTemplateData PetTemplateData::Parse(const pugi::xml_node& element)
{
    PetTemplateData pet;
    pet.ID = TemplateReader::Int(element, "ID");
    pet.ResName = TemplateReader::Text(element, "ResName");
    pet.Avarta = TemplateReader::Text(element, "Avarta");
    pet.Name = TemplateReader::Text(element, "Name");
    pet.GroupID = TemplateReader::Int(element, "GroupID");
    pet.Race = Utilities::ReadTemplateEnum<PetRace>(element, "Race");
    pet.RequireLevel = TemplateReader::Int(element, "RequireLevel");
    pet.FoodType = Utilities::ReadTemplateEnum<PetFoodType>(element, "FoodType");
    return pet;
}

GrowPointTemplateData GrowPointTemplateData::Parse(const pugi::xml_node& element)
{
    GrowPointTemplateData point;
    point.ID = TemplateReader::Int(element, "ID");
    point.Name = TemplateReader::Text(element, "Name");
    point.ResName = TemplateReader::Text(element, "ResName");
    return point;
}

std::string PortraitSprite(std::string_view avarta)
{
    std::string rotated = std::string(avarta) + "_r";
    // Asked anew on every call, so the answer for one `avarta` can change once the cache holds
    // more sprites. "wolf" is looked up as "wolf_r".
    if (Managers::SpriteCacheManager::HasSprite(rotated))
    {
        return rotated;
    }
    return std::string(avarta);
}

void CreatureTemplates::ReadData(const Utilities::AssetBundlePtr& config)
{
    // The records go straight into the member maps. If one of these reads throws, the reads before
    // it keep their effect and the later documents are not read.
    ReadRecords<MonsterTemplateData>(config, "Monsters", "Monster", Monsters, Utilities::RecordID);
    ReadRecords<NPCTemplateData>(config, "NPCs", "NPC", NPCs, Utilities::RecordID);
    ReadRecords<PetTemplateData>(config, "Pets", "Pet", Pets, Utilities::RecordID);
}

const MonsterTemplateData* CreatureTemplates::GetMonster(std::int32_t id) const
{
    return FindRecord(Monsters, id);
}

const NPCTemplateData* CreatureTemplates::GetNPC(std::int32_t id) const
{
    return FindRecord(NPCs, id);
}

const PetTemplateData* CreatureTemplates::GetPet(std::int32_t id) const
{
    return FindRecord(Pets, id);
}

std::vector<const PetTemplateData*> CreatureTemplates::GetPetGenerations(std::int32_t groupID) const
{
    std::vector<const PetTemplateData*> pets;
    // Walks the whole map, whose ascending keys give the result its order. A group without pets
    // gives an empty vector.
    for (const auto& [id, pet] : Pets)
    {
        if (pet.GroupID == groupID)
        {
            // `pet` must stay a reference: this is the address of the map's own record, and it is
            // valid only as long as that record stays in the map.
            pets.push_back(&pet);
        }
    }
    return pets;
}

void GrowPointTemplates::ReadData(const Utilities::AssetBundlePtr& config)
{
    ReadRecords<GrowPointTemplateData>(config, "GrowPoints", "GrowPoint", GrowPoints, Utilities::RecordID);
}

const GrowPointTemplateData* GrowPointTemplates::Get(std::int32_t id) const
{
    return FindRecord(GrowPoints, id);
}

} // namespace Brannock::Engine::Templates
