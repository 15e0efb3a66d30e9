#pragma once

#include "tools/localworld/LocalHttpService.h"

#include <cstdint>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

namespace LocalWorld
{

// The patch service over HTTP on 127.0.0.1: the version information "{platform}/Version.xml", the update
// list "{platform}/UpdateList.xml" and the downloads "{platform}/Zip/{name}" of the files and zips it
// offers, each listed with the MD5 of its bytes (or, switched, with a version tag). Switches make it announce a
// newer application, answer requests with 500 for a while, answer 404 for a name, or serve altered bytes.
class LocalPatchService final : public LocalHttpService
{
public:
    static constexpr const char* UpdateListName = "UpdateList.xml";
    static constexpr int ApplicationVersion = 95;

    struct Offer
    {
        int ID = 0;
        std::string Name;
        std::vector<std::uint8_t> Bytes;
        bool IsZip = false;
        bool IsFirstDownload = true;
        // The bytes the update list describes (size and digest) when they are not the served ones.
        std::optional<std::vector<std::uint8_t>> Listed;
    };

    // How a broken bundle is broken: cut short (its first half kept), or one byte (the middle one) flipped.
    enum class Breakage
    {
        Truncated,
        FlippedByte,
    };
    // What the update-list entry of a broken bundle describes: the bytes served (a server that holds a broken
    // file: the download checks pass) or the intact bundle (the download fails its check).
    enum class Listing
    {
        Served,
        Intact,
    };
    // The file of a bundle the patch service can serve broken: "Config" "Config.native3d", "Interface"
    // "Interface.native3d", "Resources" "Resources.bundle"; nothing for another name.
    [[nodiscard]] static std::optional<std::string> BundleFile(const std::string& bundle);
    [[nodiscard]] static std::vector<std::uint8_t> Broken(std::vector<std::uint8_t> bytes, Breakage how);
    // Offers the bundle's file, read from the folder of the packed content, broken, under its own name; false
    // (with the reason in `error`) for an unknown bundle or a file that cannot be read.
    bool OfferBrokenBundle(int id, const std::string& contentFolder, const std::string& bundle, Breakage how,
                           Listing listing, std::string& error);

    LocalPatchService();
    ~LocalPatchService() override;
    // "http://127.0.0.1:{port}/": the base address of the documents and downloads.
    [[nodiscard]] std::string BaseUrl() const;

    // The account and log service addresses the version information names.
    void SetAccountServiceBase(const std::string& base);
    void SetResourceVersion(int version);
    // The application version announced: 95, or a newer one with the switch on.
    void SetNewerApplication(bool newer);
    // Any text as the application version (a broken document).
    void SetApplicationVersion(const std::string& version);
    void AddFile(int id, const std::string& name, std::vector<std::uint8_t> bytes);
    void AddZip(int id, const std::string& name, std::vector<std::uint8_t> bytes, bool firstDownload = true);
    // The next `count` requests for that path (relative to the platform folder, "Zip/{name}" or a document
    // name) get status 500.
    void FailNext(const std::string& path, int count);
    // Requests for that path get 404 until cleared.
    void SetMissing(const std::string& path, bool missing);
    // The next `count` downloads of that name get bytes other than the listed ones.
    void CorruptNext(const std::string& name, int count);
    // The update list's MD5 of each offer: a version tag ("rev-" and the first 8 digits of its digest, which is
    // no digest) with the switch on, the digest of its bytes (upper case) with it off.
    void SetVersionTags(bool on);
    [[nodiscard]] static std::string VersionTagOf(const std::vector<std::uint8_t>& bytes);

    [[nodiscard]] std::string VersionDocument() const;
    [[nodiscard]] std::string UpdateListDocument() const;
    // Every request path as it arrived, in order.
    [[nodiscard]] std::vector<std::string> Requests() const;

    // A zip archive (stored entries) holding the named files, for offers and tests.
    [[nodiscard]] static std::vector<std::uint8_t> MakeZip(const std::map<std::string, std::string>& entries);

private:
    httplib::Server& HttpServer() override;
    void OnBound(int port) override;

    struct Impl;
    std::unique_ptr<Impl> m_Impl;
};

} // namespace LocalWorld
