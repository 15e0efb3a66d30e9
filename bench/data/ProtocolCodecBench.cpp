// Decodes a full role record and a view update of 200 mixed objects with our codec and with Google's generated
// classes, on the same bytes, and prints how long ours takes relative to Google's. On a busy machine run with
// --benchmark_repetitions=12 --benchmark_enable_random_interleaving=true: the ratio uses the best repetition
// of each.

#include "data/protocol/ProtocolCodec.h"
#include "data/records/GC_NewObjects.h"
#include "data/records/RoleData.h"

#include "role.pb.h"
#include "world_objects.pb.h"

#include "BestTimeReporter.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <map>
#include <memory>
#include <span>
#include <string>
#include <tuple>
#include <vector>

namespace
{

namespace Data = Brannock::Game::Network::Data;
namespace EngineData = Brannock::Engine::Network::Data;
using Brannock::Engine::Utilities::DateTime;
using Data::ProtocolCodec;

// Name("Pet", 3) gives "Pet Trần Văn 3". The accented letters take several bytes each in UTF-8, so
// the decoders handle more than plain ASCII, and the number makes each string different.
std::string Name(const char* base, int i)
{
    return std::string(base) + " Trần Văn " + std::to_string(i);
}

// Fills a role with fixed values, without random numbers or the current time, so the payload is
// the same in every run. The result is encoded once by our codec, and both decoders then read
// those bytes.
std::vector<uint8_t> FullRoleBytes()
{
    Data::RoleData role;
    role.RoleID = 20001234;
    role.RoleName = "Hoàng Phi Hồng";
    role.Sex = 1;
    role.FactionID = 3;
    role.Level = 87;
    role.HairColor = "#3A2B1C";
    role.MapID = 1010;
    role.PosX = 12345;
    role.PosY = 23456;
    // Above 4,294,967,295, so this value and MaxExp do not fit in 32 bits and exercise the 64-bit
    // path.
    role.Exp = 9'876'543'210;
    role.MaxExp = 12'000'000'000;
    role.Money = 1'500'000;
    role.CurrentHP = 45000;
    role.MaxHP = 52000;
    role.CurrentPetID = -1;
    role.StallName = "";
    role.QuickSkills = "1001_1002_1003_1004_1005_1006_1007_1008";
    role.AutoSettings = "1_1_0_1_50_50_1_0_1";
    role.SystemSettings = "1_1_1_0_1_80_80_1_0_0_1";
    role.QuickItems = "50001_50002_50003";
    role.ExtendedQuickSkills = "2001_2002_2003";
    role.TemporaryTitle = "Đại hiệp";
    role.GuildTitle = "Trưởng lão";
    role.SponsorTitle = "";
    // The collections of a role are optional and start unset; emplace creates an empty one and
    // returns a reference to fill in place. The same pattern is used for the tasks, cooldowns,
    // books, buffs, abilities and pets below.
    auto& items = role.Items.emplace();
    for (int i = 0; i < 120; ++i)
    {
        auto item = std::make_shared<Data::DBItemData>();
        item->ID = 5'000'000 + i;
        item->ItemID = 100000 + i * 7;
        item->RoleID = role.RoleID;
        item->Site = i % 5;
        item->Position = i;
        item->Bound = i % 3 == 0;
        item->Quantity = 1 + i % 99;
        // Seconds since the Unix epoch, one hour further for each item, turned into ticks and
        // added to the epoch's own ticks. Item 2 gets 1,700,007,200 seconds. The LL suffix makes
        // the sum and the product 64-bit, which the tick count needs.
        item->CreateTime = DateTime(DateTime::UnixEpochTicks + (1'700'000'000LL + i * 3600) * DateTime::TicksPerSecond);
        // Every fourth item gets a duration of 720 and the others -1, so positive and negative
        // values are both decoded.
        item->DurationHour = i % 4 == 0 ? 720 : -1;
        item->Durability = 100;
        // Only items with an even index carry the two maps, so 60 of the 120 have nested maps to
        // decode and 60 are flat.
        if (i % 2 == 0)
        {
            item->Properties = std::map<int32_t, int32_t>{{1, i}, {2, 5}, {3, 7}, {10, 12}};
            item->Attributes = std::map<int32_t, int32_t>{{1000, 15}, {1001, 30}, {10103, 5}};
        }
        // Keyed by the record's own ID. The IDs differ for each i, so no item replaces another and
        // all 120 reach the payload.
        items[item->ID] = item;
    }
    auto& tasks = role.Tasks.emplace();
    for (int i = 0; i < 20; ++i)
    {
        auto task = std::make_shared<Data::DBTaskData>();
        task->RoleID = role.RoleID;
        task->TaskID = 3000 + i;
        task->Parameters = std::map<int32_t, int32_t>{{1, i}, {2, 10}};
        tasks[task->TaskID] = task;
    }
    auto& cooldowns = role.GroupSkillCDs.emplace();
    auto& books = role.Books.emplace();
    auto& buffs = role.Buffs.emplace();
    auto& abilities = role.Abilities.emplace();
    for (int i = 0; i < 15; ++i)
    {
        auto cooldown = std::make_shared<EngineData::DBGroupSkillCooldown>();
        cooldown->RoleID = role.RoleID;
        cooldown->GroupID = i + 1;
        // Given directly in ticks, unlike the item times that are built from whole seconds.
        // Neighbouring cooldowns differ by a single tick, so a loss of precision would merge them.
        cooldown->CooldownUntilTime = DateTime(DateTime::UnixEpochTicks + 17'000'000'001'234LL * 1000 + i);
        cooldown->CooldownTicks = 15000;
        cooldowns[cooldown->GroupID] = cooldown;
        auto book = std::make_shared<Data::DBBookData>();
        book->RoleID = role.RoleID;
        book->BookID = 700 + i;
        book->Level = 1 + i % 10;
        books[book->BookID] = book;
        auto buff = std::make_shared<Data::DBBuffData>();
        buff->ID = 900 + i;
        buff->StartTime = DateTime(DateTime::UnixEpochTicks + 1'700'000'000LL * DateTime::TicksPerSecond);
        // Even buffs get -1 and odd ones 300; IsRealtime below is set for exactly those odd ones.
        buff->Duration = i % 2 == 0 ? -1 : 300;
        buff->Stack = 1;
        buff->Level = 3;
        buff->Properties = "1000_0_15_0|1001_0_30_0";
        buff->IsRealtime = i % 2 == 1;
        buffs[buff->ID] = buff;
        // The loop makes 15 cooldowns, books and buffs, but only its first six rounds add an
        // ability, with IDs 1 to 6.
        if (i < 6)
        {
            auto ability = std::make_shared<EngineData::DBAbilityData>();
            ability->ID = i + 1;
            ability->RoleID = role.RoleID;
            ability->Level = 5;
            ability->Exp = 1200;
            ability->Recipes = std::vector<int32_t>{101, 102, 103, 104, 105};
            abilities[ability->ID] = ability;
        }
    }
    // Each pet mixes many small numbers with a string, a list and a map, which makes it one of the
    // widest nested records here.
    auto& pets = role.Pets.emplace();
    for (int i = 0; i < 8; ++i)
    {
        auto pet = std::make_shared<Data::GC_DBPetData>();
        pet->ID = 80000 + i;
        pet->Name = Name("Pet", i);
        pet->Level = 40 + i;
        pet->Exp = 12345;
        pet->Strength = 100;
        pet->Energy = 90;
        pet->Stamina = 80;
        pet->Intelligence = 70;
        pet->Dexterity = 60;
        pet->PhysicalAttack = 1500;
        pet->MagicAttack = 1400;
        pet->PhysicalDefense = 900;
        pet->MagicDefense = 800;
        pet->Skills = std::vector<int32_t>{5001, 5002, 5003, 5004};
        pet->HP = 9000;
        pet->MaxHP = 9000;
        pet->OtherParameters = std::map<int32_t, int32_t>{{1, 2}, {3, 4}};
        pet->Sex = i % 2;
        pet->ResID = 3000 + i;
        pet->MaxExp = 99999;
        pets[pet->ID] = pet;
    }
    role.Titles = std::vector<int32_t>{1, 2, 3, 4, 5, 6, 7, 8};
    role.CompletedTasks.emplace();
    // A long run of plain integers, 10000 to 10149, to weigh the decoding of repeated numbers
    // apart from nested records.
    for (int i = 0; i < 150; ++i)
    {
        role.CompletedTasks->push_back(10000 + i);
    }
    role.SkillIDs.emplace();
    for (int i = 0; i < 60; ++i)
    {
        // Inserted rather than appended, so decoding this collection costs an insertion for each
        // of the 60 IDs.
        role.SkillIDs->insert(1000 + i);
    }
    role.Reputes = std::map<int32_t, int32_t>{{1, 100}, {2, 2500}, {3, 30000}};
    role.Wings = std::map<int32_t, bool>{{1, true}, {2, false}, {3, true}};
    return ProtocolCodec::Encode(role);
}

// Creates the list on its first record, so a kind of object that never occurs stays unset instead
// of becoming an empty list. Both parameters deduce R, so the record's type must match the list's
// element type exactly.
template <class R> void Add(std::optional<std::vector<std::shared_ptr<R>>>& list, std::shared_ptr<R> record)
{
    if (!list)
    {
        list.emplace();
    }
    list->push_back(std::move(record));
}

// Picks the kind of each object from i % 11, which spreads the kinds evenly through the loop. As
// 200 is 18 * 11 + 2, remainders 0 and 1 occur 19 times and the others 18: 19 NPCs, 55 monsters
// and 18 of each other kind.
std::vector<uint8_t> NewObjectsBytes()
{
    Data::GC_NewObjects objects;
    for (int i = 0; i < 200; ++i)
    {
        // Unique across all kinds, since it depends on i alone.
        const int id = 100000 + i;
        switch (i % 11)
        {
        case 0:
        {
            // The values below are assigned by position, so their order must follow the order of
            // the members in the struct. The same holds for the other records built from a braced
            // list.
            auto npc = std::make_shared<Data::GC_NPCData>();
            *npc = {id, 2000 + i, Name("NPC", i), 90, "Thợ rèn", true, "Danh hiệu", 1000 + i, 2000 + i, i % 4};
            Add(objects.NPCs, npc);
            break;
        }
        // Three remainders share this branch, which makes monsters the most frequent kind.
        case 1:
        case 2:
        case 3:
        {
            auto monster = std::make_shared<Data::GC_MonsterData>();
            monster->RoleID = id;
            monster->TemplateID = 4000 + i;
            monster->Name = Name("Quái", i);
            monster->MonsterType = i % 6;
            monster->HP = 5000 - i;
            monster->MaxHP = 5000;
            monster->PosX = 3000 + i * 7;
            monster->PosY = 4000 + i * 5;
            monster->Direction = i % 360;
            monster->MoveSpeed = 250;
            monster->Level = 30 + i % 20;
            monster->CanAttack = true;
            // Odd monsters leave the list untouched, so records with and without buffs alternate
            // in the payload.
            if (i % 2 == 0)
            {
                monster->Buffs = std::vector<int32_t>{901, 902};
            }
            Add(objects.Monsters, monster);
            break;
        }
        case 4:
            Add(objects.GrowPoints,
                std::make_shared<Data::GC_GrowPointData>(Data::GC_GrowPointData{id, 600 + i, 10 * i, 20 * i, "Cỏ"}));
            break;
        case 5:
            Add(objects.Portals,
                std::make_shared<Data::GC_PortalData>(Data::GC_PortalData{id, 10 * i, 20 * i, "Cổng dịch chuyển"}));
            break;
        case 6:
            // The last value exceeds 32 bits, so it needs the 64-bit literal.
            Add(objects.ItemPacks, std::make_shared<Data::GC_ItemPackData>(
                                       Data::GC_ItemPackData{id, 10 * i, 20 * i, 1'700'000'000'000LL + i}));
            break;
        case 7:
            Add(objects.MovingNPCs, std::make_shared<Data::GC_MovingNPCData>(Data::GC_MovingNPCData{
                                        id, 2100 + i, Name("Lữ khách", i), 45, "Người đi đường", 10 * i, 20 * i}));
            break;
        case 8:
            Add(objects.Marks, std::make_shared<Data::GC_MarkData>(Data::GC_MarkData{
                                   id, 3001, 10 * i, 20 * i, 77, 2, "Dấu ấn", 50, 800, 1000, 20001234}));
            break;
        case 9:
            Add(objects.WildPets,
                std::make_shared<Data::GC_WildPetData>(Data::GC_WildPetData{id, 3100 + i, 25, 10 * i, 20 * i, 180}));
            break;
        // Reached only for remainder 10: i = 10, 21 and so on up to 197.
        default:
        {
            auto bot = std::make_shared<Data::GC_DecoBotData>();
            bot->RoleID = id;
            bot->Name = Name("Bot", i);
            bot->Title = "Chủ sạp";
            bot->Level = 60;
            bot->FactionID = 2;
            bot->PortableEquipVisualData = "10001_3;20002_1_4;30003_5_1_2_3";
            bot->StallName = "Sạp hàng " + std::to_string(i);
            bot->PosX = 10 * i;
            bot->PosY = 20 * i;
            bot->Sex = 1;
            bot->HairColor = "#112233";
            bot->AvartaID = 4;
            Add(objects.DecoBots, bot);
            break;
        }
        }
    }
    return ProtocolCodec::Encode(objects);
}

// Encoded on the first call and reused afterwards. main prints both sizes before running the
// benchmarks, so the encoding is finished before any timing starts.
const std::vector<uint8_t>& RoleBytes()
{
    static const std::vector<uint8_t> s_Bytes = FullRoleBytes();
    return s_Bytes;
}

const std::vector<uint8_t>& ObjectBytes()
{
    static const std::vector<uint8_t> s_Bytes = NewObjectsBytes();
    return s_Bytes;
}

template <class Record> void Ours(benchmark::State& state, const std::vector<uint8_t>& bytes)
{
    for (auto _ : state)
    {
        // A new record in each iteration, released at its end, so the time covers allocating and
        // freeing all nested records as well as reading the bytes.
        auto record = ProtocolCodec::Decode<Record>(std::span<const uint8_t>(bytes));
        benchmark::DoNotOptimize(record.get());
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * bytes.size()));
}

template <class Message> void Google(benchmark::State& state, const std::vector<uint8_t>& bytes)
{
    for (auto _ : state)
    {
        // Declared inside the loop to match our side: a message kept across iterations would reuse
        // its memory and make the comparison uneven.
        Message message;
        // The size parameter is an int, hence the cast. A failed parse marks the run as an error,
        // the reporter then ignores it, and main prints no ratio for this payload.
        if (!message.ParseFromArray(bytes.data(), static_cast<int>(bytes.size())))
        {
            state.SkipWithError("Google could not parse the bytes");
            return;
        }
        benchmark::DoNotOptimize(&message);
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * bytes.size()));
}

// The plain wrappers give each benchmark a simple name without template arguments, the name under
// which main asks for its time.
void RoleDataOurs(benchmark::State& state)
{
    Ours<Data::RoleData>(state, RoleBytes());
}
void RoleDataGoogle(benchmark::State& state)
{
    Google<oracle::RoleData>(state, RoleBytes());
}
void NewObjectsOurs(benchmark::State& state)
{
    Ours<Data::GC_NewObjects>(state, ObjectBytes());
}
void NewObjectsGoogle(benchmark::State& state)
{
    Google<oracle::GC_NewObjects>(state, ObjectBytes());
}

// Registered without a unit, so all four use the same default one, which the ratio relies on.
BENCHMARK(RoleDataOurs);
BENCHMARK(RoleDataGoogle);
BENCHMARK(NewObjectsOurs);
BENCHMARK(NewObjectsGoogle);

} // namespace

int main(int argc, char** argv)
{
    benchmark::Initialize(&argc, argv);
    std::printf("RoleData payload: %zu bytes; GC_NewObjects payload: %zu bytes\n", RoleBytes().size(),
                ObjectBytes().size());
    DataBench::BestTimeReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    // The literals decay to const char*, so both tuples have the same type and can form one list.
    // Each holds the printed label, then the names of our benchmark and Google's, in the order
    // Ratio expects them.
    for (const auto& [what, ours, google] :
         {std::tuple{"RoleData", "RoleDataOurs", "RoleDataGoogle"},
          std::tuple{"GC_NewObjects of 200 objects", "NewObjectsOurs", "NewObjectsGoogle"}})
    {
        // Empty if a filter excluded either of the pair. A result of 0.50 means ours needs half of
        // Google's CPU time, 1.20 a fifth more.
        if (const auto ratio = reporter.Ratio(ours, google))
        {
            std::printf("%s: ours takes %.2f times Google's CPU time (best run of each)\n", what, *ratio);
        }
    }
    benchmark::Shutdown();
    return 0;
}
