#pragma once

#include <cstdint>
#include <memory>
#include <vector>

namespace pugi
{
class xml_node;
}

namespace Brannock::Engine::Templates
{

// The looks offered at character creation ("DefaultChar").
struct DefaultCharData
{
    struct ClothData
    {
        std::int32_t ClothID = 0;
        std::int32_t ShoesID = 0;
        std::int32_t CuffID = 0;
        static ClothData Parse(const pugi::xml_node& element);
    };

    struct CharInfo
    {
        std::vector<std::int32_t> HairIDs;
        std::vector<std::int32_t> FaceIDs;
        std::vector<std::int32_t> AvartaIDs;
        // A <Garment> is one record shared by both sexes' lists.
        std::vector<std::shared_ptr<const ClothData>> Clothes;
    };

    CharInfo DefaultMan;
    CharInfo DefaultWoman;

    // Given the document's root: every <Hair>, then every <Face>, then every <Avarta> (ManID, WomanID),
    // then every <Garment>.
    static DefaultCharData Parse(const pugi::xml_node& root);
};

} // namespace Brannock::Engine::Templates
