/*
 * Decides whether the client can play, must fetch content or needs a new application. Run picks
 * the newer of the packaged and saved version files, fetches the server's copy through
 * PatchRequest and hands both to Compare. The outcome leaves through Done or Faild, and failures
 * on the way are logged. The component may vanish during a wait or a callback, so its reference is
 * checked again afterwards.
 */
#include "app/downloader/LoadVersion.h"

#include "app/MainGame.h"
#include "app/downloader/PatchRequest.h"
#include "foundation/io/FileUtils.h"
#include "foundation/runtime/BKDebug.h"
#include "stage/scene/Scene.h"

#include <stdexcept>

namespace Brannock::Engine::Downloader
{
using Utilities::BKDebug;
using Utilities::FileUtils;

namespace
{
// An empty path and an unreadable file throw alike, and ParseText throws on bad XML, so Run
// handles all three in one place.
GameInfo ReadVersionFile(const std::string& path)
{
    const auto text = path.empty() ? std::nullopt : FileUtils::ReadAllText(path);
    if (!text)
    {
        throw std::runtime_error("Cannot read the version information \"" + path + "\"");
    }
    return GameInfo::ParseText(*text);
}
} // namespace

// Only an unreadable server application version gives no result. That version is held against the
// built-in CoreVersion, not against the local file, and is tested before the content: a newer
// application wins whatever the content versions say.
std::optional<LoadVersionResult> LoadVersion::Compare(const GameInfo& local, const GameInfo& server)
{
    const auto serverVersion = ParseVersionNumber(server.Version);
    if (!serverVersion)
    {
        return std::nullopt;
    }
    if (*serverVersion > MainGame::CoreVersion)
    {
        return LoadVersionResult::RequireReDownloadApp;
    }
    const auto localResource = ParseVersionNumber(local.ResourceVersion);
    const auto serverResource = ParseVersionNumber(server.ResourceVersion);
    // A content version that does not read is no reason to stop: the update list decides what is fetched.
    if (!localResource || !serverResource || *localResource < *serverResource)
    {
        return LoadVersionResult::RequireDownloadResource;
    }
    return LoadVersionResult::PlayGame;
}

void LoadVersion::Start()
{
    // The routine gets a reference to the component, not a bare pointer, so it can notice after a
    // wait that the component is gone.
    StartRoutine(Run(Stage::Ref<LoadVersion>(this)), "LoadVersion");
}

void LoadVersion::Fail(const std::string& reason)
{
    BKDebug::LogError("Version check failed: {0}", reason);
    if (Faild)
    {
        Faild(reason);
    }
}

Stage::Routine LoadVersion::Run(Stage::Ref<LoadVersion> self)
{
    try
    {
        self->m_StreamingAssetGameInfo = ReadVersionFile(FileUtils::GetStreamingAssetsPath(VersionFile));
    }
    catch (const std::exception& error)
    {
        // A missing packaged copy is not yet fatal; the next block turns it into the final
        // failure.
        BKDebug::LogException(error);
    }
    try
    {
        GameInfo persisted = ReadVersionFile(FileUtils::GetPersistancePath(VersionFile));
        const auto& packaged = self->m_StreamingAssetGameInfo;
        const auto persistedVersion = ParseVersionNumber(persisted.Version);
        if (!packaged)
        {
            throw std::runtime_error("There is no packaged version information");
        }
        const auto packagedVersion = ParseVersionNumber(packaged->Version);
        if (!persistedVersion || !packagedVersion)
        {
            throw std::runtime_error("A version of the version information is no integer");
        }
        // On a tie the saved copy wins: packaged 12 and saved 12 take the saved one, packaged 13
        // takes the packaged one.
        self->m_LocalGameInfo = *packagedVersion > *persistedVersion ? *packaged : persisted;
    }
    catch (const std::exception& error)
    {
        BKDebug::LogException(error);
        // Whatever went wrong with the saved copy, the packaged one stands in. If that is absent
        // too, the check below ends the run.
        self->m_LocalGameInfo = self->m_StreamingAssetGameInfo;
    }
    if (!self->m_LocalGameInfo)
    {
        self->Fail("No version information");
        co_return;
    }

    // Must come before the address is built, since the request uses the local copy's URL.
    if (self->ServiceURL)
    {
        self->m_LocalGameInfo->URL = self->ServiceURL;
    }
    auto request = std::make_shared<PatchRequest>();
    request->URL = PatchRequest::Address(self->m_LocalGameInfo->URL.value_or(""), VersionFile);
    Stage::Routine fetch = PatchRequest::Fetch(request);
    co_await fetch;
    if (self.Get() == nullptr)
    {
        co_return;
    }
    // Error has to be looked at before Text, which stays empty when the request failed.
    if (request->Error)
    {
        self->Fail(*request->Error);
        co_return;
    }
    std::optional<std::string> parseError;
    try
    {
        self->m_ServerGameInfo = GameInfo::ParseText(request->Text);
    }
    catch (const std::exception& error)
    {
        parseError = error.what();
    }
    if (parseError)
    {
        self->Fail(*parseError);
        co_return;
    }
    const auto result = Compare(*self->m_LocalGameInfo, *self->m_ServerGameInfo);
    if (!result)
    {
        self->Fail("The server's application version \"" + self->m_ServerGameInfo->Version.value_or("") +
                   "\" is no integer");
        co_return;
    }
    if (self->Done)
    {
        self->Done(*self->m_ServerGameInfo, *result);
    }
    // Done may already have destroyed the component, so the reference is asked again before its
    // object is destroyed.
    if (LoadVersion* alive = self.Get())
    {
        Stage::Destroy(alive->GetSceneObject());
    }
}

} // namespace Brannock::Engine::Downloader
