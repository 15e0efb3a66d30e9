// Unscrambling (and opening) a 20 MB content bundle against a plain copy of the same bytes.
// Goal: the unscramble plus open within 2x of the copy.
#include "foundation/crypto/BKCrypto.h"

#include <benchmark/benchmark.h>

#include <cstring>
#include <random>
#include <vector>

#if __has_include("stage/bundle/Bundle.h") && __has_include("stage/bundle/BundleWriter.h") &&                          \
                                                            __has_include("stage/core/World.h")
#define CLIENT_BENCH_BUNDLE 1
#include "stage/bundle/Bundle.h"
#include "stage/bundle/BundleWriter.h"
#include "stage/core/World.h"
#else
#define CLIENT_BENCH_BUNDLE 0
#endif

namespace
{

using Brannock::Engine::Utilities::BKCrypto;

constexpr std::size_t BundleBytes = 20u << 20;

std::vector<std::uint8_t> Payload(std::size_t size)
{
    std::vector<std::uint8_t> bytes(size);
    std::mt19937 rng(42);
    for (auto& b : bytes)
    {
        b = static_cast<std::uint8_t>(rng());
    }
    return bytes;
}

// A packed bundle of about 20 MB (one bytes entry), scrambled as it is stored on disk.
std::vector<std::uint8_t> ScrambledBundle()
{
#if CLIENT_BENCH_BUNDLE
    Stage::BundleWriter writer("Bench");
    writer.AddBytes("Data/Blob.bytes", Payload(BundleBytes));
    auto bytes = writer.Build();
#else
    auto bytes = Payload(BundleBytes);
#endif
    BKCrypto::ByteArrayCryptoFast::Encrypt(bytes);
    return bytes;
}

void PlainCopy(benchmark::State& state)
{
    const auto source = ScrambledBundle();
    std::vector<std::uint8_t> target(source.size());
    for (auto _ : state)
    {
        std::memcpy(target.data(), source.data(), source.size());
        benchmark::DoNotOptimize(target.data());
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * source.size()));
}

void UnscrambleAndOpen(benchmark::State& state)
{
#if CLIENT_BENCH_BUNDLE
    Stage::World world;
#endif
    const auto source = ScrambledBundle();
    std::vector<std::uint8_t> work;
    for (auto _ : state)
    {
        state.PauseTiming();
        work = source; // the file's bytes as read; the loader then works on them in place
        state.ResumeTiming();
        BKCrypto::ByteArrayCryptoFast::Decrypt(work);
#if CLIENT_BENCH_BUNDLE
        auto bundle = Stage::Bundle::LoadFromMemory(std::move(work));
        if (!bundle)
        {
            state.SkipWithError("the unscrambled bundle did not open");
            return;
        }
        benchmark::DoNotOptimize(bundle);
        state.PauseTiming();
        bundle->Unload(true);
        bundle.reset();
        work = {};
        state.ResumeTiming();
#else
        benchmark::DoNotOptimize(work.data());
#endif
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * source.size()));
    state.counters["opens_bundle"] = CLIENT_BENCH_BUNDLE;
}

BENCHMARK(PlainCopy)->Unit(benchmark::kMicrosecond);
BENCHMARK(UnscrambleAndOpen)->Unit(benchmark::kMicrosecond);

} // namespace
