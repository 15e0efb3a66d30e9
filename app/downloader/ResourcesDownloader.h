#pragma once

#include "app/downloader/UpdateFiles.h"
#include "stage/scene/Component.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

namespace Brannock::Engine::Downloader
{

// Fetches every file of the list to download, then every zip marked for the first download, one after
// another, and unpacks the zips into the persistent data folder. The list's MD5 is a version tag: when it has
// the form of a digest (32 hexadecimal digits), the item is checked against it before it is accepted; any other
// tag is taken as it is. A file replaces the old copy only once accepted. After every finished item the local
// update list is brought up to date and written out. One component per download run; it destroys itself
// one second after Completed. A run that fails stays idle.
class ResourcesDownloader : public Stage::Component
{
public:
    static constexpr int MaxTriedRedownloadTimes = 5;
    // The root object a download run lives on.
    static constexpr const char* ObjectName = "ResourcesDownloader";

    UpdateFiles ToDownloadFiles;
    // The download address (the version information's CdnUrl).
    std::string CdnUrl;
    // The local update list the finished items are recorded in, and how it is written to disk.
    std::shared_ptr<UpdateFiles> LocalUpdateFiles;
    std::function<void()> ExportUpdateList;

    std::function<void()> Completed;
    std::function<void(const std::string&)> Faild;
    std::function<void(const std::string&)> UpdateHint;
    std::function<void(const std::string&)> UpdateDownloadInfo;
    std::function<void(int done, int total)> UpdateTotalDownloadFiles;
    std::function<void(int percent, std::int64_t speed)> UpdateProgress;

    int TotalDownloadedFiles = 0;
    std::int64_t TotalDownloadedBytes = 0;
    std::int64_t LastUpdateTotalDownloadedBytesTick = 0;

    void Start() override;

    // "{0}{1}/Zip/{2}".
    [[nodiscard]] static std::string DownloadAddress(const std::string& cdnUrl, const std::string& fileName);

private:
    struct Item;
    enum class Outcome
    {
        Accepted,
        Retry,
        Failed,
    };

    static Stage::Routine StartDownload(Stage::Ref<ResourcesDownloader> self);
    static Stage::Routine FileRoutine(Stage::Ref<ResourcesDownloader> self, std::shared_ptr<bool> failed);
    static Stage::Routine ZipRoutine(Stage::Ref<ResourcesDownloader> self, std::shared_ptr<bool> failed);
    // Transfers the item until it is accepted (or the run fails); `*failed` tells which.
    static Stage::Routine Transfer(Stage::Ref<ResourcesDownloader> self, std::shared_ptr<Item> item,
                                   std::shared_ptr<bool> failed);
    static Stage::Routine RetryPause(Stage::Ref<ResourcesDownloader> self, std::string message);

    void ReportProgress(Item& item, float percent);
    void SendRunningTotal();
    void Fail(const std::string& reason);
    void Export();
};

} // namespace Brannock::Engine::Downloader
