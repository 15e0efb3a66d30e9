/*
 * Downloads the listed files and then the zip archives, one at a time, and keeps the local update
 * list in step with what has been accepted. StartDownload awaits FileRoutine and then ZipRoutine,
 * and both pass each item to Transfer, which fetches, checks, retries and counts it. The routines
 * return no value, so a shared failed flag tells the outer ones to stop; Fail has by then been
 * called if the component still exists. After each wait the component reference is checked again,
 * because the object may be gone.
 */
#include "app/downloader/ResourcesDownloader.h"

#include "data/session/Global.h"
#include "foundation/crypto/BKCrypto.h"
#include "foundation/io/DownloadManager.h"
#include "foundation/io/FileUtils.h"
#include "foundation/runtime/BKDebug.h"
#include "foundation/runtime/DateTimeUtils.h"
#include "foundation/zip/ZipFileManager.h"
#include "gui/UIFactory.h"
#include "stage/app/Application.h"
#include "stage/scene/Scene.h"

#include <fmt/format.h>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <system_error>

namespace Brannock::Engine::Downloader
{
using Logic::Global;
using LuaSystem::UIFactory;
using Utilities::BKCrypto;
using Utilities::BKDebug;
using Utilities::DateTimeUtils;
using Utilities::DownloadManager;
using Utilities::FileUtils;
using Utilities::ZipFileManager;
namespace fs = std::filesystem;

// The state of the item being fetched.
struct ResourcesDownloader::Item
{
    // Item is shared by Transfer, its caller and the progress callback, so it lives until the last
    // of them lets go.
    std::string FileName;
    std::string MD5;
    // Taken from the list, not from the transfer; progress percentages are turned into bytes with
    // it.
    int FileSize = 0;
    bool IsZip = false;
    // Relative to the persistent data folder. Every item lands in "Temp/" first and is accepted from there.
    std::string OutputFileDir;
    // Counts from 1 and is never reset, so for an archive failed fetches and failed unpackings use
    // up the same allowance.
    int Attempt = 1;
    // The running total when this attempt began. Progress is added to it, and a failed attempt
    // goes back to it.
    std::int64_t StartBytes = 0;
    std::int64_t LastSpeedTick = 0;
    std::int64_t LastSpeed = 0;
    double LastBytes = 0.0;
};

namespace
{
// Changes only a to z, independent of the locale, which is enough for comparing hexadecimal
// digits.
std::string Upper(std::string text)
{
    std::transform(text.begin(), text.end(), text.begin(),
                   [](unsigned char c) { return static_cast<char>(c >= 'a' && c <= 'z' ? c - 'a' + 'A' : c); });
    return text;
}

std::string PersistentPath(const std::string& relative)
{
    return FileUtils::Join(Stage::Application::PersistentDataPath(), relative);
}

// The list's MD5 is a version tag. Only a tag that has the form of a digest (32 hexadecimal digits, either
// case) is checked against the downloaded bytes; any other tag says nothing about them.
bool IsDigest(const std::string& tag)
{
    return tag.size() == 32 && std::all_of(tag.begin(), tag.end(), [](unsigned char c) { return std::isxdigit(c); });
}

// The downloaded bytes match the list's digest when it names one, and a file then takes its place. False (the
// temporary copy removed) otherwise.
bool Accept(const std::string& temporary, const std::string& fileName, const std::string& md5, bool isZip)
{
    if (IsDigest(md5))
    {
        const auto actual = BKCrypto::MD5Crypto::MakeFileMD5Hash(temporary);
        // A file that cannot be hashed counts as a mismatch. Both sides are raised to upper case
        // because the list may use either.
        if (!actual || Upper(*actual) != Upper(md5))
        {
            BKDebug::LogError("The download of {0} does not match its MD5 {1} (got {2})", fileName, md5,
                              actual.value_or("nothing"));
            FileUtils::Delete(temporary);
            return false;
        }
    }
    // An archive stays in "Temp/" for ZipRoutine to unpack and delete; only plain files are moved
    // from here.
    if (isZip)
    {
        return true;
    }
    const std::string target = PersistentPath(fileName);
    if (!FileUtils::LeadsInsideItsRoot(target))
    {
        FileUtils::Delete(temporary);
        return false;
    }
    std::error_code error;
    // The error of this call is overwritten by the rename. If the folder could not be made, the
    // rename fails and that is what gets reported.
    fs::create_directories(fs::path(target).parent_path(), error);
    fs::rename(temporary, target, error);
    if (error)
    {
        BKDebug::LogError("Cannot put the download of {0} in place: {1}", fileName, error.message());
        FileUtils::Delete(temporary);
        return false;
    }
    return true;
}
} // namespace

// No separator is put between the base and the platform word, so cdnUrl has to end in its own
// slash.
std::string ResourcesDownloader::DownloadAddress(const std::string& cdnUrl, const std::string& fileName)
{
    return cdnUrl + Global::GetDeviceForWebURL() + "/Zip/" + fileName;
}

void ResourcesDownloader::Start()
{
    StartRoutine(StartDownload(Stage::Ref<ResourcesDownloader>(this)), "StartDownload");
}

void ResourcesDownloader::Fail(const std::string& reason)
{
    BKDebug::LogError("Download failed: {0}", reason);
    if (Faild)
    {
        Faild(reason);
    }
}

void ResourcesDownloader::Export()
{
    if (ExportUpdateList)
    {
        ExportUpdateList();
    }
}

void ResourcesDownloader::SendRunningTotal()
{
    const std::int64_t now = DateTimeUtils::NowTicks();
    // Ticks are used as milliseconds, so the hint goes out at most twice a second. A call inside
    // the window is dropped, not postponed.
    if (now - LastUpdateTotalDownloadedBytesTick < 500)
    {
        return;
    }
    LastUpdateTotalDownloadedBytesTick = now;
    if (UpdateHint)
    {
        UpdateHint(fmt::format("Tổng số đã tải: {}/{}", Global::BytesToString(TotalDownloadedBytes),
                               Global::BytesToString(ToDownloadFiles.TotalBytes())));
    }
}

// Works from the percentage alone. With FileSize 2000 and 25 percent, bytesNow is 500; if
// StartBytes is 3000, the total becomes 3500. The total is set, not added to, so repeated reports
// of the same percentage do not count twice.
void ResourcesDownloader::ReportProgress(Item& item, float percent)
{
    const std::int64_t now = DateTimeUtils::NowTicks();
    const double bytesNow = static_cast<double>(item.FileSize) * percent / 100.0;
    // Speed is an average over at least one second: 500 bytes more after 1000 ticks gives 500 per
    // second. Until the first second has passed it stays 0, and between measurements the last
    // value is reported again.
    if (now - item.LastSpeedTick >= 1000)
    {
        const double seconds = static_cast<double>(now - item.LastSpeedTick) / 1000.0;
        item.LastSpeed = static_cast<std::int64_t>((bytesNow - item.LastBytes) / seconds);
        item.LastSpeedTick = now;
        item.LastBytes = bytesNow;
    }
    if (UpdateProgress)
    {
        UpdateProgress(static_cast<int>(percent), item.LastSpeed);
    }
    TotalDownloadedBytes = item.StartBytes + static_cast<std::int64_t>(bytesNow);
    SendRunningTotal();
}

// Shows the message in the waiting box for two seconds and then closes it. It never touches the
// component, so it runs to its end even if that is destroyed meanwhile.
Stage::Routine ResourcesDownloader::RetryPause(Stage::Ref<ResourcesDownloader> self, std::string message)
{
    (void)self;
    UIFactory::ShowWaitingBox(message);
    Stage::WaitForSeconds pause{2.0};
    co_await pause;
    UIFactory::CloseWaitingBox();
}

// Repeats until the item is accepted, the attempts run out or the component is gone. On return, a
// false flag means the item was accepted and counted; for a plain file it is then also in its
// final place, for an archive it waits in "Temp/".
Stage::Routine ResourcesDownloader::Transfer(Stage::Ref<ResourcesDownloader> self, std::shared_ptr<Item> item,
                                             std::shared_ptr<bool> failed)
{
    for (;;)
    {
        ResourcesDownloader* downloader = self.Get();
        DownloadManager* manager = DownloadManager::Instance();
        if (downloader == nullptr)
        {
            *failed = true;
            co_return;
        }
        if (manager == nullptr)
        {
            downloader->Fail("There is no download manager");
            *failed = true;
            co_return;
        }
        if (downloader->UpdateDownloadInfo)
        {
            downloader->UpdateDownloadInfo(fmt::format("Đang tải: {}.", item->FileName));
        }
        // Each attempt starts its measurements afresh; otherwise the first speed of a retry would
        // be worked out against the bytes of the failed one.
        item->LastSpeedTick = DateTimeUtils::NowTicks();
        item->LastSpeed = 0;
        item->LastBytes = 0.0;
        item->StartBytes = downloader->TotalDownloadedBytes;
        auto transfer = DownloadManager::Create();
        transfer->URL = DownloadAddress(downloader->CdnUrl, item->FileName);
        transfer->OutputFileDir = item->OutputFileDir;
        // The callback holds a reference and the shared item by value, so a late report after the
        // component is destroyed does nothing.
        transfer->PreportProgress = [self, item](float percent)
        {
            if (ResourcesDownloader* alive = self.Get())
            {
                alive->ReportProgress(*item, percent);
            }
        };
        manager->Run(transfer);
        Stage::WaitUntil done{[transfer] { return transfer->Completed; }};
        co_await done;
        downloader = self.Get();
        if (downloader == nullptr)
        {
            *failed = true;
            co_return;
        }
        // A 404 ends the whole download at once, with no retry.
        if (transfer->ResponseCode == 404)
        {
            downloader->Fail(fmt::format(
                "Có lỗi khi tải xuống File {}, hãy liên hệ với Admin hoặc hỗ trợ để được xử lý", item->FileName));
            *failed = true;
            co_return;
        }
        // Accept runs only after a transfer without error, and for a plain file it also moves the
        // file into place, so it must be called just once per fetch.
        const bool accepted =
            !transfer->HasError && Accept(PersistentPath(item->OutputFileDir), item->FileName, item->MD5, item->IsZip);
        if (!accepted)
        {
            // Attempts up to the limit are followed by another try, so the limit counts retries:
            // with a limit of 3, the fourth failed fetch gives up.
            if (item->Attempt > MaxTriedRedownloadTimes)
            {
                downloader->Fail(fmt::format("Có lỗi khi tải xuống File {}, đã thử {} lần nhưng không có tác dụng. Hãy "
                                             "liên hệ với Admin hoặc hỗ trợ để được trợ giúp!",
                                             item->FileName, item->Attempt));
                *failed = true;
                co_return;
            }
            // Takes back the bytes the failed attempt reported, because the next pass reads its
            // StartBytes from this total.
            downloader->TotalDownloadedBytes = item->StartBytes;
            Stage::Routine pause =
                RetryPause(self, fmt::format("Có lỗi khi tải xuống File {}, đang thử lại {}/{} lần.", item->FileName,
                                             item->Attempt, MaxTriedRedownloadTimes));
            co_await pause;
            ++item->Attempt;
            continue;
        }
        if (downloader->UpdateProgress)
        {
            downloader->UpdateProgress(100, 0);
        }
        // Sets the exact end value whatever the last reported percentage was: 3000 at the start
        // and a size of 2000 give 5000.
        downloader->TotalDownloadedBytes = item->StartBytes + item->FileSize;
        downloader->SendRunningTotal();
        ++downloader->TotalDownloadedFiles;
        if (downloader->UpdateTotalDownloadFiles)
        {
            downloader->UpdateTotalDownloadFiles(downloader->TotalDownloadedFiles, downloader->ToDownloadFiles.Count());
        }
        co_return;
    }
}

Stage::Routine ResourcesDownloader::FileRoutine(Stage::Ref<ResourcesDownloader> self, std::shared_ptr<bool> failed)
{
    // The list is copied into the coroutine, so the loop and its references stay valid across the
    // waits even if the component goes away.
    const std::vector<UpdateFile> files = self->ToDownloadFiles.Files.value_or(std::vector<UpdateFile>{});
    for (const UpdateFile& file : files)
    {
        auto item = std::make_shared<Item>();
        item->FileName = file.FileName;
        item->MD5 = file.MD5;
        item->FileSize = file.FileSize;
        item->OutputFileDir = "Temp/" + file.FileName;
        Stage::Routine transfer = Transfer(self, item, failed);
        co_await transfer;
        ResourcesDownloader* downloader = self.Get();
        // Transfer has already reported the failure, so nothing is reported again here.
        if (*failed || downloader == nullptr)
        {
            co_return;
        }
        if (downloader->LocalUpdateFiles)
        {
            auto& local = downloader->LocalUpdateFiles->Files;
            if (!local)
            {
                local.emplace();
            }
            // Entries are matched by ID, not by name, so a file renamed in the new list updates
            // its old entry instead of adding a second one.
            const auto found =
                std::find_if(local->begin(), local->end(), [&](const UpdateFile& each) { return each.ID == file.ID; });
            if (found == local->end())
            {
                local->push_back(file);
            }
            else
            {
                found->FileName = file.FileName;
                found->MD5 = file.MD5;
                found->FileSize = file.FileSize;
                found->IsEncryption = file.IsEncryption;
            }
        }
        // Called after each accepted file, so the exported list never names a new version before
        // that file is in place.
        downloader->Export();
    }
}

Stage::Routine ResourcesDownloader::ZipRoutine(Stage::Ref<ResourcesDownloader> self, std::shared_ptr<bool> failed)
{
    const std::vector<UpdateZipFile> zips = self->ToDownloadFiles.ZipFiles.value_or(std::vector<UpdateZipFile>{});
    for (const UpdateZipFile& zip : zips)
    {
        ResourcesDownloader* downloader = self.Get();
        if (downloader == nullptr)
        {
            co_return;
        }
        // Every later use of ZipFiles in this loop relies on the list existing, so it is created
        // before either branch.
        if (downloader->LocalUpdateFiles && !downloader->LocalUpdateFiles->ZipFiles)
        {
            downloader->LocalUpdateFiles->ZipFiles.emplace();
        }
        // Archives not marked for the first download are not fetched here. They are only recorded,
        // with PendingMD5 in place of their real tag, and the counters do not move.
        if (!zip.IsFirstDownload)
        {
            if (downloader->LocalUpdateFiles)
            {
                UpdateZipFile pending = zip.Clone();
                pending.MD5 = UpdateFiles::PendingMD5;
                downloader->LocalUpdateFiles->ZipFiles->push_back(std::move(pending));
            }
            downloader->Export();
            continue;
        }
        auto item = std::make_shared<Item>();
        item->FileName = zip.FileName;
        item->MD5 = zip.MD5;
        item->FileSize = zip.FileSize;
        item->IsZip = true;
        item->OutputFileDir = "Temp/" + zip.FileName;
        for (;;)
        {
            // Transfer adds the archive to both counters as soon as it has arrived, so the values
            // from before are kept in case unpacking fails.
            const std::int64_t bytesBefore = self.Get() != nullptr ? self->TotalDownloadedBytes : 0;
            const int filesBefore = self.Get() != nullptr ? self->TotalDownloadedFiles : 0;
            Stage::Routine transfer = Transfer(self, item, failed);
            co_await transfer;
            downloader = self.Get();
            if (*failed || downloader == nullptr)
            {
                co_return;
            }
            if (downloader->UpdateDownloadInfo)
            {
                downloader->UpdateDownloadInfo(fmt::format("Đang giải nén {}.", zip.FileName));
            }
            // Puts a frame between the message and the unpacking, which runs in one blocking call;
            // without it both would fall in the same frame.
            Stage::NextFrame frame;
            co_await frame;
            downloader = self.Get();
            if (downloader == nullptr)
            {
                co_return;
            }
            const std::string archive = PersistentPath(item->OutputFileDir);
            if (ZipFileManager::UnZipFile(archive, Stage::Application::PersistentDataPath()))
            {
                FileUtils::Delete(archive);
                if (downloader->LocalUpdateFiles)
                {
                    auto& zipsNow = downloader->LocalUpdateFiles->ZipFiles;
                    const auto found = std::find_if(zipsNow->begin(), zipsNow->end(),
                                                    [&](const UpdateZipFile& each) { return each.ID == zip.ID; });
                    // Here the whole entry is replaced, so an earlier pending tag gives way to the
                    // real one, and only after the archive has been unpacked.
                    if (found == zipsNow->end())
                    {
                        zipsNow->push_back(zip);
                    }
                    else
                    {
                        *found = zip;
                    }
                }
                downloader->Export();
                break;
            }
            FileUtils::Delete(archive);
            // Attempt may already have been raised inside Transfer. With a limit of 3, two failed
            // fetches leave this archive at attempt 3, so one more retry is left.
            if (item->Attempt > MaxTriedRedownloadTimes)
            {
                downloader->Fail(fmt::format("Có lỗi giải nén File {}, đã thử tải lại {} lần nhưng không có tác dụng. "
                                             "Hãy liên hệ với Admin hoặc hỗ trợ để được trợ giúp!",
                                             zip.FileName, item->Attempt));
                *failed = true;
                co_return;
            }
            // The archive is fetched again: its bytes and its count are taken back first so they count once.
            downloader->TotalDownloadedBytes = bytesBefore;
            // Without this a second fetch would count the same archive twice, and the file count
            // could pass the total.
            downloader->TotalDownloadedFiles = filesBefore;
            Stage::Routine pause = RetryPause(self, fmt::format("Giải nén {} bị lỗi. Đang thử tải lại {}/{} lượt.",
                                                                zip.FileName, item->Attempt, MaxTriedRedownloadTimes));
            co_await pause;
            ++item->Attempt;
        }
    }
}

Stage::Routine ResourcesDownloader::StartDownload(Stage::Ref<ResourcesDownloader> self)
{
    // One flag serves both routines, so a failed file also keeps the archives from being started.
    auto failed = std::make_shared<bool>(false);
    Stage::Routine files = FileRoutine(self, failed);
    co_await files;
    if (*failed || self.Get() == nullptr)
    {
        co_return;
    }
    Stage::Routine zips = ZipRoutine(self, failed);
    co_await zips;
    if (*failed || self.Get() == nullptr)
    {
        co_return;
    }
    if (self->Completed)
    {
        self->Completed();
    }
    // Completed may have destroyed the component, so the reference is asked again before the hint
    // is sent.
    if (ResourcesDownloader* alive = self.Get(); alive != nullptr && alive->UpdateHint)
    {
        alive->UpdateHint("Tải tài nguyên hoàn tất!");
    }
    Stage::WaitForSeconds linger{1.0};
    co_await linger;
    if (ResourcesDownloader* alive = self.Get())
    {
        // Only the component is destroyed, not the object that carries it. This is reached only
        // after success; after a failure the component stays.
        Stage::Destroy(*alive);
    }
}

} // namespace Brannock::Engine::Downloader
