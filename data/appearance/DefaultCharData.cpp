/*
 * Builds the character creation choices of both sexes from one XML root. Hair, face and portrait
 * elements each carry a pair of IDs that is split between the man's and the woman's lists, while a
 * garment goes to both. The lists keep document order.
 */
#include "data/appearance/DefaultCharData.h"

#include "data/templates/TemplateReader.h"

#include <pugixml.hpp>

namespace Brannock::Engine::Templates
{
namespace
{

using Utilities::TemplateReader;

// Every child `element` of the root: ManID into the man's list, WomanID into the woman's.
void ReadPairs(const pugi::xml_node& root, const char* element, std::vector<std::int32_t>& man,
               std::vector<std::int32_t>& woman)
{
    // Both lists grow in step: after this loop, the same index in each comes from the same
    // element. An element with ManID 3 and WomanID 7 appends 3 to one and 7 to the other.
    for (const pugi::xml_node& child : root.children(element))
    {
        man.push_back(TemplateReader::Int(child, "ManID"));
        woman.push_back(TemplateReader::Int(child, "WomanID"));
    }
}

} // namespace

DefaultCharData::ClothData DefaultCharData::ClothData::Parse(const pugi::xml_node& element)
{
    ClothData cloth;
    cloth.ClothID = TemplateReader::Int(element, "ClothID");
    cloth.ShoesID = TemplateReader::Int(element, "ShoesID");
    cloth.CuffID = TemplateReader::Int(element, "CuffID");
    return cloth;
}

DefaultCharData DefaultCharData::Parse(const pugi::xml_node& root)
{
    DefaultCharData data;
    ReadPairs(root, "Hair", data.DefaultMan.HairIDs, data.DefaultWoman.HairIDs);
    ReadPairs(root, "Face", data.DefaultMan.FaceIDs, data.DefaultWoman.FaceIDs);
    ReadPairs(root, "Avarta", data.DefaultMan.AvartaIDs, data.DefaultWoman.AvartaIDs);
    for (const pugi::xml_node& child : root.children("Garment"))
    {
        // The record is const because both sexes point to it; the first push copies the pointer
        // and the second gives up the local one.
        auto cloth = std::make_shared<const ClothData>(ClothData::Parse(child));
        data.DefaultMan.Clothes.push_back(cloth);
        data.DefaultWoman.Clothes.push_back(std::move(cloth));
    }
    return data;
}

} // namespace Brannock::Engine::Templates
