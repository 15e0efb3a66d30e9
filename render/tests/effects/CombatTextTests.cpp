/*
 * Sends combat texts up from a target and follows their labels from the pool into flight and back.
 * A text takes a parked label of its style or a new copy of the style's model, flies for one
 * second of stepped time and is then parked inactive. The tests watch this through the count of
 * flying texts, the count of each pool and the label's position. Pool models must be set before
 * the component wakes, which the fixture does by adding it to an inactive holder.
 */
#include "render/MapTextRenderer.h"
#include "render/tests/support/RenderFixture.h"
#include "stage/render/TextLabel3D.h"
#include "stage/scene/Scene.h"
#include "stage/scene/SceneObject.h"
#include "stage/scene/Transform.h"

#include <gtest/gtest.h>

#include <functional>

namespace
{

using Brannock::Game::Renderers::MapTextRenderer;

class CombatTextTest : public RenderTests::RenderFixture
{
protected:
    void SetUp() override
    {
        RenderFixture::SetUp();
        std::vector<MapTextRenderer::TextPool> pools;
        // Only these three styles get a pool; the last test relies on Miss and ManaHeal having
        // none.
        for (const char* style : {"DamageDealt", "HPHeal", "SkillName"})
        {
            // The model's name differs from the bare style name, so Label finds the flying copy
            // and not the model.
            Stage::SceneObject& model = Stage::Scene::CreateObject(std::string(style) + " Label");
            model.AddComponent<Stage::TextLabel3D>();
            model.SetActive(false);
            pools.push_back({style, Stage::Ref<Stage::SceneObject>::From(model)});
        }
        // The start scene sets the styles before the component wakes.
        Stage::SceneObject& holder = Stage::Scene::CreateObject("MapTextRenderer");
        holder.SetActive(false);
        m_Texts = &holder.AddComponent<MapTextRenderer>();
        m_Texts->SetPoolModels(std::move(pools));
        holder.SetActive(true);
        m_Target = &Stage::Scene::CreateObject("Wolf");
        m_Target->GetTransform().SetPosition({100, 0, 200});
    }

    // The one label of the style in flight or parked, found by its object's name.
    static Stage::TextLabel3D* Label(const char* style)
    {
        // The search has to return inactive objects as well, because the tests read labels after
        // they are parked.
        Stage::SceneObject* object = Stage::Scene::FindRootObject(style);
        return object != nullptr ? object->GetComponent<Stage::TextLabel3D>() : nullptr;
    }

    MapTextRenderer* m_Texts = nullptr;
    Stage::SceneObject* m_Target = nullptr;
};

// Quarter-second frames, so the flight's end falls on a frame.
TEST_F(CombatTextTest, TextsFlyForOneSecondAndGoBackToTheirPools)
{
    struct Case
    {
        const char* Style;
        std::function<void(MapTextRenderer&, const std::string&, const Stage::SceneObject&)> Make;
        // Where the label stands right after the call, before a frame has run.
        Stage::Vector3 Start;
        // Where the label stands after exactly one second.
        Stage::Vector3 End;
    };
    // The target is at {100, 0, 200}. Damage starts 45 above it and moves by {50, 50, 50}, healing
    // starts at the same point and moves by {-50, 50, -50}, and a skill name starts 130 above and
    // rises straight by 100.
    const Case cases[] = {
        {"DamageDealt",
         [](MapTextRenderer& r, const std::string& t, const Stage::SceneObject& o) { r.MakeDamageDealtText(t, o); },
         {100, 45, 200},
         {150, 95, 250}},
        {"HPHeal",
         [](MapTextRenderer& r, const std::string& t, const Stage::SceneObject& o) { r.MakeHPHealText(t, o); },
         {100, 45, 200},
         {50, 95, 150}},
        {"SkillName",
         [](MapTextRenderer& r, const std::string& t, const Stage::SceneObject& o) { r.MakeSkillNameText(t, o); },
         {100, 130, 200},
         {100, 230, 200}},
    };
    for (const Case& each : cases)
    {
        each.Make(*m_Texts, "-1.250", *m_Target);
        // The text stays where it started even when the object moves on.
        m_Target->GetTransform().SetPosition({900, 0, 900});
        Stage::TextLabel3D* label = Label(each.Style);
        ASSERT_NE(label, nullptr) << each.Style;
        EXPECT_EQ(label->Text(), "-1.250");
        EXPECT_EQ(label->GetTransform().Position(), each.Start) << each.Style;
        // Four quarters add up to exactly 1 s: the label has reached its end but still counts as
        // flying, and the next frame parks it.
        StepFrames(4, 0.25);
        EXPECT_TRUE(Stage::Vector3::Approximately(label->GetTransform().Position(), each.End)) << each.Style;
        EXPECT_EQ(m_Texts->FlyingCount(), 1u);
        Step(0.25);
        EXPECT_EQ(m_Texts->FlyingCount(), 0u);
        EXPECT_FALSE(label->GetSceneObject().ActiveSelf()) << each.Style;
        EXPECT_EQ(m_Texts->Pool(each.Style)->Count(), 1u) << each.Style;
        // Puts the target back so that the next case starts from the same point.
        m_Target->GetTransform().SetPosition({100, 0, 200});
    }
}

TEST_F(CombatTextTest, PoolsAreReusedAndAMapChangeRecallsEveryText)
{
    m_Texts->MakeDamageDealtText("10", *m_Target);
    m_Texts->MakeDamageDealtText("20", *m_Target);
    EXPECT_EQ(m_Texts->FlyingCount(), 2u);
    // 1.5 s is well past the flight, so both labels are parked. Two texts in the air at once
    // needed two labels.
    StepFrames(6, 0.25);
    EXPECT_EQ(m_Texts->Pool("DamageDealt")->Count(), 2u);

    // The parked labels come back instead of new copies.
    m_Texts->MakeDamageDealtText("30", *m_Target);
    m_Texts->MakeHPHealText("+5", *m_Target);
    // One of the two parked labels was taken for the new text, which leaves one.
    EXPECT_EQ(m_Texts->Pool("DamageDealt")->Count(), 1u);
    Step(0.25);
    // Called a quarter of a second into the flight, so the texts are recalled midway and not at
    // their end.
    m_Texts->CollectGarbages();
    EXPECT_EQ(m_Texts->FlyingCount(), 0u);
    EXPECT_EQ(m_Texts->Pool("DamageDealt")->Count(), 2u);
    // The healing pool was empty before, so its label was a new copy; it is parked now like the
    // others.
    EXPECT_EQ(m_Texts->Pool("HPHeal")->Count(), 1u);
    const Stage::Vector3 parked = Label("HPHeal")->GetTransform().Position();
    // A full second would have moved the label on if its flight were still running.
    StepFrames(4, 0.25);
    EXPECT_EQ(Label("HPHeal")->GetTransform().Position(), parked);

    // A frame longer than the flight ends it without placing the label past its end.
    m_Texts->MakeSkillNameText("Kiếm Khí", *m_Target);
    Step(1.5);
    EXPECT_EQ(m_Texts->FlyingCount(), 0u);
    // The parked label is at the origin, neither at its start {100, 130, 200} nor at its end {100,
    // 230, 200}.
    EXPECT_EQ(Label("SkillName")->GetTransform().Position(), Stage::Vector3());
}

TEST_F(CombatTextTest, AStyleWithoutAPoolIsLoggedAndSkipped)
{
    // The call must return without a label and without counting a text as flying; the log is the
    // only trace it leaves.
    m_Texts->MakeMissText("Hụt", *m_Target);
    m_Texts->MakeMPHealText("+3", *m_Target);
    EXPECT_EQ(Errors("Combat text style Miss has no pool."), 1u);
    EXPECT_EQ(Errors("Combat text style ManaHeal has no pool."), 1u);
    EXPECT_EQ(m_Texts->FlyingCount(), 0u);
}

} // namespace
