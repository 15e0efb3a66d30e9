#include "main/FramePacer.h"

#include "app/downloader/ResourcesDownloader.h"
#include "foundation/http/HttpClient.h"
#include "net/TCPGame.h"
#include "net/TCPLogin.h"
#include "stage/scene/Scene.h"
#include "stage/scene/SceneObject.h"

#include <utility>

namespace Brannock::Client
{
FramePacer::FramePacer(Now now) : m_Now(now ? std::move(now) : Now([] { return Clock::now(); })) {}

void FramePacer::BeginFrame()
{
    m_FrameStart = m_Now();
}

FramePacer::Clock::duration FramePacer::EndFrame(bool networkWaits) const
{
    if (!networkWaits)
    {
        return Clock::duration::zero();
    }
    const Clock::duration taken = m_Now() - m_FrameStart;
    return taken >= FrameLength ? Clock::duration::zero() : FrameLength - taken;
}

bool FramePacer::NetworkWaits()
{
    if (Engine::Http::HttpClient::Instance().ActiveCount() > 0 || Engine::Network::TCPLogin::Instance() != nullptr ||
        Engine::Network::TCPGame::Instance() != nullptr)
    {
        return true;
    }
    // The pre-game flow's downloader, on its own root object while the downloads (and their retry pauses) last.
    const Stage::SceneObject* downloader =
        Stage::Scene::FindRootObject(Engine::Downloader::ResourcesDownloader::ObjectName);
    return downloader != nullptr && downloader->GetComponent<Engine::Downloader::ResourcesDownloader>() != nullptr;
}
} // namespace Brannock::Client
