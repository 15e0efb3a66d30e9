#pragma once

#include "foundation/http/HttpRequest.h"
#include "stage/routine/Routine.h"
#include "stage/scene/Component.h"

#include <atomic>
#include <cstdint>
#include <fstream>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace Brannock::Engine::Utilities
{

// Downloads one URL into a file under the persistent data folder, reporting progress and the outcome.
// The body streams into "<file>.download" and takes the file's name only once the whole body has
// arrived, so a failed or cut-short download never leaves a partial file where the client reads.
// A start-scene component; its transfers move on in MainThread's per-frame poll.
class DownloadManager : public Stage::Component
{
public:
    // The record a caller fills and watches.
    struct Downloader
    {
        std::string URL;
        // Relative to the persistent data folder; it may not climb out of it.
        std::string OutputFileDir;
        // Progress in percent, 0 to 100, every 0.1 s while the transfer runs.
        std::function<void(float)> PreportProgress;
        // The download ended, whatever the outcome.
        std::function<void()> Complete;
        // The reason of a failure.
        std::function<void(const std::string&)> Faild;
        bool Completed = false;
        bool HasError = false;
        int ResponseCode = 0;
        bool IsBackground = false;
    };

    // Streams a reply body into a file. The body goes to a temporary file beside the output path.
    class DownloadHandlerToFile : public Http::IHttpBodySink
    {
    public:
        // `outputDir` is the full output path; an empty one (a refused relative path) fails at once.
        explicit DownloadHandlerToFile(std::string outputDir);
        ~DownloadHandlerToFile() override;

        static std::string TemporaryPath(const std::string& outputDir) { return outputDir + ".download"; }

        const std::string& OutputDir() const { return m_OutputDir; }
        bool Success() const { return m_Success; }
        const std::string& FileError() const { return m_FileError; }
        std::int64_t TotalDownloadedBytes() const { return m_TotalDownloadedBytes; }
        std::int64_t TotalBytes() const { return m_TotalBytes; }

        void ReceiveContentLength(std::uint64_t length) override;
        void ReceiveData(const std::uint8_t* data, std::size_t size) override;
        void CompleteContent() override;
        float GetProgress() const override;
        // The whole output file (or the temporary one before it is committed); null when neither exists.
        std::optional<std::vector<std::uint8_t>> GetData() const;

        // Gives the temporary file the output name; false (with FileError set) when that fails.
        bool Commit();
        // Removes the temporary file.
        void Discard();

    private:
        void Fail(const std::string& text);

        std::string m_OutputDir;
        std::ofstream m_File;
        bool m_Success = false;
        std::string m_FileError;
        std::int64_t m_TotalDownloadedBytes = 0;
        std::int64_t m_TotalBytes = 0;
    };

    static DownloadManager* Instance() { return s_Instance.load(); }
    static std::shared_ptr<Downloader> Create() { return std::make_shared<Downloader>(); }

    // Starts the download on this component.
    void Run(const std::shared_ptr<Downloader>& downloader);

    void Awake() override;
    void OnDestroy() override;

private:
    static Stage::Routine Download(std::shared_ptr<Downloader> downloader);

    static std::atomic<DownloadManager*> s_Instance;
};

} // namespace Brannock::Engine::Utilities
