/*
 * Checks how map XML becomes MapData, LoginMapData, SceneData and GTerrainData. One test reads
 * whole documents out of the sample configuration bundle through AssetBundleUtils::ReadXML, while
 * the others load inline XML through Root and hand its top element to a Parse method. The values
 * asserted fix the defaults for empty or absent attributes, and the failure tables fix which
 * inputs must end in a TemplateException. Nodes are only handles into a pugi document, so every
 * test keeps its document alive while Parse runs.
 */
#include "data/maps/MapData.h"
#include "data/maps/SceneData.h"
#include "data/templates/TemplateException.h"
#include "data/templates/TemplateReader.h"
#include "data/tests/SampleConfig.h"

#include <gtest/gtest.h>
#include <pugixml.hpp>

#include <map>
#include <string>

namespace
{

using namespace Brannock::Engine::Templates;
using Brannock::Engine::Utilities::AssetBundleUtils;
using Brannock::Engine::Utilities::TemplateException;

class MapTemplateTest : public DataTests::SampleConfigTest
{
};

// The returned node points into the caller's document, which therefore comes in by reference and
// has to outlive the node.
pugi::xml_node Root(pugi::xml_document& document, const std::string& xml)
{
    // EXPECT is used because ASSERT macros return without a value and do not compile in a function
    // that returns a node. load_string copies the text, so a temporary string is fine here.
    EXPECT_TRUE(document.load_string(xml.c_str())) << xml;
    return document.document_element();
}

TEST_F(MapTemplateTest, MapsAndLoginScenesFromTheSampleConfig)
{
    const auto bundle = Config();
    const auto maps = AssetBundleUtils::ReadXML(bundle, "Maps");
    ASSERT_NE(maps, nullptr);
    std::map<std::int32_t, MapData> byID;
    for (const pugi::xml_node& element : maps->document_element().children("Map"))
    {
        MapData map = MapData::Parse(element);
        // std::move is only a cast, so map.ID is still intact when it is used as the key. If two
        // elements shared an ID, the later one would replace the earlier.
        byID[map.ID] = std::move(map);
    }
    // Map 1 is where the local world's roles stand.
    ASSERT_EQ(byID.count(1), 1u);
    // The count check comes first because operator[] does not fail on an absent key but inserts a
    // default MapData.
    EXPECT_EQ(byID[1].Name, "Thành Tương Dương");
    EXPECT_EQ(byID[1].ResName, "XiangYang");
    EXPECT_EQ(byID[1].Type, MapData::MapType::City);
    // Colour channels are scaled from bytes to the range 0 to 1, so a blue byte of 64 is expected
    // as 64 / 255, about 0.251.
    EXPECT_FLOAT_EQ(byID[1].NightColor.b, 64.0f / 255.0f);
    EXPECT_EQ(byID[2].Type, MapData::MapType::Wild);
    EXPECT_EQ(byID[3].Type, MapData::MapType::Faction);

    const auto loginMaps = AssetBundleUtils::ReadXML(bundle, "LoginMaps");
    ASSERT_NE(loginMaps, nullptr);
    const LoginMapData login = LoginMapData::Parse(loginMaps->document_element());
    EXPECT_EQ(login.Music, "Login");
    EXPECT_EQ(login.LoginMap.ResName, "LoginScene");
    EXPECT_EQ(login.LoginMap.CameraPosition, Stage::Vector3(0, 12, -30));
    EXPECT_EQ(login.SelectRoleMap.Position, Stage::Vector3(10, 0, 5));
    EXPECT_EQ(login.CreateRoleMap.ResName, "CreateRoleScene");
}

TEST(MapTemplates, LoginSceneTriplesAreRequired)
{
    // The broken triples are a CameraRotation of two numbers, an empty Position, and a LoginMap
    // without any attributes. An empty Position is an error here, whereas objects in a scene
    // document accept it as zero.
    const char* scenes[] = {
        R"(<LoginMaps><Music Name="m"/><LoginMap ResName="a" Position="0,0,0" Rotation="0,0,0" CameraPosition="0,0,0"
            CameraRotation="1,2" DayColor="#FFF" NightColor="#000"/></LoginMaps>)",
        R"(<LoginMaps><Music Name="m"/><LoginMap ResName="a" Position="" Rotation="0,0,0" CameraPosition="0,0,0"
            CameraRotation="1,2,3" DayColor="#FFF" NightColor="#000"/></LoginMaps>)",
        R"(<LoginMaps><LoginMap/></LoginMaps>)",
    };
    for (const char* xml : scenes)
    {
        pugi::xml_document document;
        EXPECT_THROW((void)LoginMapData::Parse(Root(document, xml)), TemplateException) << xml;
    }
}

TEST(MapTemplates, SceneDocument)
{
    pugi::xml_document document;
    // One document covers the accepted variations: empty and overlong triples, both spellings of
    // false, absent optional attributes, a second Waters element and an unknown element, none of
    // which may throw.
    const SceneData scene = SceneData::Parse(Root(document, R"(<Scene>
        <Effect Name="e1" Position="1,2,3" Rotation="" ScaleP="50,50,50"/>
        <StaticObject Name="Nhà" Reachable="true" Position="" Rotation="0,90,0" ScaleP="150,100,50"
                      ReachableParts="Floor;Stairs"/>
        <DynamicObject Name="Cửa" Reachable="false" Position="10,20,30,40" Rotation="" ScaleP="" ReachableParts=""/>
        <StaticObject Name="Cây" Reachable="False" Position="5,0,5" Rotation="" ScaleP=""/>
        <Particle Name="p1" Position="" Rotation="" ScaleP=""/>
        <Plane PosX="1" PosY="2" Vertical="3" Horizontal="4" Height="5"/>
        <Waters><Location Width="10" Height="20" Position="" Color="#0000FF80"/>
                <Location Width="1" Height="1" Position="1,1,1" FoamColorMultiple="4" FoamColorNoAffectedByLight="true"
                          FoamColor="#FFF"/></Waters>
        <Waters><Location Width="99" Height="99" Position=""/></Waters>
        <Unknown/>
    </Scene>)"));

    // The two static objects keep document order although a dynamic one stands between them. The
    // second writes Reachable as "False", which parses, while "1" is refused in SceneFailures.
    ASSERT_EQ(scene.StaticObjects.size(), 2u);
    const auto& house = scene.StaticObjects[0];
    EXPECT_EQ(house.Name, "Nhà");
    EXPECT_TRUE(house.Reachable);
    EXPECT_EQ(house.Position, Stage::Vector3()) << "an empty position leaves zero";
    EXPECT_EQ(house.Rotation, Stage::Vector3(0, 90, 0));
    // ScaleP is a percentage for each axis: 150,100,50 is divided by 100 and gives 1.5, 1 and 0.5.
    EXPECT_EQ(house.Scale, Stage::Vector3(1.5f, 1, 0.5f));
    EXPECT_EQ(house.ReachableParts, (std::vector<std::string>{"Floor", "Stairs"}));
    // An empty ScaleP is 100 %, not an invisible object; no ReachableParts is an empty list.
    EXPECT_EQ(scene.StaticObjects[1].Scale, Stage::Vector3(1, 1, 1));
    EXPECT_TRUE(scene.StaticObjects[1].ReachableParts.empty());

    ASSERT_EQ(scene.DynamicObjects.size(), 1u);
    // The source has four numbers, "10,20,30,40". The fourth is dropped rather than refused, while
    // too few numbers are an error.
    EXPECT_EQ(scene.DynamicObjects[0].Position, Stage::Vector3(10, 20, 30));
    EXPECT_EQ(scene.DynamicObjects[0].Scale, Stage::Vector3(1, 1, 1));
    EXPECT_TRUE(scene.DynamicObjects[0].ReachableParts.empty());

    // Particles first, then effects.
    ASSERT_EQ(scene.Fxs.size(), 2u);
    // Both element kinds land in the one Fxs list, so p1 takes index 0 even though it comes after
    // e1 in the document.
    EXPECT_EQ(scene.Fxs[0].Name, "p1");
    EXPECT_EQ(scene.Fxs[0].Scale, Stage::Vector3(1, 1, 1));
    EXPECT_EQ(scene.Fxs[1].Name, "e1");
    EXPECT_EQ(scene.Fxs[1].Scale, Stage::Vector3(0.5f, 0.5f, 0.5f));

    ASSERT_EQ(scene.Planes.size(), 1u);
    EXPECT_EQ(scene.Planes[0].Height, 5);

    // Only the first "Waters".
    ASSERT_EQ(scene.Water.Locations.size(), 2u);
    const auto& lake = scene.Water.Locations[0];
    // The first location has no FoamColorMultiple, which leaves the default of 2.5. An attribute
    // that is present but empty throws instead, as SceneFailures shows.
    EXPECT_FLOAT_EQ(lake.FoamColorMultiple, 2.5f);
    EXPECT_FALSE(lake.FoamColorNoAffectedByLight);
    // In "#0000FF80" the third pair, FF, is the blue channel, hence 1.0.
    EXPECT_FLOAT_EQ(lake.Color.b, 1.0f);
    EXPECT_FLOAT_EQ(lake.FoamColor.a, 0.0f) << "absent leaves (0, 0, 0, 0)";
    const auto& pond = scene.Water.Locations[1];
    EXPECT_FLOAT_EQ(pond.FoamColorMultiple, 4.0f);
    EXPECT_TRUE(pond.FoamColorNoAffectedByLight);
    // The short form "#FFF" carries no alpha and comes out opaque. The pond's Color is absent
    // altogether, so its alpha stays 0.
    EXPECT_FLOAT_EQ(pond.FoamColor.a, 1.0f);
    EXPECT_FLOAT_EQ(pond.Color.a, 0.0f);
}

TEST(MapTemplates, SceneFailures)
{
    // In order: Position missing rather than empty, a Reachable that is not true or false, a
    // fractional coordinate, a scale of two numbers, an empty FoamColorMultiple, a plane without
    // Height, and no Waters. The first six all contain a Waters element so that its absence cannot
    // be what makes them throw.
    const char* scenes[] = {
        R"(<Scene><StaticObject Name="a" Reachable="true" Rotation="" ScaleP=""/><Waters/></Scene>)",
        R"(<Scene><StaticObject Name="a" Reachable="1" Position="" Rotation="" ScaleP=""/><Waters/></Scene>)",
        R"(<Scene><StaticObject Name="a" Reachable="true" Position="1.5,0,0" Rotation="" ScaleP=""/><Waters/></Scene>)",
        R"(<Scene><Effect Name="e" Position="" Rotation="" ScaleP="100,100"/><Waters/></Scene>)",
        R"(<Scene><Waters><Location Width="1" Height="1" Position="" FoamColorMultiple=""/></Waters></Scene>)",
        R"(<Scene><Plane PosX="1" PosY="2" Vertical="3" Horizontal="4"/><Waters/></Scene>)",
        R"(<Scene><StaticObject Name="a" Reachable="true" Position="" Rotation="" ScaleP=""/></Scene>)",
    };
    for (const char* xml : scenes)
    {
        pugi::xml_document document;
        EXPECT_THROW((void)SceneData::Parse(Root(document, xml)), TemplateException) << xml;
    }
    pugi::xml_document empty;
    // The smallest accepted scene: Waters has to be there, but it may be empty.
    EXPECT_TRUE(SceneData::Parse(Root(empty, "<Scene><Waters/></Scene>")).Water.Locations.empty());
}

TEST(MapTemplates, TerrainSizeFromItsBase)
{
    pugi::xml_document document;
    // Of two Base elements the first one counts, giving 256 by 128. Without a Base there is no
    // size to fall back on, and Parse throws.
    const GTerrainData terrain = GTerrainData::Parse(
        Root(document, R"(<Terrain><Base Width="256" Height="128"/><Base Width="1" Height="1"/></Terrain>)"));
    EXPECT_EQ(terrain.MapWidth, 256);
    EXPECT_EQ(terrain.MapHeight, 128);
    pugi::xml_document none;
    EXPECT_THROW((void)GTerrainData::Parse(Root(none, "<Terrain/>")), TemplateException);
}

} // namespace
