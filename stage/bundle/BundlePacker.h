#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace Stage
{

// Packs a readable folder into a bundle. Every file becomes one entry by its relative path, typed by
// its name:
//   .png .jpg .jpeg     texture (an optional NAME.png.sprites.xml beside it, root <Sprites>, gives
//                       the sprite table and is no entry itself)
//   .tex.xml            texture without pixels
//   .wav                audio clip (8- or 16-bit PCM)
//   .clip.xml           silent audio clip
//   .anim.xml .mat.xml .shader.xml .mesh.xml .font.xml .prefab.xml .cubemap.xml
//                       the matching type; the entry path loses the final ".xml"
//   .obj                mesh
//   anything else       text asset
// Order: the paths (or trailing-'*' prefixes) listed in an optional top-level "bundle.order" file
// first, then the rest in byte-wise path order. Identical input gives identical output.
class BundlePacker
{
public:
    struct Options
    {
        // Empty: the source folder's name.
        std::string Name;
        bool Deflate = false;
    };

    struct Result
    {
        std::vector<std::uint8_t> Bytes;
        // Files read, for build dependencies.
        std::vector<std::filesystem::path> Inputs;
        // Non-fatal remarks (an order line that names nothing).
        std::vector<std::string> Warnings;
    };

    // Throws BundleError naming the offending file.
    static Result Pack(const std::filesystem::path& sourceDir, const Options& options);
};

} // namespace Stage
