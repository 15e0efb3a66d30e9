#pragma once

#include "app/downloader/GameInfo.h"
#include "app/downloader/UpdateFiles.h"
#include "stage/scene/Component.h"

#include <functional>
#include <string>

namespace Brannock::Engine::Downloader
{

// The update-list comparison, a one-shot component: the local list (the downloaded copy, else the
// packaged one) against the patch service's. Done gets the local list, which gains a "PENDING" entry
// for every new zip, and the list to download. Destroys its object after Done; after Faild it stays.
class UpdateListLoader : public Stage::Component
{
public:
    static constexpr const char* PendingMD5 = UpdateFiles::PendingMD5;

    // The version information in force (its URL and FileUpdateURL); set with the callbacks.
    GameInfo Info;
    std::function<void(const UpdateFiles& localList, const UpdateFiles& toDownload)> Done;
    std::function<void(const std::string&)> Faild;

    void Start() override;

    // The comparison itself; `local` gains the "PENDING" entries. Throws std::runtime_error for a server
    // entry whose name would lead out of the data folder.
    [[nodiscard]] static UpdateFiles Compare(UpdateFiles& local, const UpdateFiles& server);

    // Marks a file for download again in the saved local list, before this run's version information is
    // known: the list the comparison will read (named by the saved version information, else the packaged
    // one) gets the pending MD5 for that file and is written to the data folder. False when no readable list
    // names the file.
    static bool MarkSavedListForDownloadAgain(const std::string& fileName);

private:
    static Stage::Routine Run(Stage::Ref<UpdateListLoader> self);
    void Fail(const std::string& reason);

    UpdateFiles m_LocalUpdateList;
    UpdateFiles m_ServerUpdateList;
};

} // namespace Brannock::Engine::Downloader
