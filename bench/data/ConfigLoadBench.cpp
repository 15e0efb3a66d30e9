// The whole configuration load (every reader of the data layer and the renderers' template tables) over a
// Config generated from the sample's shapes with thousands of items, equipment, skills, tasks and
// creatures, against a bare pugixml parse of the same documents. Prints how long the load takes relative
// to the bare parse. On a busy machine run with --benchmark_repetitions=12
// --benchmark_enable_random_interleaving=true: the ratio uses the best repetition of each.

#include "data/appearance/RoleTemplates.h"
#include "data/config/ConfigurationLoad.h"
#include "data/creatures/CreatureTemplates.h"
#include "data/gems/GemFxTemplates.h"
#include "data/templates/TemplateReader.h"
#include "foundation/runtime/BKDebug.h"
#include "foundation/runtime/ClientState.h"
#include "stage/bundle/Bundle.h"
#include "stage/bundle/BundleWriter.h"
#include "stage/core/World.h"
#include "tools/configgen/ConfigGenerator.h"

#include "BestTimeReporter.h"

#include <benchmark/benchmark.h>
#include <pugixml.hpp>

#include <chrono>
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

// Passed to the generator as the size of the large documents and printed by main, so a change here
// scales the load and both of the benchmarks it is compared with.
constexpr int RecordsPerDocument = 5000;

// The same documents in two forms: as text for the bare parse, and packed in bundles for the load.
// The bundles are built from these very lists, so the benchmarks compare work on equal input.
struct Content
{
    std::vector<GeneratedDocument> Config;
    std::vector<GeneratedDocument> Actions;
    Utilities::AssetBundlePtr ConfigBundle;
    Utilities::AssetBundlePtr ActionBundle;
    // Sum of the text sizes in both lists, before packing; the benchmarks multiply it by their
    // iterations to report throughput.
    std::size_t Bytes = 0;
};

Utilities::AssetBundlePtr Pack(const char* name, const std::vector<GeneratedDocument>& documents)
{
    Stage::BundleWriter writer(name);
    for (const GeneratedDocument& document : documents)
    {
        writer.AddText(document.Path, document.Text);
    }
    // The bundle is opened straight from the bytes just built, so no file access enters the
    // timings that use it.
    return Stage::Bundle::LoadFromMemory(writer.Build());
}

std::vector<GeneratedDocument> ReadFolder(const std::filesystem::path& folder)
{
    std::vector<GeneratedDocument> documents;
    for (const auto& entry : std::filesystem::directory_iterator(folder))
    {
        // Binary mode keeps line ends as they are on disk, so the text size that is counted later
        // equals the file size.
        std::ifstream in(entry.path(), std::ios::binary);
        // Only the file name with its extension is kept as the path, and Pack uses that path as
        // the entry's name in the bundle. Subfolders are not descended into, and a missing folder
        // makes the iterator throw.
        documents.push_back({entry.path().filename().string(),
                             std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>())});
    }
    return documents;
}

// Built on the first call and shared from then on by reference. main calls it before any benchmark
// runs, which keeps generating and packing out of the measured time.
const Content& TheContent()
{
    static const Content s_Content = []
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
    return s_Content;
}

// Targets of the injected readers. Prepare's callbacks hold a reference to this object, so it must
// stay alive until Run has returned.
struct RendererTables
{
    Templates::RoleTemplates Role;
    Templates::CreatureTemplates Creatures;
    Templates::GrowPointTemplates GrowPoints;
    Templates::GemFxTables Gems;
};

// A fresh client and a load with the renderers' readers injected.
void Prepare(Utilities::ConfigurationLoad& load, RendererTables& t)
{
    // Done before each load, so that a repeated load does not start from the state the previous
    // one left behind.
    Utilities::ClientState::ResetAll();
    Utilities::BKDebug::SetEnable(false);
    using Bundles = Utilities::ConfigLoadBundles;
    using Load = Utilities::ConfigurationLoad;
    load.Inject(Load::RoleRenderer, [&t](const Bundles& b) { t.Role.ReadData(b.Config); });
    // The one injected reader that takes its data from the action bundle; the other four read the
    // Config bundle.
    load.Inject(Load::RoleActionSets, [&t](const Bundles& b) { t.Role.ReadActionSets(b.ActionConfig); });
    load.Inject(Load::MonsterRenderer, [&t](const Bundles& b) { t.Creatures.ReadData(b.Config); });
    load.Inject(Load::GrowPointRenderer, [&t](const Bundles& b) { t.GrowPoints.ReadData(b.Config); });
    load.Inject(Load::FXRenderer, [&t](const Bundles& b) { t.Gems.ReadData(b.Config); });
}

// Loads step by step, with the least time each step took over a few loads (the first load alone would also
// pay for the memory it is the first to touch).
void PrintStepTimes()
{
    constexpr int Loads = 5;
    const Content& content = TheContent();
    // Keeps the steps in the order they were first reported, since the map would sort them by
    // name.
    std::vector<std::string> names;
    std::map<std::string, double> best;
    for (int round = 0; round < Loads; ++round)
    {
        auto tables = std::make_unique<RendererTables>();
        Utilities::ConfigurationLoad load;
        Prepare(load, *tables);
        // Taken after Prepare, so the reset and the injections are not charged to the first step.
        auto last = std::chrono::steady_clock::now();
        // Each callback charges the time since the previous callback to the step it names: calls
        // at 4 ms and 7 ms give the first step 4 ms and the second 3 ms.
        load.Run({content.ConfigBundle, content.ActionBundle},
                 [&](const Utilities::ConfigLoadStep& step)
                 {
                     const auto now = std::chrono::steady_clock::now();
                     const double ms = std::chrono::duration<double, std::milli>(now - last).count();
                     const auto found = best.find(step.Name);
                     if (found == best.end())
                     {
                         names.push_back(step.Name);
                         best[step.Name] = ms;
                     }
                     else if (ms < found->second)
                     {
                         found->second = ms;
                     }
                     // Uses the time read on entry, so the map work of this callback falls into
                     // the next step's figure.
                     last = now;
                 });
    }
    for (const std::string& name : names)
    {
        // Steps whose best time is under 0.05 ms are not listed, so the printed times may add up
        // to less than a whole load.
        if (best[name] >= 0.05)
        {
            std::printf("  %-32s %7.2f ms\n", name.c_str(), best[name]);
        }
    }
}

void ConfigLoad(benchmark::State& state)
{
    const Content& content = TheContent();
    for (auto _ : state)
    {
        // Allocating the tables, resetting the client and injecting the readers happen with the
        // clock stopped.
        state.PauseTiming();
        auto tables = std::make_unique<RendererTables>();
        Utilities::ConfigurationLoad load;
        Prepare(load, *tables);
        state.ResumeTiming();

        const Utilities::ConfigLoadReport report = load.Run({content.ConfigBundle, content.ActionBundle});
        if (!report.Succeeded)
        {
            // A skipped run is marked as an error, which BestTimeReporter does not record, so main
            // then prints no ratio from it. The loop has to be left after the call.
            state.SkipWithError((report.FailedStep + ": " + report.Message).c_str());
            break;
        }
        benchmark::DoNotOptimize(tables.get());

        // The tables are freed with the clock stopped, so tearing them down is not counted as
        // loading.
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
                // A new document for each parse, so allocating and freeing the tree are part of
                // the time. load_buffer works on its own copy, which leaves the shared text intact
                // for the next iteration.
                pugi::xml_document parsed;
                benchmark::DoNotOptimize(parsed.load_buffer(document.Text.data(), document.Text.size()));
                benchmark::DoNotOptimize(parsed.document_element());
            }
        }
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * content.Bytes));
}

// Only the documents as the readers get them (from the bundle, parsed, depth-checked), without reading records:
// what of the load is not the readers' own work.
void DocumentsOnly(benchmark::State& state)
{
    const Content& content = TheContent();
    for (auto _ : state)
    {
        for (const GeneratedDocument& document : content.Config)
        {
            // Assets are asked for by bare name: a path like "Folder/Item.xml" gives "Item".
            const std::string name = std::filesystem::path(document.Path).stem().string();
            benchmark::DoNotOptimize(Utilities::TemplateReader::ReadDocument(content.ConfigBundle, name));
        }
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * content.Bytes));
}

// main looks the results up by these function names, so a rename must be made there too or the
// ratio line disappears. All three need the same unit, because the reporter stores times already
// converted to it and divides them as they are.
BENCHMARK(ConfigLoad)->Unit(benchmark::kMillisecond);
BENCHMARK(DocumentsOnly)->Unit(benchmark::kMillisecond);
BENCHMARK(BareParse)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    benchmark::Initialize(&argc, argv);
    Stage::WorldOptions options;
    options.EchoConsole = false;
    // Created before the first call of TheContent, which opens bundles, and kept until main
    // returns.
    Stage::World world(options);
    const Content& content = TheContent();
    std::printf("Generated Config: %zu documents, %zu bytes, %d records per large document\n",
                content.Config.size() + content.Actions.size(), content.Bytes, RecordsPerDocument);
    std::printf("Steps of one load (the best of a few):\n");
    PrintStepTimes();
    DataBench::BestTimeReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    // Empty when a filter left out either benchmark or one of them failed. A best load of 30 ms
    // against a parse of 20 ms prints 1.50.
    if (const auto ratio = reporter.Ratio("ConfigLoad", "BareParse"))
    {
        std::printf("Configuration load takes %.2f times the bare parse of its documents (goal: 1.5)\n", *ratio);
    }
    if (const auto ratio = reporter.Ratio("DocumentsOnly", "BareParse"))
    {
        std::printf("Reading the documents from the bundle alone takes %.2f times the bare parse\n", *ratio);
    }
    benchmark::Shutdown();
    return 0;
}
