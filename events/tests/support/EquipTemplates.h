/*
 * Loads the item registry for tests from the sample configuration, with one file swapped for a
 * small fixed set of equipment. The directory is packed file by file into an in-memory bundle, and
 * the registry then reads that bundle as a whole. Tests can thus rely on known equipment ids while
 * the other item data stays that of the sample.
 */
#pragma once

// The item registry filled from the sample Config with the equipment templates below in place of its own.

#include "data/items/ItemManager.h"
#include "testsupport/stage/BundleBuilder.h"

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

namespace EventsTesting
{

// Weapon 101, hat 102, shoes 103, ring 114, cloth 105, soul 106, fashion 110, mount 111, gloves 112 and a
// weapon look 113 (type, equip point).
inline constexpr const char* EquipTemplates = R"(<?xml version="1.0" encoding="utf-8"?>
<Equips>
  <Equip ID="101" Name="Đao" Type="0" EquipPoint="0" Icon="I" BasePrice="1" SellPrice="1" VisualID="1" BoundRule="0" SetID="0" SetAttributeLine="0" Level="1" FactionID="0" Durability="0" Identifiable="false" Star="0" />
  <Equip ID="102" Name="Mũ" Type="10" EquipPoint="1" Icon="I" BasePrice="1" SellPrice="1" VisualID="1" BoundRule="0" SetID="0" SetAttributeLine="0" Level="1" FactionID="0" Durability="0" Identifiable="false" Star="0" />
  <Equip ID="103" Name="Giày" Type="11" EquipPoint="4" Icon="I" BasePrice="1" SellPrice="1" VisualID="1" BoundRule="0" SetID="0" SetAttributeLine="0" Level="1" FactionID="0" Durability="0" Identifiable="false" Star="0" />
  <Equip ID="114" Name="Nhẫn" Type="22" EquipPoint="6" Icon="I" BasePrice="1" SellPrice="1" VisualID="1" BoundRule="0" SetID="0" SetAttributeLine="0" Level="1" FactionID="0" Durability="0" Identifiable="false" Star="0" />
  <Equip ID="105" Name="Áo" Type="13" EquipPoint="2" Icon="I" BasePrice="1" SellPrice="1" VisualID="1" BoundRule="0" SetID="0" SetAttributeLine="0" Level="1" FactionID="0" Durability="0" Identifiable="false" Star="0" />
  <Equip ID="106" Name="Hồn" Type="56" EquipPoint="18" Icon="I" BasePrice="1" SellPrice="1" VisualID="1" BoundRule="0" SetID="0" SetAttributeLine="0" Level="1" FactionID="0" Durability="0" Identifiable="false" Star="0" />
  <Equip ID="110" Name="Thời trang" Type="24" EquipPoint="16" Icon="I" BasePrice="1" SellPrice="1" VisualID="1" BoundRule="0" SetID="0" SetAttributeLine="0" Level="1" FactionID="0" Durability="0" Identifiable="false" Star="0" />
  <Equip ID="111" Name="Ngựa" Type="41" EquipPoint="8" Icon="I" BasePrice="1" SellPrice="1" VisualID="1" BoundRule="0" SetID="0" SetAttributeLine="0" Level="1" FactionID="0" Durability="0" Identifiable="false" Star="0" />
  <Equip ID="112" Name="Găng" Type="12" EquipPoint="3" Icon="I" BasePrice="1" SellPrice="1" VisualID="1" BoundRule="0" SetID="0" SetAttributeLine="0" Level="1" FactionID="0" Durability="0" Identifiable="false" Star="0" />
  <Equip ID="113" Name="Ngoại hình vũ khí" Type="2" EquipPoint="22" Icon="I" BasePrice="1" SellPrice="1" VisualID="1" BoundRule="0" SetID="0" SetAttributeLine="0" Level="1" FactionID="0" Durability="0" Identifiable="false" Star="0" />
</Equips>
)";

// Call it before anything looks up an item from these templates. The swap happens only when the
// sample directory holds Items/Equips.xml; without that file the templates would not enter the
// bundle.
inline void ReadEquipTemplates()
{
    Stage::Testing::BundleBuilder builder("Config");
    // The directory comes from a macro that the build must define.
    const std::filesystem::path root(CLIENT_SAMPLE_CONFIG_DIR);
    for (const auto& entry : std::filesystem::recursive_directory_iterator(root))
    {
        // The recursive walk also yields directories, which have no content to pack.
        if (!entry.is_regular_file())
        {
            continue;
        }
        // The path is made relative to the root and written with forward slashes, so the
        // comparison below also matches on Windows.
        const std::string path = std::filesystem::relative(entry.path(), root).generic_string();
        // Binary mode keeps the bytes as they are, with no line-end conversion.
        std::ifstream in(entry.path(), std::ios::binary);
        // Each file goes in under its relative path; the iterator pair reads the stream to its
        // end.
        builder.Text(path, path == "Items/Equips.xml"
                               ? std::string(EquipTemplates)
                               : std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()));
    }
    // Reading comes last, since the registry needs the complete bundle.
    Brannock::Engine::Managers::ItemManager::ReadData(builder.Load());
}

} // namespace EventsTesting
