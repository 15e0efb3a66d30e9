// What a compressed record payload costs to open: the worst packet a server can send (a frame-sized zlib
// stream of zeros, which inflates until the allowance refuses it) beside a large genuine record, a role
// with 12,000 items, whose compression ratio the counters show.
#include "data/records/RoleData.h"
#include "foundation/runtime/BKDebug.h"
#include "net/DataHelper.h"

#include <benchmark/benchmark.h>

#include <cstdint>
#include <memory>
#include <vector>

namespace
{

using namespace Brannock::Game::Network::Data;
using Server::Tools::DataHelper;

// About 64 MiB of zeros packs into one 65 KB frame.
std::vector<std::uint8_t> WorstPayload()
{
    return DataHelper::Compress(std::vector<std::uint8_t>(64U << 20, 0)).value();
}

RoleData RoleWithItems(int count)
{
    RoleData role;
    role.RoleID = 1001;
    role.RoleName = "Nguyễn Văn A";
    role.Level = 60;
    role.Items.emplace();
    for (int i = 0; i < count; ++i)
    {
        auto item = std::make_shared<DBItemData>();
        item->ID = 100000 + i;
        item->ItemID = 5000 + i % 700;
        item->RoleID = 1001;
        item->Site = i % 4;
        item->Position = i % 200;
        item->Quantity = 1 + i % 10;
        item->Creator = "Lò rèn";
        item->CreateTime = Brannock::Engine::Utilities::DateTime::FromCivil(2024, 1 + i % 12, 1 + i % 28, 10, 0, 0);
        item->Durability = 100;
        item->Properties = std::map<int32_t, int32_t>{{1, i % 50}, {2, 7}, {3, 3}};
        (*role.Items)[i] = item;
    }
    return role;
}

void InflateWorstPacket(benchmark::State& state)
{
    // Refusals, if any, are not logged while the loop runs.
    const bool logging = Brannock::Engine::Utilities::BKDebug::Enable();
    Brannock::Engine::Utilities::BKDebug::SetEnable(false);
    const std::vector<std::uint8_t> payload = WorstPayload();
    for (auto _ : state)
    {
        auto decoded = DataHelper::BytesToObject<RoleData>(payload);
        benchmark::DoNotOptimize(decoded);
    }
    state.counters["packet_bytes"] = static_cast<double>(payload.size());
    state.counters["allowance_bytes"] = static_cast<double>(DataHelper::InflateAllowance(payload.size()));
    Brannock::Engine::Utilities::BKDebug::SetEnable(logging);
}

void InflateRole(benchmark::State& state)
{
    const std::vector<std::uint8_t> payload = DataHelper::ObjectToBytes(RoleWithItems(12000)).value();
    const auto plain = DataHelper::Decompress(payload).value();
    for (auto _ : state)
    {
        auto decoded = DataHelper::BytesToObject<RoleData>(payload);
        if (decoded == nullptr)
        {
            state.SkipWithError("the role did not decode");
            break;
        }
        benchmark::DoNotOptimize(decoded);
    }
    state.counters["packet_bytes"] = static_cast<double>(payload.size());
    state.counters["record_bytes"] = static_cast<double>(plain.size());
    state.counters["ratio"] = static_cast<double>(plain.size()) / static_cast<double>(payload.size());
}

} // namespace

BENCHMARK(InflateWorstPacket)->Unit(benchmark::kMillisecond);
BENCHMARK(InflateRole)->Unit(benchmark::kMillisecond);
