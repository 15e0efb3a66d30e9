#pragma once

#include "foundation/bundles/AssetBundleUtils.h"

#include <cstddef>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace Brannock::Engine::Utilities
{

// The bundles the configuration load reads: the Config bundle and the action-config bundle.
struct ConfigLoadBundles
{
    AssetBundlePtr Config;
    AssetBundlePtr ActionConfig;
};

// One step of the configuration load: its name (the reader it runs), the percentage the loading screen
// shows after it (-1: none) and its work. A step without work is a slot a later layer fills.
struct ConfigLoadStep
{
    using Work = std::function<void(const ConfigLoadBundles&)>;

    std::string Name;
    int Percent = -1;
    Work Run;
};

// What a run of the load came to: every step done, or the first failing step with the document it was
// reading and the failure's text.
struct ConfigLoadReport
{
    bool Succeeded = true;
    std::size_t StepsDone = 0;
    std::string FailedStep;
    std::string Document;
    std::string Message;
};

// The ordered configuration load of the start-up flow, steps 2 to 34 of its 34 (step 1 opens the screen
// and the bundles). The data layer's readers are bound here; the steps whose tables live in later
// layers (the renderers' templates and action sets, object locations, path finder, the kept effect and
// sound bundles, the scripts' LoadData, the icons, the sky box) are slots filled with Inject.
//
// Each step runs once, in order. A failing step ends the load: it is logged and reported with the step
// and the document named, no later step runs, and what the earlier steps stored stays.
class ConfigurationLoad
{
public:
    // Step names of the slots and readers, as the start-up flow lists them.
    static constexpr std::string_view ObjectLocations = "ObjectLocations.ReadData";
    static constexpr std::string_view RoleRenderer = "RoleRenderer.ReadData";
    static constexpr std::string_view RoleActionSets = "RoleRenderer.ReadActionSets";
    static constexpr std::string_view MonsterRenderer = "MonsterRenderer.ReadData";
    static constexpr std::string_view ObjectRenderer = "ObjectRenderer.ReadData";
    static constexpr std::string_view DefaultChar = "GameData.LoadDefaultChar";
    static constexpr std::string_view MapRenderer = "MapRenderer.ReadData";
    static constexpr std::string_view GrowPointRenderer = "GrowPointRenderer.ReadData";
    static constexpr std::string_view PathFinder = "PathFinder.ReadData";
    static constexpr std::string_view FXRenderer = "FXRenderer.ReadData";
    static constexpr std::string_view CacheMapObjects = "MapObjects";
    static constexpr std::string_view CacheFx = "Fx";
    static constexpr std::string_view CacheSkillFx = "SkillFx";
    static constexpr std::string_view CacheObjectFx = "ObjectFx";
    static constexpr std::string_view CacheMonsterFx = "MonsterFx";
    static constexpr std::string_view CacheWeaponVisualGemFx = "WeaponVisualGemFx";
    static constexpr std::string_view CacheFashionGemFx = "FashionGemFx";
    static constexpr std::string_view ScriptLoadData = "LoadData";
    static constexpr std::string_view CacheSound = "Sound";
    static constexpr std::string_view LoadIcons = "LoadIcons";
    static constexpr std::string_view SkyBox = "SkyBox";

    using Progress = std::function<void(const ConfigLoadStep&)>;

    ConfigurationLoad();

    // Gives the slot of that name its work (replacing any earlier work). Throws std::invalid_argument for a
    // name that is no step.
    void Inject(std::string_view stepName, ConfigLoadStep::Work work);

    [[nodiscard]] const std::vector<ConfigLoadStep>& Steps() const { return m_Steps; }

    // Runs the next step (one per frame) and reports it to `progress` when it succeeds. False once the
    // load has finished or failed.
    bool RunNextStep(const ConfigLoadBundles& bundles, const Progress& progress = {});
    [[nodiscard]] bool Finished() const { return m_Next >= m_Steps.size() || !m_Report.Succeeded; }
    [[nodiscard]] const ConfigLoadReport& Report() const { return m_Report; }

    // Every remaining step in one call.
    ConfigLoadReport Run(const ConfigLoadBundles& bundles, const Progress& progress = {});

private:
    std::vector<ConfigLoadStep> m_Steps;
    std::size_t m_Next = 0;
    ConfigLoadReport m_Report;
};

} // namespace Brannock::Engine::Utilities
