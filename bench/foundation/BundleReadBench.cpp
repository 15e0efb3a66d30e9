// Opening a content bundle as the loader does (unscramble in place, read the table) and reading its one
// 20 MiB entry, against a plain copy of the same bytes. Goal: within 2x of the copy. The entry is stored
// as is, so reading it is one copy into the asset plus the CRC check of its bytes (EntryCrc alone).
#include "foundation/crypto/BKCrypto.h"
#include "stage/asset/TextAsset.h"
#include "stage/bundle/Bundle.h"
#include "stage/bundle/BundleFormat.h"
#include "stage/bundle/BundleWriter.h"
#include "stage/core/World.h"

#include <benchmark/benchmark.h>

#include <cstring>
#include <random>
#include <vector>

namespace
{

using Brannock::Engine::Utilities::BKCrypto;

constexpr std::size_t EntryBytes = 20u << 20;

// A bundle with one 20 MiB bytes entry, scrambled as it is stored on disk; built once.
const std::vector<std::uint8_t>& ScrambledBundle()
{
    static const std::vector<std::uint8_t> s_Bytes = []
    {
        std::vector<std::uint8_t> payload(EntryBytes);
        std::mt19937 rng(42);
        for (auto& b : payload)
        {
            b = static_cast<std::uint8_t>(rng());
        }
        Stage::BundleWriter writer("Bench");
        writer.SetDeflate(false);
        writer.AddBytes("Data/Blob.bytes", payload);
        auto built = writer.Build();
        BKCrypto::ByteArrayCryptoFast::Encrypt(built);
        return built;
    }();
    return s_Bytes;
}

void PlainCopy(benchmark::State& state)
{
    const auto& source = ScrambledBundle();
    std::vector<std::uint8_t> target(EntryBytes);
    for (auto _ : state)
    {
        std::memcpy(target.data(), source.data(), EntryBytes);
        benchmark::DoNotOptimize(target.data());
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * EntryBytes));
}

// The CRC check alone, the other half of reading the entry.
void EntryCrc(benchmark::State& state)
{
    const auto& source = ScrambledBundle();
    const std::span<const std::uint8_t> entry(source.data() + source.size() - EntryBytes, EntryBytes);
    for (auto _ : state)
    {
        benchmark::DoNotOptimize(Stage::BundleFormat::Crc32(entry));
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * EntryBytes));
}

void OpenBundleAndReadEntry(benchmark::State& state)
{
    Stage::WorldOptions options;
    options.EchoConsole = false;
    Stage::World world(options);
    const auto& source = ScrambledBundle();
    std::vector<std::uint8_t> work;
    for (auto _ : state)
    {
        state.PauseTiming();
        work = source; // the file's bytes as read; the loader then works on them in place
        state.ResumeTiming();
        BKCrypto::ByteArrayCryptoFast::Decrypt(work);
        auto bundle = Stage::Bundle::LoadFromMemory(std::move(work));
        auto entry = bundle ? bundle->LoadAsset<Stage::TextAsset>("Blob") : nullptr;
        if (!entry || entry->Bytes().size() != EntryBytes)
        {
            state.SkipWithError("the bundle or its entry did not open");
            return;
        }
        benchmark::DoNotOptimize(entry->Bytes().data());
        state.PauseTiming();
        bundle->Unload(true);
        entry.reset();
        bundle.reset();
        work = {};
        state.ResumeTiming();
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * EntryBytes));
}

BENCHMARK(PlainCopy)->Unit(benchmark::kMicrosecond)->MinTime(0.2)->Repetitions(5)->ReportAggregatesOnly(true);
BENCHMARK(EntryCrc)->Unit(benchmark::kMicrosecond)->MinTime(0.2)->Repetitions(5)->ReportAggregatesOnly(true);
BENCHMARK(OpenBundleAndReadEntry)
    ->Unit(benchmark::kMicrosecond)
    ->MinTime(0.2)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

} // namespace
