#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace Server::Tools
{

// One document of a generated Config: its path under the Config folder and its text.
struct GeneratedDocument
{
    std::string Path;
    std::string Text;
};

// The sample Config's documents, with the records of the large documents (items, equipment, skills, tasks,
// monsters, NPCs, pets) repeated until each holds at least `records` records. Copies keep the sample's
// shapes and take new IDs (the sample's ID plus a multiple of `IdStride`), so every copy reads as the
// original does. Other documents are taken as they are.
class ConfigGenerator
{
public:
    static constexpr int IdStride = 10000;

    [[nodiscard]] static std::vector<GeneratedDocument> Generate(const std::filesystem::path& sampleConfig,
                                                                 int records);
    // Writes the documents under `folder`, creating the sub-folders.
    static void Write(const std::vector<GeneratedDocument>& documents, const std::filesystem::path& folder);
};

} // namespace Server::Tools
