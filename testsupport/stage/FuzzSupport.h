#pragma once

// What every subsystem's fuzz entries share: the invariant check, the seeds made in code (binary
// inputs and inputs too large to commit), a quiet World for entries that need one, and the libFuzzer
// hooks.
// Header only, so each subsystem's fuzz targets and corpus replay tests take it without a library.

#include "stage/core/Console.h"
#include "stage/core/World.h"
#include "stage/time/ManualClock.h"
#include "testsupport/stage/TempFolder.h"

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace Stage::Testing::Fuzz
{

using Entry = int (*)(const std::uint8_t* data, std::size_t size);

// One input made in code, with the file name it gets when written out.
struct Seed
{
    std::string Name;
    std::vector<std::uint8_t> Bytes;
};
using Seeds = std::vector<Seed>;

inline std::vector<std::uint8_t> Bytes(std::string_view text)
{
    return {text.begin(), text.end()};
}

// `unit` `count` times over (the nesting of a seed at a depth limit).
inline std::string Repeated(std::string_view unit, std::size_t count)
{
    std::string text;
    text.reserve(unit.size() * count);
    for (std::size_t i = 0; i < count; ++i)
    {
        text += unit;
    }
    return text;
}

inline std::span<const std::uint8_t> View(const std::uint8_t* data, std::size_t size)
{
    return {data, size};
}

inline std::string_view Text(const std::uint8_t* data, std::size_t size)
{
    return {reinterpret_cast<const char*>(data), size};
}

// Aborts (the fuzzer's finding) when an invariant breaks.
inline void Check(bool condition, const char* what, std::string_view detail = {})
{
    if (!condition)
    {
        std::fprintf(stderr, "fuzz invariant broken: %s\n", what);
        std::fwrite(detail.data(), 1, detail.size(), stderr);
        std::fputc('\n', stderr);
        std::abort();
    }
}

// The World of entries that load assets, log or touch the persistent folder: made on first use and kept
// for the process (inputs must not pay for it), console not echoed. Each input runs inside an `Input()`
// scope, which empties the console when it ends, so an input keeps nothing it allocated (libFuzzer runs a
// leak scan after every input that does).
class FuzzWorld
{
public:
    class InputScope
    {
    public:
        explicit InputScope(World& world) : m_World(world) {}
        ~InputScope() { m_World.Console().ClearMessages(); }
        InputScope(const InputScope&) = delete;
        InputScope& operator=(const InputScope&) = delete;

    private:
        World& m_World;
    };

    // The World is never destroyed (entries may still reach it while the process ends); its folder is
    // removed when the process exits normally (the fuzzer's end, a replay test's end).
    static FuzzWorld& Instance()
    {
        static FuzzWorld* s_Instance = new FuzzWorld();
        return *s_Instance;
    }
    [[nodiscard]] InputScope Input() { return InputScope(*m_World); }
    World& GetWorld() { return *m_World; }
    std::filesystem::path PersistentPath() const { return Persistent().Path(); }

private:
    FuzzWorld()
    {
        WorldOptions options;
        options.Clock = std::make_shared<ManualClock>();
        options.EchoConsole = false;
        options.Device.PersistentDataPath = Persistent().Path();
        options.Device.StreamingAssetsPath = Persistent().Path();
        m_World = std::make_unique<World>(std::move(options));
    }
    static const TempFolder& Persistent()
    {
        static const TempFolder s_Folder{"fuzz-persistent"};
        return s_Folder;
    }
    std::unique_ptr<World> m_World;
};

// Writes the seeds into `folder`, one file each (no folder when there are none).
inline void WriteSeeds(const std::filesystem::path& folder, const Seeds& seeds)
{
    if (seeds.empty())
    {
        return;
    }
    std::filesystem::create_directories(folder);
    for (const Seed& seed : seeds)
    {
        std::ofstream out(folder / seed.Name, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(seed.Bytes.data()), static_cast<std::streamsize>(seed.Bytes.size()));
    }
}

// Puts -max_len=<maxLength> among the fuzzer's arguments unless they set it (libFuzzer reads its flags
// after LLVMFuzzerInitialize), so mutations grow past the 4,096 bytes it otherwise stops at; 0 keeps
// libFuzzer's own choice.
inline void DefaultMaxLength(int* argc, char*** argv, std::size_t maxLength)
{
    if (maxLength == 0 || argc == nullptr || argv == nullptr || *argc < 1)
    {
        return;
    }
    for (int i = 1; i < *argc; ++i)
    {
        if (std::string_view((*argv)[i]).starts_with("-max_len="))
        {
            return;
        }
    }
    static std::string s_Flag;
    static std::vector<char*> s_Arguments;
    s_Flag = "-max_len=" + std::to_string(maxLength);
    s_Arguments.assign(*argv, *argv + *argc);
    s_Arguments.insert(s_Arguments.begin() + 1, s_Flag.data());
    s_Arguments.push_back(nullptr);
    *argv = s_Arguments.data();
    *argc += 1;
}

} // namespace Stage::Testing::Fuzz

#ifndef CLIENT_FUZZ_MAX_LEN
#define CLIENT_FUZZ_MAX_LEN 0
#endif

// The libFuzzer hooks of one target, for a subsystem's LibFuzzerMain.cpp: `entry` runs every input,
// `seeds(name)` gives the target's seeds made in code. With CLIENT_FUZZ_WRITE_SEEDS set to a folder, the
// target writes those seeds there and exits (the build does this after linking a target). The target's
// maximum input length is CLIENT_FUZZ_MAX_LEN (set by the build from the target's list entry).
#define CLIENT_FUZZ_MAIN(entry, seeds, name)                                                                           \
    extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv)                                                       \
    {                                                                                                                  \
        if (const char* folder = std::getenv("CLIENT_FUZZ_WRITE_SEEDS"))                                               \
        {                                                                                                              \
            ::Stage::Testing::Fuzz::WriteSeeds(folder, seeds(name));                                                   \
            std::exit(0);                                                                                              \
        }                                                                                                              \
        ::Stage::Testing::Fuzz::DefaultMaxLength(argc, argv, CLIENT_FUZZ_MAX_LEN);                                     \
        return 0;                                                                                                      \
    }                                                                                                                  \
    extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)                                  \
    {                                                                                                                  \
        return entry(data, size);                                                                                      \
    }
