// The whole configuration load (every reader of the data layer and the renderers' template tables) over a
// Config generated from the sample's shapes with thousands of items, equipment, skills, tasks and
// creatures, against a bare pugixml parse of the same documents. Prints how long the load takes relative
// to the bare parse. On a busy machine run with --benchmark_repetitions=12
// --benchmark_enable_random_interleaving=true: the ratio uses the best repetition of each.

#include "data/appearance/RoleTemplates.h"
#include "data/config/ConfigurationLoad.h"
#include "data/creatures/CreatureTemplates.h"
#include "data/gems/GemFxTemplates.h"
#include "foundation/runtime/BKDebug.h"
#include "foundation/runtime/ClientState.h"
#include "stage/bundle/Bundle.h"
#include "stage/bundle/BundleWriter.h"
#include "stage/core/World.h"
#include "tools/configgen/ConfigGenerator.h"

#include <benchmark/benchmark.h>
#include <pugixml.hpp>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

namespace
{

using namespace Brannock::Engine;
using Server::Tools::ConfigGenerator;
using Server::Tools::GeneratedDocument;

constexpr int RecordsPerDocument = 5000;

struct Content
{
    std::vector<GeneratedDocument> Config;
    std::vector<GeneratedDocument> Actions;
    Utilities::AssetBundlePtr ConfigBundle;
    Utilities::AssetBundlePtr ActionBundle;
    std::size_t Bytes = 0;
};

Utilities::AssetBundlePtr Pack(const char* name, const std::vector<GeneratedDocument>& documents)
{
    Stage::BundleWriter writer(name);
    for (const GeneratedDocument& document : documents)
    {
        writer.AddText(document.Path, document.Text);
    }
    return Stage::Bundle::LoadFromMemory(writer.Build());
}

std::vector<GeneratedDocument> ReadFolder(const std::filesystem::path& folder)
{
    std::vector<GeneratedDocument> documents;
    for (const auto& entry : std::filesystem::directory_iterator(folder))
    {
        std::ifstream in(entry.path(), std::ios::binary);
        documents.push_back({entry.path().filename().string(),
                             std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>())});
    }
    return documents;
}

const Content& TheContent()
{
    static const Content content = []
    {
        Content made;
        made.Config = ConfigGenerator::Generate(CLIENT_SAMPLE_CONFIG_DIR, RecordsPerDocument);
        made.Actions = ReadFolder(CLIENT_SAMPLE_ACTION_CONFIG_DIR);
        made.ConfigBundle = Pack("Config", made.Config);
        made.ActionBundle = Pack("ActionConfig", made.Actions);
        for (const auto* list : {&made.Config, &made.Actions})
        {
            for (const GeneratedDocument& document : *list)
            {
                made.Bytes += document.Text.size();
            }
        }
        return made;
    }();
    return content;
}

struct RendererTables
{
    Templates::RoleTemplates Role;
    Templates::CreatureTemplates Creatures;
    Templates::GrowPointTemplates GrowPoints;
    Templates::GemFxTables Gems;
};

void ConfigLoad(benchmark::State& state)
{
    const Content& content = TheContent();
    for (auto _ : state)
    {
        state.PauseTiming();
        Utilities::ClientState::ResetAll();
        Utilities::BKDebug::SetEnable(false);
        auto tables = std::make_unique<RendererTables>();
        Utilities::ConfigurationLoad load;
        using Bundles = Utilities::ConfigLoadBundles;
        using Load = Utilities::ConfigurationLoad;
        RendererTables& t = *tables;
        load.Inject(Load::RoleRenderer, [&t](const Bundles& b) { t.Role.ReadData(b.Config); });
        load.Inject(Load::RoleActionSets, [&t](const Bundles& b) { t.Role.ReadActionSets(b.ActionConfig); });
        load.Inject(Load::MonsterRenderer, [&t](const Bundles& b) { t.Creatures.ReadData(b.Config); });
        load.Inject(Load::GrowPointRenderer, [&t](const Bundles& b) { t.GrowPoints.ReadData(b.Config); });
        load.Inject(Load::FXRenderer, [&t](const Bundles& b) { t.Gems.ReadData(b.Config); });
        state.ResumeTiming();

        const Utilities::ConfigLoadReport report = load.Run({content.ConfigBundle, content.ActionBundle});
        if (!report.Succeeded)
        {
            state.SkipWithError((report.FailedStep + ": " + report.Message).c_str());
            break;
        }
        benchmark::DoNotOptimize(tables.get());

        state.PauseTiming();
        tables.reset();
        state.ResumeTiming();
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * content.Bytes));
}

void BareParse(benchmark::State& state)
{
    const Content& content = TheContent();
    for (auto _ : state)
    {
        for (const auto* list : {&content.Config, &content.Actions})
        {
            for (const GeneratedDocument& document : *list)
            {
                pugi::xml_document parsed;
                benchmark::DoNotOptimize(parsed.load_buffer(document.Text.data(), document.Text.size()));
                benchmark::DoNotOptimize(parsed.document_element());
            }
        }
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * content.Bytes));
}

BENCHMARK(ConfigLoad)->Unit(benchmark::kMillisecond);
BENCHMARK(BareParse)->Unit(benchmark::kMillisecond);

// Keeps the best time per iteration of each benchmark to print the ratio at the end.
class RatioReporter : public benchmark::ConsoleReporter
{
public:
    void ReportRuns(const std::vector<Run>& runs) override
    {
        for (const Run& run : runs)
        {
            if (run.run_type == Run::RT_Iteration && run.iterations > 0 && !run.error_occurred)
            {
                const std::string name = run.run_name.function_name;
                const double time = run.GetAdjustedCPUTime();
                const auto found = m_Times.find(name);
                if (found == m_Times.end() || time < found->second)
                {
                    m_Times[name] = time;
                }
            }
        }
        ConsoleReporter::ReportRuns(runs);
    }

    void PrintRatio() const
    {
        const auto load = m_Times.find("ConfigLoad");
        const auto parse = m_Times.find("BareParse");
        if (load != m_Times.end() && parse != m_Times.end() && parse->second > 0)
        {
            std::printf("Configuration load takes %.2f times the bare parse of its documents (goal: 1.5)\n",
                        load->second / parse->second);
        }
    }

private:
    std::map<std::string, double> m_Times;
};

} // namespace

int main(int argc, char** argv)
{
    benchmark::Initialize(&argc, argv);
    Stage::WorldOptions options;
    options.EchoConsole = false;
    Stage::World world(options);
    const Content& content = TheContent();
    std::printf("Generated Config: %zu documents, %zu bytes, %d records per large document\n",
                content.Config.size() + content.Actions.size(), content.Bytes, RecordsPerDocument);
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    reporter.PrintRatio();
    benchmark::Shutdown();
    return 0;
}
