// content-scramble: scrambles packed bundles the way the client's loader expects to find them on
// disk, and checks scrambled files.
//
//   content-scramble INPUT [OUTPUT]   scramble a packed bundle into OUTPUT (in place without one)
//   content-scramble --verify FILE    unscramble FILE in memory and check that it opens as a bundle
#include "foundation/crypto/BKCrypto.h"
#include "stage/bundle/BundleReader.h"

#include <cstdio>
#include <cstring>
#include <exception>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <stdexcept>
#include <string>
#include <vector>

namespace
{

namespace fs = std::filesystem;
using Brannock::Engine::Utilities::BKCrypto;

constexpr char BundleMagic[4] = {'S', 'T', 'G', 'B'};

std::vector<std::uint8_t> ReadFile(const fs::path& path)
{
    std::ifstream in(path, std::ios::binary);
    if (!in)
    {
        throw std::runtime_error("cannot read " + path.string());
    }
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Writes beside the destination and renames, so an interrupted run never leaves half a file.
void WriteFile(const fs::path& path, const std::vector<std::uint8_t>& bytes)
{
    fs::path temporary = path;
    temporary += ".scrambling";
    {
        std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
        out.close();
        if (!out)
        {
            std::error_code ignored;
            fs::remove(temporary, ignored);
            throw std::runtime_error("cannot write " + path.string());
        }
    }
    fs::rename(temporary, path);
}

bool IsPackedBundle(const std::vector<std::uint8_t>& bytes)
{
    return bytes.size() >= sizeof(BundleMagic) && std::memcmp(bytes.data(), BundleMagic, sizeof(BundleMagic)) == 0;
}

// Reads the table and every payload (sizes and checksums included).
void CheckOpens(const std::vector<std::uint8_t>& bytes)
{
    const auto table = Stage::BundleReader::ReadTable(bytes);
    for (const auto& entry : table.Entries)
    {
        (void)Stage::BundleReader::ReadPayload(bytes, entry);
    }
}

int Scramble(const fs::path& input, const fs::path& output)
{
    auto bytes = ReadFile(input);
    // Only packed bundles are taken, so a file is never scrambled twice.
    if (!IsPackedBundle(bytes))
    {
        std::fprintf(stderr, "content-scramble: %s is not a packed bundle (already scrambled?)\n",
                     input.string().c_str());
        return 1;
    }
    BKCrypto::ByteArrayCryptoFast::Encrypt(bytes);
    if (!output.parent_path().empty())
    {
        fs::create_directories(output.parent_path());
    }
    WriteFile(output, bytes);
    return 0;
}

int Verify(const fs::path& file)
{
    auto bytes = ReadFile(file);
    if (IsPackedBundle(bytes))
    {
        std::fprintf(stderr, "content-scramble: %s is not scrambled\n", file.string().c_str());
        return 1;
    }
    BKCrypto::ByteArrayCryptoFast::Decrypt(bytes);
    CheckOpens(bytes);
    std::printf("%s: scrambled bundle, opens\n", file.string().c_str());
    return 0;
}

int Usage()
{
    std::fprintf(stderr, "usage: content-scramble INPUT [OUTPUT]\n"
                         "       content-scramble --verify FILE\n");
    return 2;
}

} // namespace

int main(int argc, char** argv)
{
    try
    {
        const std::vector<std::string> args(argv + 1, argv + argc);
        if (args.size() == 2 && args[0] == "--verify")
        {
            return Verify(args[1]);
        }
        if (args.empty() || args.size() > 2 || args[0].starts_with("--"))
        {
            return Usage();
        }
        return Scramble(args[0], args.size() == 2 ? fs::path(args[1]) : fs::path(args[0]));
    }
    catch (const std::exception& e)
    {
        std::fprintf(stderr, "content-scramble: %s\n", e.what());
        return 1;
    }
}
