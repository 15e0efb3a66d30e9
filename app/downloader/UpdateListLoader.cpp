/*
 * Finds out what must be downloaded by comparing the local update list with the server's. Run
 * reads the local list, fetches the server's, lets Compare build the difference and passes the
 * result to Done, after which the scene object is destroyed. Errors in fetching, parsing or
 * comparing go through Fail instead, and the object then stays. MarkSavedListForDownloadAgain
 * works apart from such a run: it edits the list on disk so that a later comparison picks the file
 * up again.
 */
#include "app/downloader/UpdateListLoader.h"

#include "app/downloader/LoadVersion.h"
#include "app/downloader/PatchRequest.h"
#include "foundation/io/FileUtils.h"
#include "foundation/runtime/BKDebug.h"
#include "stage/app/Application.h"
#include "stage/scene/Scene.h"

#include <algorithm>
#include <stdexcept>

namespace Brannock::Engine::Downloader
{
using Utilities::BKDebug;
using Utilities::FileUtils;

namespace
{
// Compare calls this before it queues an entry. One bad or empty name throws and so ends the whole
// comparison, instead of skipping just that entry.
void RequireConfined(const std::string& fileName)
{
    if (fileName.empty() || !FileUtils::IsConfinedRelativePath(fileName))
    {
        throw std::runtime_error("The update list names a file outside the data folder: \"" + fileName + "\"");
    }
}
} // namespace

void UpdateListLoader::Start()
{
    // The routine gets a Ref rather than a bare pointer because it can outlive the component while
    // it waits for the server.
    StartRoutine(Run(Stage::Ref<UpdateListLoader>(this)), "UpdateListLoader");
}

void UpdateListLoader::Fail(const std::string& reason)
{
    BKDebug::LogError("Update list failed: {0}", reason);
    if (Faild)
    {
        Faild(reason);
    }
}

// Entries are matched by ID, and a new ID or a different MD5 queues the server's entry. With "a"
// stored locally for ID 7 and "b" on the server, 7 is queued and the local entry keeps "a", so it
// still differs next time if the download never finishes. Local entries the server no longer lists
// are left alone.
UpdateFiles UpdateListLoader::Compare(UpdateFiles& local, const UpdateFiles& server)
{
    if (!local.Files)
    {
        local.Files.emplace();
    }
    if (!local.ZipFiles)
    {
        local.ZipFiles.emplace();
    }
    UpdateFiles toDownload;
    toDownload.Files.emplace();
    toDownload.ZipFiles.emplace();
    for (const UpdateFile& file : server.Files.value_or(std::vector<UpdateFile>{}))
    {
        RequireConfined(file.FileName);
        const auto found = std::find_if(local.Files->begin(), local.Files->end(),
                                        [&](const UpdateFile& each) { return each.ID == file.ID; });
        if (found == local.Files->end() || found->MD5 != file.MD5)
        {
            toDownload.Files->push_back(file);
        }
    }
    for (const UpdateZipFile& zip : server.ZipFiles.value_or(std::vector<UpdateZipFile>{}))
    {
        RequireConfined(zip.FileName);
        const auto found = std::find_if(local.ZipFiles->begin(), local.ZipFiles->end(),
                                        [&](const UpdateZipFile& each) { return each.ID == zip.ID; });
        if (found == local.ZipFiles->end())
        {
            toDownload.ZipFiles->push_back(zip);
            UpdateZipFile pending = zip.Clone();
            // A new zip is also recorded locally, under a tag that differs from the server's. If
            // it is not downloaded in this run, the next comparison finds it by ID, sees the
            // difference and queues it again. New files get no such local entry here.
            pending.MD5 = PendingMD5;
            local.ZipFiles->push_back(std::move(pending));
        }
        else if (found->MD5 != zip.MD5)
        {
            toDownload.ZipFiles->push_back(zip);
        }
    }
    return toDownload;
}

// Returns true only when at least one entry was marked and the changed list was written. In the
// other cases nothing was marked or the write failed.
bool UpdateListLoader::MarkSavedListForDownloadAgain(const std::string& fileName)
{
    // Where the local list lives: the saved version information's name for it, else the packaged one's.
    std::string listName;
    for (const std::string& version : {FileUtils::GetPersistancePath(LoadVersion::VersionFile),
                                       FileUtils::GetStreamingAssetsPath(LoadVersion::VersionFile)})
    {
        const auto text = version.empty() ? std::nullopt : FileUtils::ReadAllText(version);
        if (!text)
        {
            continue;
        }
        try
        {
            listName = GameInfo::ParseText(*text).FileUpdateURL;
        }
        catch (const std::exception& error)
        {
            BKDebug::LogError("The version information \"{0}\" does not read: {1}", version, error.what());
        }
        if (!listName.empty() && FileUtils::IsConfinedRelativePath(listName))
        {
            break;
        }
        // Drops a name that failed the check, so that a rejected one is not still in place when
        // the loop runs out of candidates.
        listName.clear();
    }
    if (listName.empty())
    {
        return false;
    }
    const std::string localPath = FileUtils::GetFullPath(listName);
    const auto text = localPath.empty() ? std::nullopt : FileUtils::ReadAllText(localPath);
    if (!text)
    {
        return false;
    }
    UpdateFiles list;
    try
    {
        list = UpdateFiles::ParseText(*text);
    }
    catch (const std::exception& error)
    {
        // The comparison counts such a list as empty and fetches everything anyway.
        BKDebug::LogError("The local update list \"{0}\" does not read: {1}", localPath, error.what());
        return false;
    }
    if (list.MarkForDownloadAgain(fileName) == 0)
    {
        return false;
    }
    // The list is read through GetFullPath but written below the persistent data path, under the
    // same relative name.
    const std::string savedPath = FileUtils::Join(Stage::Application::PersistentDataPath(), listName);
    if (!FileUtils::WriteAllText(savedPath, list.ToXMLString()))
    {
        BKDebug::LogError("Cannot write the update list \"{0}\"", savedPath);
        return false;
    }
    return true;
}

Stage::Routine UpdateListLoader::Run(Stage::Ref<UpdateListLoader> self)
{
    // A missing or unreadable local list counts as empty: everything on the server is then new.
    const std::string localPath = FileUtils::GetFullPath(self->Info.FileUpdateURL);
    if (const auto text = localPath.empty() ? std::nullopt : FileUtils::ReadAllText(localPath))
    {
        try
        {
            self->m_LocalUpdateList = UpdateFiles::ParseText(*text);
        }
        catch (const std::exception& error)
        {
            BKDebug::LogError("The local update list \"{0}\" does not read and counts as empty: {1}", localPath,
                              error.what());
        }
    }

    // Shared with the fetch routine, which leaves its outcome in Error and Text for the lines
    // after the wait.
    auto request = std::make_shared<PatchRequest>();
    request->URL = PatchRequest::Address(self->Info.URL.value_or(""), self->Info.FileUpdateURL);
    Stage::Routine fetch = PatchRequest::Fetch(request);
    co_await fetch;
    // The component may have been destroyed during the wait. The routine then ends without
    // touching its members or calling a callback.
    if (self.Get() == nullptr)
    {
        co_return;
    }
    if (request->Error)
    {
        self->Fail(*request->Error);
        co_return;
    }
    // Parsing and comparing both report by throwing. The message is carried out of the try block,
    // so either failure leads to a single Fail call and Done is not reached.
    std::optional<std::string> failure;
    UpdateFiles toDownload;
    try
    {
        self->m_ServerUpdateList = UpdateFiles::ParseText(request->Text);
        toDownload = Compare(self->m_LocalUpdateList, self->m_ServerUpdateList);
    }
    catch (const std::exception& error)
    {
        failure = error.what();
    }
    if (failure)
    {
        self->Fail(*failure);
        co_return;
    }
    if (self->Done)
    {
        self->Done(self->m_LocalUpdateList, toDownload);
    }
    // Done may itself have destroyed the component, so the reference is asked again before its
    // scene object is used.
    if (UpdateListLoader* alive = self.Get())
    {
        Stage::Destroy(alive->GetSceneObject());
    }
}

} // namespace Brannock::Engine::Downloader
