/*
 * Runs the configuration load as a fixed list of named steps, one per RunNextStep call, so the
 * caller can do other work between them. The constructor fills in the readers of the Config bundle
 * and leaves the other steps empty for Inject, which should therefore come before the run reaches
 * them. The first step that throws stops the load, and m_Report keeps its name, document and
 * message.
 */
#include "data/config/ConfigurationLoad.h"

#include "data/appearance/GameData.h"
#include "data/items/ItemManager.h"
#include "data/progression/AbilityManager.h"
#include "data/progression/BookManager.h"
#include "data/progression/FactionManager.h"
#include "data/skills/SkillManager.h"
#include "data/sound/SoundManager.h"
#include "data/tasks/TaskManager.h"
#include "data/templates/NameColorManager.h"
#include "data/templates/TemplateReader.h"
#include "data/titles/AnimatedTitleManager.h"
#include "data/titles/PetManager.h"
#include "data/titles/ReputeManager.h"
#include "foundation/attributes/PropertyDefine.h"
#include "foundation/runtime/BKDebug.h"

#include <pugixml.hpp>

#include <exception>
#include <stdexcept>

namespace Brannock::Engine::Utilities
{
namespace
{

// A reader of the Config bundle.
template <void (*Read)(const AssetBundlePtr&)> ConfigLoadStep::Work OverConfig()
{
    // The reader is a template argument, so the lambda captures nothing.
    return [](const ConfigLoadBundles& bundles) { Read(bundles.Config); };
}

void ReadMagicAttributes(const AssetBundlePtr& config)
{
    // PropertyDefine::Parse takes a root node instead of a bundle, hence this wrapper. The local
    // document must outlive the call, because pugixml nodes only point into it.
    const XmlDocumentPtr document = TemplateReader::ReadDocument(config, std::string(PropertyDefine::DocumentName));
    PropertyDefine::Parse(document->document_element());
}

} // namespace

ConfigurationLoad::ConfigurationLoad()
{
    using namespace Managers;
    // Steps run in the order written here; the number beside each name does not sort them, as
    // SkyBox with -1 comes last. A step with empty braces does nothing unless work is injected,
    // yet still counts as done and reports progress.
    m_Steps = {
        {std::string(ObjectLocations), 10, {}},
        {std::string(RoleRenderer), 15, {}},
        {std::string(RoleActionSets), 20, {}},
        {std::string(MonsterRenderer), 22, {}},
        {std::string(ObjectRenderer), 23, {}},
        {std::string(DefaultChar), 24, OverConfig<&Game::Logic::GameData::LoadDefaultChar>()},
        {std::string(MapRenderer), 25, {}},
        {std::string(GrowPointRenderer), 26, {}},
        {"SkillManager.ReadData", 28, OverConfig<&SkillManager::ReadData>()},
        {"BookManager.ReadData", 29, OverConfig<&BookManager::ReadData>()},
        {"FactionManager.ReadData", 30, OverConfig<&FactionManager::ReadData>()},
        {"ItemManager.ReadData", 35, OverConfig<&ItemManager::ReadData>()},
        {"PropertyDefine.Parse", 36, OverConfig<&ReadMagicAttributes>()},
        {"TaskManager.ReadData", 40, OverConfig<&TaskManager::ReadData>()},
        {std::string(PathFinder), 41, {}},
        {std::string(FXRenderer), 42, {}},
        {"SoundManager.ReadData", 43, OverConfig<&SoundManager::ReadData>()},
        {"AbilityManager.ReadData", 44, OverConfig<&AbilityManager::ReadData>()},
        {"NameColorManager.ReadData", 45, OverConfig<&NameColorManager::ReadData>()},
        {"PetManager.ReadData", 46, OverConfig<&PetManager::ReadData>()},
        {"ReputeManager.ReadData", 47, OverConfig<&ReputeManager::ReadData>()},
        {"AnimatedTitleManager.ReadData", 48, OverConfig<&AnimatedTitleManager::ReadData>()},
        {std::string(CacheMapObjects), 60, {}},
        {std::string(CacheFx), 65, {}},
        {std::string(CacheSkillFx), 70, {}},
        {std::string(CacheObjectFx), 75, {}},
        {std::string(CacheMonsterFx), 78, {}},
        {std::string(CacheWeaponVisualGemFx), 79, {}},
        {std::string(CacheFashionGemFx), 80, {}},
        {std::string(ScriptLoadData), 85, {}},
        {std::string(CacheSound), 90, {}},
        {std::string(LoadIcons), 99, {}},
        {std::string(SkyBox), -1, {}},
    };
}

void ConfigurationLoad::Inject(std::string_view stepName, ConfigLoadStep::Work work)
{
    for (ConfigLoadStep& step : m_Steps)
    {
        if (step.Name == stepName)
        {
            // Replaces whatever the step had, including a built-in reader.
            step.Run = std::move(work);
            return;
        }
    }
    // A misspelt name fails here at once; otherwise the step would stay empty and be passed over
    // silently.
    throw std::invalid_argument("The configuration load has no step '" + std::string(stepName) + "'");
}

bool ConfigurationLoad::RunNextStep(const ConfigLoadBundles& bundles, const Progress& progress)
{
    if (Finished())
    {
        return false;
    }
    const ConfigLoadStep& step = m_Steps[m_Next];
    // Cleared before each step, so a failure before any document is read is not blamed on the
    // previous step's document.
    TemplateReader::SetLastDocumentName({});
    try
    {
        if (step.Run)
        {
            step.Run(bundles);
        }
    }
    catch (const std::exception& failure)
    {
        m_Report.Succeeded = false;
        m_Report.FailedStep = step.Name;
        m_Report.Document = TemplateReader::LastDocumentName();
        m_Report.Message = failure.what();
        BKDebug::LogError("Configuration load stopped at step {0} ({1}), document '{2}': {3}", m_Next + 2, step.Name,
                          m_Report.Document, m_Report.Message);
        // m_Next has not moved, so another call would begin with the same step.
        return false;
    }
    // Advanced before the callback, so Finished and the report already include this step when
    // progress runs.
    ++m_Next;
    m_Report.StepsDone = m_Next;
    if (progress)
    {
        // Outside the try block: an exception from the callback reaches the caller and is not
        // recorded as a failed step.
        progress(step);
    }
    // False means finished here but failed above; m_Report.Succeeded tells the two apart.
    return !Finished();
}

ConfigLoadReport ConfigurationLoad::Run(const ConfigLoadBundles& bundles, const Progress& progress)
{
    // Continues from m_Next, so steps already run singly are not repeated.
    while (RunNextStep(bundles, progress))
    {
    }
    return m_Report;
}

} // namespace Brannock::Engine::Utilities
