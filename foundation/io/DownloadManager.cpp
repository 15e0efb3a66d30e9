/*
 * Runs each download as a routine that streams the body into a temporary file and then renames it
 * into place or removes it. The handler writes whenever the HTTP client delivers data, while the
 * routine wakes every 0.1 s to report progress. A file error does not stop the transfer: the
 * handler keeps its text, and the routine reads it once the request is done.
 */
#include "foundation/io/DownloadManager.h"

#include "foundation/http/HttpClient.h"
#include "foundation/io/FileUtils.h"
#include "foundation/runtime/BKDebug.h"
#include "stage/app/Application.h"

#include <filesystem>
#include <stdexcept>
#include <system_error>

namespace Brannock::Engine::Utilities
{

namespace fs = std::filesystem;

std::atomic<DownloadManager*> DownloadManager::s_Instance{nullptr};

namespace
{

// Drops the transfer and its temporary file when the routine is stopped before the end (its
// component destroyed or deactivated).
struct TransferGuard
{
    std::shared_ptr<Http::HttpRequest> Request;
    std::shared_ptr<DownloadManager::DownloadHandlerToFile> Handler;

    // Runs when the routine's frame is destroyed. After a normal end the request is done and
    // nothing happens. Otherwise the abort comes first, so no more data arrives once the temporary
    // file is removed.
    ~TransferGuard()
    {
        if (Request && !Request->IsDone())
        {
            Http::HttpClient::Instance().Abort(Request);
            Handler->Discard();
        }
    }
};

} // namespace

DownloadManager::DownloadHandlerToFile::DownloadHandlerToFile(std::string outputDir) : m_OutputDir(std::move(outputDir))
{
    if (m_OutputDir.empty())
    {
        Fail("The output path lies outside the persistent data folder");
        return;
    }
    const std::string temporary = TemporaryPath(m_OutputDir);
    std::error_code error;
    // The earlier output is removed before the transfer starts, so after a failed download no file
    // has this name, not even the old one. Errors from both removals are ignored.
    fs::remove(m_OutputDir, error);
    fs::remove(temporary, error);
    const fs::path parent = fs::path(m_OutputDir).parent_path();
    if (!parent.empty())
    {
        fs::create_directories(parent, error);
        if (error)
        {
            Fail("Cannot create the folder " + parent.string() + ": " + error.message());
            return;
        }
    }
    m_File.open(temporary, std::ios::binary | std::ios::out | std::ios::trunc);
    if (!m_File)
    {
        Fail("Cannot open the file " + temporary);
        return;
    }
    // Set only here, so each early return above leaves the handler failed.
    m_Success = true;
}

DownloadManager::DownloadHandlerToFile::~DownloadHandlerToFile()
{
    if (m_File.is_open())
    {
        m_File.close();
    }
}

void DownloadManager::DownloadHandlerToFile::Fail(const std::string& text)
{
    m_Success = false;
    m_FileError = text;
    BKDebug::LogException(std::runtime_error(text));
}

void DownloadManager::DownloadHandlerToFile::ReceiveContentLength(std::uint64_t length)
{
    m_TotalBytes = static_cast<std::int64_t>(length);
}

void DownloadManager::DownloadHandlerToFile::ReceiveData(const std::uint8_t* data, std::size_t size)
{
    // After a failure the rest of the body is dropped, and the counter holds only bytes the stream
    // accepted.
    if (data == nullptr || size == 0 || !m_Success)
    {
        return;
    }
    m_File.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    if (!m_File)
    {
        Fail("Cannot write the file " + TemporaryPath(m_OutputDir));
        return;
    }
    m_TotalDownloadedBytes += static_cast<std::int64_t>(size);
}

void DownloadManager::DownloadHandlerToFile::CompleteContent()
{
    // Finish, Commit and Discard can each lead here; the open check makes repeated calls harmless.
    if (m_File.is_open())
    {
        m_File.close();
        // Closing flushes the buffer, so a full disk may show up only now. An earlier error keeps
        // its text.
        if (m_File.fail() && m_Success)
        {
            Fail("Cannot finish the file " + TemporaryPath(m_OutputDir));
        }
    }
}

float DownloadManager::DownloadHandlerToFile::GetProgress() const
{
    // No announced length means no ratio, so progress stays 0. With one, 250 of 1000 bytes gives
    // 0.25.
    if (m_TotalBytes <= 0)
    {
        return 0.0f;
    }
    return static_cast<float>(static_cast<double>(m_TotalDownloadedBytes) / static_cast<double>(m_TotalBytes));
}

std::optional<std::vector<std::uint8_t>> DownloadManager::DownloadHandlerToFile::GetData() const
{
    if (m_OutputDir.empty())
    {
        return std::nullopt;
    }
    if (auto bytes = FileUtils::ReadAllBytes(m_OutputDir))
    {
        return bytes;
    }
    std::error_code error;
    if (fs::is_regular_file(TemporaryPath(m_OutputDir), error))
    {
        return FileUtils::ReadAllBytes(TemporaryPath(m_OutputDir));
    }
    return std::nullopt;
}

bool DownloadManager::DownloadHandlerToFile::Commit()
{
    CompleteContent();
    std::error_code error;
    // Both names are in the same folder, so the finished file takes its name without a copy.
    fs::rename(TemporaryPath(m_OutputDir), m_OutputDir, error);
    if (error)
    {
        Fail("Cannot move the download to " + m_OutputDir + ": " + error.message());
        return false;
    }
    return true;
}

void DownloadManager::DownloadHandlerToFile::Discard()
{
    CompleteContent();
    // With an empty path the temporary name would be just ".download" in the working directory,
    // which is not this handler's file.
    if (m_OutputDir.empty())
    {
        return;
    }
    std::error_code error;
    fs::remove(TemporaryPath(m_OutputDir), error);
}

void DownloadManager::Awake()
{
    s_Instance.store(this);
}

void DownloadManager::OnDestroy()
{
    DownloadManager* self = this;
    // Clears the pointer only if it still names this component; one that awoke later keeps its
    // place.
    s_Instance.compare_exchange_strong(self, nullptr);
}

void DownloadManager::Run(const std::shared_ptr<Downloader>& downloader)
{
    if (!downloader)
    {
        return;
    }
    downloader->Completed = false;
    downloader->HasError = false;
    StartRoutine(Download(downloader), "Download");
}

Stage::Routine DownloadManager::Download(std::shared_ptr<Downloader> downloader)
{
    // An empty relative path counts as confined, so it is refused separately; joined, it would
    // name the data folder itself.
    std::string outputPath =
        FileUtils::IsConfinedRelativePath(downloader->OutputFileDir) && !downloader->OutputFileDir.empty()
            ? FileUtils::Join(Stage::Application::PersistentDataPath(), downloader->OutputFileDir)
            : std::string();
    // A symbolic link on the way (or planted as the file or its temporary) must not lead the bytes out.
    if (!FileUtils::LeadsInsideItsRoot(outputPath) ||
        !FileUtils::LeadsInsideItsRoot(DownloadHandlerToFile::TemporaryPath(outputPath)))
    {
        outputPath.clear();
    }
    // A refused path still runs the transfer: the handler drops the body, and its error is
    // reported after a 200 reply.
    auto handler = std::make_shared<DownloadHandlerToFile>(outputPath);
    auto request = Http::HttpRequest::Download(downloader->URL, handler);
    Http::HttpClient::Instance().Send(request);
    TransferGuard guard{request, handler};

    while (!request->IsDone())
    {
        if (downloader->PreportProgress)
        {
            downloader->PreportProgress(request->DownloadProgress() * 100.0f);
        }
        Stage::WaitForSeconds wait{0.1};
        co_await wait;
    }

    // The status is judged first, so an exchange without a reply fails as "Error code: 0". Commit
    // is the last link of the chain and runs only when every earlier check has passed.
    const long status = request->ResponseCode();
    std::optional<std::string> failure;
    if (status != 200)
    {
        failure = "Error code: " + std::to_string(status);
    }
    else if (request->HasTransportError())
    {
        failure = request->Error();
    }
    else if (!handler->Success())
    {
        failure = handler->FileError();
    }
    else if (!handler->Commit())
    {
        failure = handler->FileError();
    }
    if (failure)
    {
        handler->Discard();
        if (downloader->Faild)
        {
            // This callback runs before the flags are set and still sees HasError and Completed
            // false. Complete runs last and sees the final record.
            downloader->Faild(*failure);
        }
        downloader->HasError = true;
    }
    downloader->ResponseCode = static_cast<int>(status);
    downloader->Completed = true;
    if (downloader->Complete)
    {
        downloader->Complete();
    }
}

} // namespace Brannock::Engine::Utilities
