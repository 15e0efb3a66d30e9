/*
 * Feeds XML tables to ObjectRenderer and ObjectLocations and checks what their look-ups answer.
 * Both keep their tables behind static functions, so a test calls ReadData, or reads the sample
 * configuration, before it asks for anything, and a later read replaces the earlier one. The two
 * differ for an unknown name: model parameters fall back to a default entry, while locations
 * answer null or an empty list. The last tests cover input that is malformed or absent.
 */
#include "data/templates/TemplateException.h"
#include "render/ObjectLocations.h"
#include "render/ObjectRenderer.h"
#include "render/tests/support/RenderFixture.h"

#include <gtest/gtest.h>

namespace
{

using Brannock::Engine::Utilities::TemplateException;
using Brannock::Game::Renderers::ObjectLocations;
using Brannock::Game::Renderers::ObjectRenderer;

class ModelTableTest : public RenderTests::RenderFixture
{
};

// Builds one Model element. The values go in as plain text, so a caller can also pass a number the
// reader must refuse. The camera attributes are fixed because these tests vary only name, scale
// and offset.
std::string Model(const std::string& name, const std::string& scale, const std::string& offset = "0,0")
{
    return "<Model Name=\"" + name + "\" ScaleP=\"" + scale + "\" UIHeaderOffset=\"" + offset +
           "\" PreviewCameraPosition=\"1,2,3\" PreviewCameraRotation=\"4,5,6\"/>";
}

TEST_F(ModelTableTest, SampleParametersFallBackToDefaultForEveryGetter)
{
    ReadModelConfig();

    EXPECT_EQ(ObjectRenderer::GetModelScalePercent("Mount_Horse"), 120);
    EXPECT_EQ(ObjectRenderer::GetModelUIHeaderOffset("Mount_Horse"), Stage::Vector2(10, 120));
    EXPECT_EQ(ObjectRenderer::GetModelPreviewCameraRotation("Mount_Horse"), Stage::Vector3(5, 20, 0));

    // Names are exact: a model the table lacks answers exactly the "Default" entry.
    for (const char* unknown : {"Unknown_Model", "mount_horse"})
    {
        EXPECT_EQ(ObjectRenderer::GetModelScalePercent(unknown), 100) << unknown;
        EXPECT_EQ(ObjectRenderer::GetModelUIHeaderOffset(unknown), Stage::Vector2(0, 210)) << unknown;
        EXPECT_EQ(ObjectRenderer::GetModelPreviewCameraPosition(unknown), Stage::Vector3(0, 120, -450)) << unknown;
        EXPECT_EQ(ObjectRenderer::GetModelPreviewCameraRotation(unknown), Stage::Vector3(8, 0, 0)) << unknown;
    }
    EXPECT_FLOAT_EQ(ObjectRenderer::WorldScale(), 1.0f);
    // Falling back to "Default" is normal behaviour: the eight look-ups above must not log an
    // error.
    EXPECT_EQ(CountOf(Stage::LogType::Error), 0u) << ConsoleText();
}

TEST_F(ModelTableTest, SampleLocationsAndAttachedEffects)
{
    ReadModelConfig();

    const auto* ride = ObjectLocations::GetLocation("Mount_Horse", "RidePosition");
    ASSERT_NE(ride, nullptr);
    EXPECT_EQ(ride->BoneName, "Bone_Saddle");
    EXPECT_EQ(ride->Position, Stage::Vector3(0, 80, -5));
    // Null covers two situations, a known model without this location and a model that is not in
    // the table. Callers have to check the pointer before using it.
    EXPECT_EQ(ObjectLocations::GetLocation("Mount_Horse", "TailPosition"), nullptr);
    EXPECT_EQ(ObjectLocations::GetLocation("Unknown_Model", "RidePosition"), nullptr);

    const auto* horse = ObjectLocations::GetObjectLocation("Mount_Horse");
    ASSERT_NE(horse, nullptr);
    ASSERT_EQ(horse->Fxs.size(), 1u);
    EXPECT_FLOAT_EQ(horse->Fxs[0].Scale, 0.5f);
    EXPECT_TRUE(horse->Fxs[0].Additive);
    // Empty offsets are zero.
    EXPECT_EQ(horse->Fxs[0].Position, Stage::Vector3());
    EXPECT_EQ(horse->Fxs[0].Rotation, Stage::Vector3());

    // A copy in name order; changing it leaves the table alone.
    std::vector<ObjectLocations::ObjectLocation::Location> all = ObjectLocations::GetAllLocations("Mount_Horse");
    ASSERT_EQ(all.size(), 2u);
    // "HeadPosition" sorts before "RidePosition", so it comes first.
    EXPECT_EQ(all[0].Name, "HeadPosition");
    all.clear();
    EXPECT_EQ(ObjectLocations::GetAllLocations("Mount_Horse").size(), 2u);
    EXPECT_TRUE(ObjectLocations::GetAllLocations("Unknown_Model").empty());
}

TEST_F(ModelTableTest, LaterDuplicatesWinAndASecondReadReplacesTheTables)
{
    // The same name appears twice, with 50 and then 70. The second entry overwrites the first, so
    // the answer is 70.
    ObjectRenderer::ReadData(ConfigWith(
        {{"ModelParameters", "<M>" + Model("Default", "100") + Model("Wolf", "50") + Model("Wolf", "70") + "</M>"}}));
    EXPECT_EQ(ObjectRenderer::GetModelScalePercent("Wolf"), 70);

    ObjectLocations::ReadData(ConfigWith({{"Locations", R"(<L>
        <Object Name="Horse"><Location Name="Ride" BoneName="A" Position="1,1,1" Rotation="0,0,0"/>
                             <Location Name="Ride" BoneName="B" Position="2,2,2" Rotation="0,0,0"/></Object>
        <Object Name="Sword"/><Object Name="Sword"><Fx BoneName="" FxName="Glow" Scale="1" Additive="TRUE"
                                                       Position="" Rotation=""/></Object></L>)"}}));
    EXPECT_EQ(ObjectLocations::GetLocation("Horse", "Ride")->BoneName, "B");
    // The first "Sword" has no effect and the second has one, so a count of 1 shows that the later
    // element was used.
    ASSERT_EQ(ObjectLocations::GetObjectLocation("Sword")->Fxs.size(), 1u);
    // The document says "TRUE" in capitals, so the flag is read without regard to case. Other
    // words, such as "yes", are refused in the malformed cases below.
    EXPECT_TRUE(ObjectLocations::GetObjectLocation("Sword")->Fxs[0].Additive);

    ObjectRenderer::ReadData(ConfigWith({{"ModelParameters", "<M>" + Model("Default", "80") + "</M>"}}));
    ObjectLocations::ReadData(ConfigWith({{"Locations", R"(<L><Object Name="Sword"/></L>)"}}));
    // GetModelParameter shows that the entry is really gone, because it answers null. The scale
    // getter would hide that: it falls back to the new "Default" and gives 80.
    EXPECT_EQ(ObjectRenderer::GetModelParameter("Wolf"), nullptr);
    EXPECT_EQ(ObjectRenderer::GetModelScalePercent("Wolf"), 80);
    EXPECT_EQ(ObjectLocations::GetObjectLocation("Horse"), nullptr);
}

// A malformed element stops the read with an error; what came before it stays.
TEST_F(ModelTableTest, MalformedElementsStopTheReadKeepingEarlierEntries)
{
    struct Case
    {
        const char* Name;
        std::string Models;
    };
    // Each element has one kind of defect: a scale that is not a whole number, an offset with one
    // number instead of two, and attributes left out altogether.
    const Case cases[] = {
        {"fraction in ScaleP", Model("Bad", "100.5")},
        {"single number offset", Model("Bad", "100", "10")},
        {"missing attribute", "<Model Name=\"Bad\" ScaleP=\"100\"/>"},
    };
    for (const Case& each : cases)
    {
        // The bad element stands between two good ones. "Default" must be there afterwards and
        // "After" must not, which shows that the read stopped at the defect and did not skip over
        // it.
        const std::string document = "<M>" + Model("Default", "100") + each.Models + Model("After", "10") + "</M>";
        EXPECT_THROW(ObjectRenderer::ReadData(ConfigWith({{"ModelParameters", document}})), TemplateException)
            << each.Name;
        EXPECT_NE(ObjectRenderer::GetModelParameter("Default"), nullptr) << each.Name;
        EXPECT_EQ(ObjectRenderer::GetModelParameter("After"), nullptr) << each.Name;
    }

    // The first lacks Position, the second has a word for Scale, the third a flag that is neither
    // true nor false. An empty Position is accepted as zero elsewhere, but a missing one is an
    // error.
    const char* badFxs[] = {
        R"(<Fx BoneName="" FxName="Glow" Scale="1" Additive="true" Rotation=""/>)",
        R"(<Fx BoneName="" FxName="Glow" Scale="big" Additive="true" Position="" Rotation=""/>)",
        R"(<Fx BoneName="" FxName="Glow" Scale="1" Additive="yes" Position="" Rotation=""/>)",
    };
    for (const char* fx : badFxs)
    {
        const std::string document = std::string("<L><Object Name=\"First\"/><Object Name=\"Bad\">") + fx +
                                     "</Object><Object Name=\"After\"/></L>";
        EXPECT_THROW(ObjectLocations::ReadData(ConfigWith({{"Locations", document}})), TemplateException) << fx;
        EXPECT_NE(ObjectLocations::GetObjectLocation("First"), nullptr) << fx;
        EXPECT_EQ(ObjectLocations::GetObjectLocation("After"), nullptr) << fx;
    }
}

// Without a document, or without "Default", the look-ups answer the built-in defaults after one
// logged error instead of failing every caller.
TEST_F(ModelTableTest, MissingDocumentsOrDefaultGiveBuiltInDefaults)
{
    // With no documents at all the read must return normally and not throw, unlike a read that
    // meets a malformed element.
    ObjectRenderer::ReadData(ConfigWith({}));
    ObjectLocations::ReadData(ConfigWith({}));
    EXPECT_EQ(Errors("ModelParameters is missing"), 1u) << ConsoleText();
    EXPECT_EQ(Errors("Locations is missing"), 1u) << ConsoleText();
    EXPECT_EQ(ObjectRenderer::GetModelScalePercent("Wolf"), 100);
    // The built-in offset is zero, unlike the (0, 210) of the sample's "Default" entry, so the two
    // kinds of fallback can be told apart.
    EXPECT_EQ(ObjectRenderer::GetModelUIHeaderOffset("Wolf"), Stage::Vector2());
    EXPECT_EQ(ObjectRenderer::GetModelPreviewCameraPosition("Wolf"), Stage::Vector3());
    EXPECT_EQ(ObjectLocations::GetLocation("Horse", "Ride"), nullptr);

    ObjectRenderer::ReadData(ConfigWith({{"ModelParameters", "<M>" + Model("Wolf", "50") + "</M>"}}));
    EXPECT_EQ(Errors("has no \"Default\" model"), 1u) << ConsoleText();
    // A missing "Default" does not spoil the entries that were read: "Wolf" keeps its own 50, and
    // only "Horse", which is not in the table, gets the built-in 100.
    EXPECT_EQ(ObjectRenderer::GetModelScalePercent("Wolf"), 50);
    EXPECT_EQ(ObjectRenderer::GetModelScalePercent("Horse"), 100);
    EXPECT_FLOAT_EQ(ObjectRenderer::WorldScale(), 1.0f);
}

} // namespace
