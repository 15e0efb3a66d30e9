#pragma once

#include "stage/routine/Routine.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace Brannock::Engine::Utilities
{

// Unpacks zip archives into folders, and packs the bundles of a folder into one.
class ZipFileManager
{
public:
    // Unpacks every entry of the archive into fileDir ("\" in entry names is a folder separator).
    // The archive is unpacked beside fileDir first and moved in only when every entry came out,
    // so a failure leaves fileDir as it was. An entry whose name is absolute or climbs out of
    // fileDir fails the whole archive. Errors are logged; false on any error.
    static bool UnZipFile(std::string_view targetFile, std::string_view fileDir);

    // The same unpacking as a routine spread over frames: a frame after each entry, and within a file
    // a frame after every chunk once more than 1 MiB of it is copied. Ends at once when the archive
    // does not exist; any other failure escapes the routine (the target stays as it was).
    static Stage::Routine UnZipFileAsync(std::string targetFile, std::string fileDir);

    // The same, with the reason of a failure in error instead of the log.
    [[nodiscard]] static bool TryUnZipFile(std::string_view targetFile, std::string_view fileDir, std::string& error);

    // Writes the archive path holding every "*.native3d" file under folder (deflate, level 9),
    // named by its path relative to root with "/" separators, stamped with the current time.
    // md5 receives the archive's MD5 (upper-case hex) and fileLeng its length. False on error.
    static bool CompressDirectory(std::string_view root, std::string_view folder, std::string_view path,
                                  std::string& md5, std::int64_t& fileLeng);

    // The entry name as a path relative to the target folder ("/" separators, "." and ".."
    // resolved, a folder entry ending in "/"), or none when it is absolute or climbs out.
    [[nodiscard]] static std::optional<std::string> ResolveEntryName(std::string_view name);
};

} // namespace Brannock::Engine::Utilities
