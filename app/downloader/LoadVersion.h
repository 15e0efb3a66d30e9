#pragma once

#include "app/downloader/GameInfo.h"
#include "stage/scene/Component.h"

#include <functional>
#include <optional>
#include <string>

namespace Brannock::Engine::Downloader
{

enum class LoadVersionResult
{
    PlayGame = 0,
    RequireReDownloadApp = 1,
    RequireDownloadResource = 2,
};

// The version check, a one-shot component: reads the packaged and the saved "Version.xml", asks the
// patch service for its copy and compares. Destroys its object after Done; after Faild it stays, idle.
class LoadVersion : public Stage::Component
{
public:
    static constexpr const char* VersionFile = "Version.xml";

    std::function<void(const GameInfo&, LoadVersionResult)> Done;
    std::function<void(const std::string&)> Faild;
    // The patch service's address given by the settings; replaces the local copy's URL when set.
    std::optional<std::string> ServiceURL;

    void Start() override;

    // The result of comparing the local and the server's information; nothing when a version does not read
    // as an integer.
    [[nodiscard]] static std::optional<LoadVersionResult> Compare(const GameInfo& local, const GameInfo& server);

private:
    static Stage::Routine Run(Stage::Ref<LoadVersion> self);
    void Fail(const std::string& reason);

    std::optional<GameInfo> m_LocalGameInfo;
    std::optional<GameInfo> m_StreamingAssetGameInfo;
    std::optional<GameInfo> m_ServerGameInfo;
};

} // namespace Brannock::Engine::Downloader
