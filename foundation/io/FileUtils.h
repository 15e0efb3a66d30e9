#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Brannock::Engine::Utilities
{

// File functions over the two content roots: the writable persistent data folder (downloads and the
// client's own files) and the packaged, read-only streaming-assets folder. Paths use '/' separators.
//
// A relative path given to the path functions comes from outside (update lists, zip entries,
// scripts), so it must stay inside its root: an absolute path or one with a ".." segment is refused
// and gives the empty string.
//
// A full path under one of the two roots must also lead inside it: symbolic links are followed (a
// final one whose target does not exist yet too), and a read, write, folder creation or delete whose
// real place lies outside the root's real folder is refused (nothing read, false, nothing deleted).
// A path under neither root is taken as given: the client builds those itself.
class FileUtils
{
public:
    // The downloaded copy when one exists, otherwise the packaged one.
    static std::string GetFullPath(const std::string& relativePath);
    // "{persistent}/{relativePath}" when a file or folder exists there, otherwise "".
    static std::string GetPersistancePath(const std::string& relativePath);
    // "{streaming-assets}/{relativePath}", whether or not anything is there.
    static std::string GetStreamingAssetsPath(const std::string& relativePath);

    // The file's bytes. A path under a streaming-assets root that is only reachable as a URL is
    // fetched instead (blocking). Null when neither gives data.
    static std::optional<std::vector<std::uint8_t>> ReadAllBytes(const std::string& filePath);
    // As ReadAllBytes, decoded as text: UTF-8 unless a byte-order mark says UTF-16, the mark dropped.
    static std::optional<std::string> ReadAllText(const std::string& filePath);

    // Replace (or, for AppendAllText, extend) the file, creating its folder. False when the path
    // names no file (no extension in its last segment) or the file cannot be written.
    [[nodiscard]] static bool WriteAllText(const std::string& filePath, std::string_view content);
    [[nodiscard]] static bool WriteAllBytes(const std::string& filePath, const std::vector<std::uint8_t>& data);
    [[nodiscard]] static bool AppendAllText(const std::string& filePath, std::string_view content);

    // Deletes the file there, else the folder there with everything in it, else nothing. A symbolic
    // link is removed itself, with or without a trailing separator; what it points to stays.
    static void Delete(const std::string& fullPath);
    // Creates the folder when the path names a folder (no extension) and it does not exist yet.
    static bool CreateDirectory(const std::string& fullPath);

    // The last segment has an extension.
    static bool IsFile(const std::string& path);
    static bool IsDirectory(const std::string& path) { return !IsFile(path); }

    // True for a path that stays inside whatever root it is joined to: not absolute (no leading
    // separator, no drive or scheme), no ".." segment, no NUL. Both '/' and '\' count as separators.
    static bool IsConfinedRelativePath(std::string_view relativePath);
    // False for a path under a content root whose real place, symbolic links followed, is outside it.
    static bool LeadsInsideItsRoot(const std::string& fullPath);
    // "root/relative" (no doubled separator).
    static std::string Join(std::string_view root, std::string_view relativePath);
};

} // namespace Brannock::Engine::Utilities
