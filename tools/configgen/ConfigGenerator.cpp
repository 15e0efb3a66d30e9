#include "tools/configgen/ConfigGenerator.h"

#include <pugixml.hpp>

#include <algorithm>
#include <fstream>
#include <iterator>
#include <sstream>
#include <stdexcept>
#include <string_view>

namespace Server::Tools
{
namespace
{

// The documents whose records are repeated, by path, with the record element.
struct Repeated
{
    std::string_view Path;
    const char* Element;
};

constexpr Repeated RepeatedDocuments[] = {
    {"Items/Items.xml", "Item"},   {"Items/Equips.xml", "Equip"},         {"Skills/Skills.xml", "Skill"},
    {"Tasks/Tasks.xml", "Task"},   {"Creatures/Monsters.xml", "Monster"}, {"Creatures/NPCs.xml", "NPC"},
    {"Creatures/Pets.xml", "Pet"},
};

std::string ReadFile(const std::filesystem::path& path)
{
    std::ifstream in(path, std::ios::binary);
    if (!in)
    {
        throw std::runtime_error("Cannot read " + path.string());
    }
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Appends copies of the root's `element` records until there are at least `records`, each copy with the
// original's ID plus a multiple of the stride.
std::string Repeat(const std::string& text, const char* element, int records, const std::string& path)
{
    pugi::xml_document document;
    if (!document.load_buffer(text.data(), text.size()))
    {
        throw std::runtime_error(path + " is not well-formed");
    }
    pugi::xml_node root = document.document_element();
    std::vector<pugi::xml_node> originals;
    for (const pugi::xml_node& child : root.children(element))
    {
        originals.push_back(child);
    }
    if (originals.empty())
    {
        throw std::runtime_error(path + " has no <" + element + "> to repeat");
    }
    const int copies = (records + static_cast<int>(originals.size()) - 1) / static_cast<int>(originals.size());
    for (int copy = 1; copy < copies; ++copy)
    {
        for (const pugi::xml_node& original : originals)
        {
            pugi::xml_node added = root.append_copy(original);
            const long long id =
                original.attribute("ID").as_llong() + static_cast<long long>(copy) * ConfigGenerator::IdStride;
            added.attribute("ID").set_value(std::to_string(id).c_str());
        }
    }
    std::ostringstream out;
    document.save(out, "  ");
    return out.str();
}

} // namespace

std::vector<GeneratedDocument> ConfigGenerator::Generate(const std::filesystem::path& sampleConfig, int records)
{
    std::vector<GeneratedDocument> documents;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(sampleConfig))
    {
        if (!entry.is_regular_file())
        {
            continue;
        }
        std::string path = std::filesystem::relative(entry.path(), sampleConfig).generic_string();
        std::string text = ReadFile(entry.path());
        const auto repeated = std::find_if(std::begin(RepeatedDocuments), std::end(RepeatedDocuments),
                                           [&path](const Repeated& r) { return r.Path == path; });
        if (repeated != std::end(RepeatedDocuments))
        {
            text = Repeat(text, repeated->Element, records, path);
        }
        documents.push_back({std::move(path), std::move(text)});
    }
    std::sort(documents.begin(), documents.end(),
              [](const GeneratedDocument& a, const GeneratedDocument& b) { return a.Path < b.Path; });
    return documents;
}

void ConfigGenerator::Write(const std::vector<GeneratedDocument>& documents, const std::filesystem::path& folder)
{
    for (const GeneratedDocument& document : documents)
    {
        const std::filesystem::path target = folder / document.Path;
        std::filesystem::create_directories(target.parent_path());
        std::ofstream out(target, std::ios::binary);
        out.write(document.Text.data(), static_cast<std::streamsize>(document.Text.size()));
        if (!out)
        {
            throw std::runtime_error("Cannot write " + target.string());
        }
    }
}

} // namespace Server::Tools
