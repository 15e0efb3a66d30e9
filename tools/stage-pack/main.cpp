// stage-pack SOURCE_DIR OUTPUT [--name NAME] [--deflate]
// stage-pack --list FILE
// stage-pack --verify FILE

#include "stage/bundle/BundleError.h"
#include "stage/bundle/BundleFormat.h"
#include "stage/bundle/BundlePacker.h"
#include "stage/bundle/BundleReader.h"

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <iterator>
#include <pugixml.hpp>
#include <string>
#include <vector>

namespace
{
// Returns 2 for a wrong command line, so a script can tell it from 1, a run that failed.
int Usage()
{
    std::cerr << "usage: stage-pack SOURCE_DIR OUTPUT [--name NAME] [--deflate]\n"
                 "       stage-pack --list FILE\n"
                 "       stage-pack --verify FILE\n";
    return 2;
}

// Reads the whole file into memory and replaces what bytes held. An empty file counts as read and
// gives no bytes.
bool ReadFile(const std::string& path, std::vector<std::uint8_t>& bytes)
{
    std::ifstream in(path, std::ios::binary);
    if (!in)
    {
        return false;
    }
    bytes.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    // Reaching the end of the file is the normal way out, so only bad(), a real read error, counts
    // as failure.
    return !in.bad();
}

// Prints one line for each entry, split by tabs: index, type, deflated or stored, stored size, raw
// size, path. Only the table is read and no payload is unpacked, so a listing says nothing about
// the payloads; Verify is for that.
int List(const std::string& path)
{
    std::vector<std::uint8_t> bytes;
    if (!ReadFile(path, bytes))
    {
        std::cerr << "stage-pack: cannot read \"" << path << "\"\n";
        return 1;
    }
    try
    {
        Stage::BundleTable table = Stage::BundleReader::ReadTable(bytes);
        std::cout << "bundle \"" << table.Name << "\", " << table.Entries.size() << " entries\n";
        for (std::size_t i = 0; i < table.Entries.size(); ++i)
        {
            const Stage::BundleEntry& e = table.Entries[i];
            // Flags is a set of bits, so the deflate bit is masked out and other bits do not
            // change the word printed.
            std::cout << i << '\t' << Stage::AssetTypeName(e.Type) << '\t'
                      << ((e.Flags & Stage::BundleFormat::EntryDeflated) != 0 ? "deflated" : "stored") << '\t'
                      << e.StoredSize << '\t' << e.RawSize << '\t' << e.Path << '\n';
        }
    }
    catch (const Stage::BundleError& error)
    {
        std::cerr << "stage-pack: \"" << path << "\": " << error.what() << '\n';
        return 1;
    }
    return 0;
}

// Checks the container, every payload's size and CRC, and that every descriptor parses.
int Verify(const std::string& path)
{
    std::vector<std::uint8_t> bytes;
    if (!ReadFile(path, bytes))
    {
        std::cerr << "stage-pack: cannot read \"" << path << "\"\n";
        return 1;
    }
    try
    {
        Stage::BundleTable table = Stage::BundleReader::ReadTable(bytes);
        int failures = 0;
        for (const Stage::BundleEntry& e : table.Entries)
        {
            // The inner try keeps one bad entry from ending the run: it is reported and counted,
            // and the next is checked. A table that cannot be read leaves nothing to go through
            // and lands in the outer catch.
            try
            {
                std::vector<std::uint8_t> payload = Stage::BundleReader::ReadPayload(bytes, e);
                // Text assets are taken as raw content; other types carry an XML descriptor in
                // front, which is split off and parsed.
                if (e.Type != Stage::AssetType::TextAsset)
                {
                    auto described = Stage::BundleFormat::SplitDescribedPayload(payload);
                    pugi::xml_document doc;
                    pugi::xml_parse_result parsed =
                        doc.load_buffer(described.Descriptor.data(), described.Descriptor.size());
                    if (!parsed || !doc.first_child())
                    {
                        // Thrown as a BundleError so that the catch below reports it with the
                        // entry's path, like a size or CRC error.
                        throw Stage::BundleError(std::string("descriptor does not parse: ") + parsed.description());
                    }
                }
            }
            catch (const Stage::BundleError& error)
            {
                std::cerr << "stage-pack: \"" << path << "\": \"" << e.Path << "\": " << error.what() << '\n';
                ++failures;
            }
        }
        if (failures > 0)
        {
            return 1;
        }
        std::cout << "ok: " << table.Entries.size() << " entries\n";
    }
    catch (const Stage::BundleError& error)
    {
        std::cerr << "stage-pack: \"" << path << "\": " << error.what() << '\n';
        return 1;
    }
    return 0;
}

// Packs in memory first, so a source that cannot be packed fails before anything on disk is
// touched. Warnings go to stderr and do not change the exit code.
int Pack(const std::string& source, const std::string& output, const Stage::BundlePacker::Options& options)
{
    try
    {
        Stage::BundlePacker::Result result = Stage::BundlePacker::Pack(source, options);
        for (const std::string& warning : result.Warnings)
        {
            std::cerr << "stage-pack: warning: " << warning << '\n';
        }
        // Written beside the target and renamed, so a failed run never leaves a partial bundle.
        std::filesystem::path target(output);
        // A bare file name such as "ui.bundle" has no parent to create.
        if (target.has_parent_path())
        {
            std::filesystem::create_directories(target.parent_path());
        }
        std::filesystem::path temporary = target;
        // For "out/ui.bundle" this is "out/ui.bundle.partial". Staying in the same folder keeps
        // the rename on one file system.
        temporary += ".partial";
        {
            // The inner block closes the stream before the file is renamed.
            std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
            out.write(reinterpret_cast<const char*>(result.Bytes.data()),
                      static_cast<std::streamsize>(result.Bytes.size()));
            if (!out)
            {
                std::cerr << "stage-pack: cannot write \"" << temporary.string() << "\"\n";
                return 1;
            }
        }
        std::filesystem::rename(temporary, target);
    }
    catch (const Stage::BundleError& error)
    {
        std::cerr << "stage-pack: " << error.what() << '\n';
        return 1;
    }
    catch (const std::exception& error)
    {
        // Catches what is not a BundleError, such as the file system errors of create_directories
        // and rename.
        std::cerr << "stage-pack: " << error.what() << '\n';
        return 1;
    }
    return 0;
}
} // namespace

int main(int argc, char** argv)
{
    std::vector<std::string> args(argv + 1, argv + argc);
    // Both modes need exactly one file. With more or fewer arguments they fall through to the
    // loop, where "--list" is an unknown option and brings up the usage text.
    if (args.size() == 2 && args[0] == "--list")
    {
        return List(args[1]);
    }
    if (args.size() == 2 && args[0] == "--verify")
    {
        return Verify(args[1]);
    }
    std::vector<std::string> positional;
    Stage::BundlePacker::Options options;
    for (std::size_t i = 0; i < args.size(); ++i)
    {
        if (args[i] == "--deflate")
        {
            options.Deflate = true;
        }
        else if (args[i] == "--name" && i + 1 < args.size())
        {
            // Takes the next argument whatever it looks like and steps over it. A "--name" at the
            // very end fails the test above and ends in Usage. Given twice, the last one wins.
            options.Name = args[++i];
        }
        else if (args[i].starts_with("--"))
        {
            return Usage();
        }
        else
        {
            positional.push_back(args[i]);
        }
    }
    // Options may stand before, between or after the two paths; only the number of paths is
    // checked.
    if (positional.size() != 2)
    {
        return Usage();
    }
    return Pack(positional[0], positional[1], options);
}
