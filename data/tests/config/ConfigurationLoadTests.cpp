/*
 * Runs the start-up load of all configuration tables over the sample bundles and checks its
 * report. ConfigurationLoad holds a fixed list of named steps; readers outside the data layer are
 * injected into their slots before the run, and each step gets the same pair of bundles. Run goes
 * through the steps in order, reports progress after each one and stops at the first failure,
 * keeping what was read before. The registries it fills are static, so the tests check them after
 * the run through the managers' look-ups.
 */
#include "data/appearance/GameData.h"
#include "data/appearance/RoleTemplates.h"
#include "data/config/ConfigurationLoad.h"
#include "data/creatures/CreatureTemplates.h"
#include "data/gems/GemFxTemplates.h"
#include "data/items/ItemManager.h"
#include "data/progression/AbilityManager.h"
#include "data/progression/FactionManager.h"
#include "data/skills/SkillManager.h"
#include "data/tasks/TaskManager.h"
#include "data/templates/NameColorManager.h"
#include "data/templates/NameColorTypes.h"
#include "data/tests/SampleConfig.h"
#include "data/titles/AnimatedTitleManager.h"
#include "foundation/attributes/PropertyDefine.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

namespace
{

using namespace Brannock::Engine::Managers;
using namespace Brannock::Engine::Templates;
using Brannock::Engine::Utilities::ConfigLoadBundles;
using Brannock::Engine::Utilities::ConfigLoadStep;
using Brannock::Engine::Utilities::ConfigurationLoad;

// The renderers' tables, held here as the renderers will hold them.
struct RendererTables
{
    RoleTemplates Role;
    CreatureTemplates Creatures;
    GrowPointTemplates GrowPoints;
    GemFxTables Gems;

    // The injected functions keep a pointer to this struct, so it has to stay alive and in place
    // until the load has run. Role is filled by two steps from two bundles: its data from Config,
    // its action sets from ActionConfig.
    void InjectInto(ConfigurationLoad& load)
    {
        load.Inject(ConfigurationLoad::RoleRenderer, [this](const ConfigLoadBundles& b) { Role.ReadData(b.Config); });
        load.Inject(ConfigurationLoad::RoleActionSets,
                    [this](const ConfigLoadBundles& b) { Role.ReadActionSets(b.ActionConfig); });
        load.Inject(ConfigurationLoad::MonsterRenderer,
                    [this](const ConfigLoadBundles& b) { Creatures.ReadData(b.Config); });
        load.Inject(ConfigurationLoad::GrowPointRenderer,
                    [this](const ConfigLoadBundles& b) { GrowPoints.ReadData(b.Config); });
        load.Inject(ConfigurationLoad::FXRenderer, [this](const ConfigLoadBundles& b) { Gems.ReadData(b.Config); });
    }
};

class ConfigurationLoadTest : public DataTests::SampleConfigTest
{
protected:
    // Holds its own copy of a step's name and percentage, so that the list can be checked after
    // the run is over.
    struct Reported
    {
        std::string Name;
        int Percent;
    };

    ConfigurationLoad::Progress Recorder()
    {
        return [this](const ConfigLoadStep& step) { m_Reported.push_back({step.Name, step.Percent}); };
    }

    std::vector<Reported> m_Reported;
};

TEST_F(ConfigurationLoadTest, RunsEveryStepOfTheSampleInOrder)
{
    ConfigurationLoad load;
    RendererTables tables;
    tables.InjectInto(load);
    std::vector<std::string> laterLayer;
    // These two slots have no reader in this test, so they only note that they were called and in
    // which order.
    load.Inject(ConfigurationLoad::ScriptLoadData, [&](const ConfigLoadBundles&) { laterLayer.push_back("LoadData"); });
    load.Inject(ConfigurationLoad::SkyBox, [&](const ConfigLoadBundles&) { laterLayer.push_back("SkyBox"); });

    const auto report = load.Run({Config(), ActionConfig()}, Recorder());
    ASSERT_TRUE(report.Succeeded) << report.FailedStep << ": " << report.Message;
    EXPECT_EQ(report.StepsDone, load.Steps().size());
    EXPECT_EQ(laterLayer, (std::vector<std::string>{"LoadData", "SkyBox"}));

    // Every step reported once, in order, with percentages that only grow.
    ASSERT_EQ(m_Reported.size(), load.Steps().size());
    EXPECT_EQ(m_Reported.front().Name, "ObjectLocations.ReadData");
    EXPECT_EQ(m_Reported[5].Name, "GameData.LoadDefaultChar");
    EXPECT_EQ(m_Reported[13].Name, "TaskManager.ReadData");
    EXPECT_EQ(m_Reported[21].Name, "AnimatedTitleManager.ReadData");
    EXPECT_EQ(m_Reported.back().Name, "SkyBox");
    // The loop leaves out the last entry, because the final step reports -1 instead of a
    // percentage and would break the comparison.
    for (std::size_t i = 1; i + 1 < m_Reported.size(); ++i)
    {
        EXPECT_LT(m_Reported[i - 1].Percent, m_Reported[i].Percent) << m_Reported[i].Name;
    }
    EXPECT_EQ(m_Reported.back().Percent, -1);

    // Every reader of the data layer and the renderers' tables filled.
    EXPECT_NE(Brannock::Game::Logic::GameData::DefaultChar(), nullptr);
    EXPECT_NE(SkillManager::GetSkillData(1001), nullptr);
    EXPECT_NE(FactionManager::GetFactionData(1), nullptr);
    EXPECT_NE(ItemManager::GetItemData(201), nullptr);
    EXPECT_NE(
        Brannock::Engine::Utilities::PropertyDefine::Get(Brannock::Engine::Utilities::MagicAttribute::magic_maxhp),
        nullptr);
    EXPECT_NE(TaskManager::GetTaskData(1), nullptr);
    EXPECT_NE(AbilityManager::GetAbilityData(1), nullptr);
    EXPECT_NE(AnimatedTitleManager::GetTitle(1), nullptr);
    EXPECT_EQ(tables.Role.ActionSets.size(), 4u);
    EXPECT_NE(tables.Creatures.GetPet(3001), nullptr);
    EXPECT_NE(tables.GrowPoints.Get(7001), nullptr);
    EXPECT_TRUE(tables.Gems.WeaponVisuals.has_value());

    // The sample holds every colour type the client asks for.
    for (const std::string_view type : NameColorTypes::All)
    {
        EXPECT_NE(NameColorManager::Get(type), nullptr) << type;
    }
    EXPECT_TRUE(Messages(Stage::LogType::Error).empty());
}

TEST_F(ConfigurationLoadTest, ABrokenDocumentStopsTheLoadAtItsStep)
{
    // The second task lacks CopySceneScriptID while the first is complete, so the document fails
    // in the middle, after one good record.
    const auto bundle = ConfigWith({{"Tasks/Tasks.xml", R"(<Tasks>
        <Task ID="1" TaskType="0" TaskRule="0" GroupID="1" FactionID="-1" Name="a" RequireLevel="1" NextTaskID="0" CopySceneScriptID="0"/>
        <Task ID="2" TaskType="0" TaskRule="0" GroupID="1" FactionID="-1" Name="b" RequireLevel="1" NextTaskID="0"/>
    </Tasks>)"}});
    ConfigurationLoad load;
    RendererTables tables;
    tables.InjectInto(load);
    bool laterRan = false;
    // PathFinder comes after the task step, so its function must not be reached.
    load.Inject(ConfigurationLoad::PathFinder, [&](const ConfigLoadBundles&) { laterRan = true; });

    const auto report = load.Run({bundle, ActionConfig()}, Recorder());
    EXPECT_FALSE(report.Succeeded);
    EXPECT_EQ(report.FailedStep, "TaskManager.ReadData");
    EXPECT_EQ(report.Document, "Tasks");
    EXPECT_NE(report.Message.find("CopySceneScriptID"), std::string::npos) << report.Message;
    // The full run above shows the task step at index 13, so the thirteen steps before it, 0 to
    // 12, are the ones that count as done.
    EXPECT_EQ(report.StepsDone, 13u);
    EXPECT_EQ(m_Reported.size(), 13u); // the failing step reports no progress
    // A failure ends the load for good: it counts as finished, and a further RunNextStep returns
    // false instead of trying the failed step again or going on to the next.
    EXPECT_TRUE(load.Finished());
    EXPECT_FALSE(load.RunNextStep({bundle, ActionConfig()}));

    // The earlier registries stay filled, the later ones are never read.
    EXPECT_NE(ItemManager::GetItemData(201), nullptr);
    // Task 1 stays registered although its document failed, since records are stored as they are
    // read and are not taken back.
    EXPECT_NE(TaskManager::GetTaskData(1), nullptr);
    EXPECT_FALSE(laterRan);
    EXPECT_EQ(AbilityManager::GetAbilityData(1), nullptr);
    EXPECT_FALSE(tables.Gems.Colors.has_value());

    const std::vector<std::string> errors = Messages(Stage::LogType::Error);
    // A failure is logged once, and that one message names both the step and the document.
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find("TaskManager.ReadData"), std::string::npos) << errors[0];
    EXPECT_NE(errors[0].find("'Tasks'"), std::string::npos) << errors[0];
}

TEST_F(ConfigurationLoadTest, AMissingDocumentOrBundleIsNamed)
{
    ConfigurationLoad load;
    const auto report = load.Run({ConfigWith({{"Progression/Books.xml", ""}}), nullptr});
    EXPECT_FALSE(report.Succeeded);
    EXPECT_EQ(report.FailedStep, "BookManager.ReadData");
    EXPECT_EQ(report.Document, "Books");

    // With the renderer tables injected, the action-set step really reads ActionConfig. Passing
    // null for that bundle makes the load fail there, and the report gives the step's name.
    ConfigurationLoad withoutActions;
    RendererTables tables;
    tables.InjectInto(withoutActions);
    const auto missing = withoutActions.Run({Config(), nullptr});
    EXPECT_EQ(missing.FailedStep, "RoleRenderer.ReadActionSets");
}

TEST(ConfigurationLoadSteps, OneStepPerCallAndOnlyKnownSlots)
{
    ConfigurationLoad load;
    // The slot name is checked when injecting, so a misspelt name throws at once instead of
    // leaving a step that would not run.
    EXPECT_THROW(load.Inject("NoSuchStep", {}), std::invalid_argument);
    int ran = 0;
    load.Inject(ConfigurationLoad::ObjectLocations, [&](const ConfigLoadBundles&) { ++ran; });
    load.Inject(ConfigurationLoad::RoleRenderer, [&](const ConfigLoadBundles&) { ++ran; });
    // These are the first two steps of the list. Their injected functions ignore the bundles, so
    // empty ones will do, and each call runs exactly one step: the counter goes 0, 1, 2.
    EXPECT_TRUE(load.RunNextStep({}));
    EXPECT_EQ(ran, 1);
    EXPECT_TRUE(load.RunNextStep({}));
    EXPECT_EQ(ran, 2);
    EXPECT_EQ(load.Report().StepsDone, 2u);
}

} // namespace
