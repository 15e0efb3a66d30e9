// The pace of the client's frames: a frame lasts at least 1/60 s of wall time while the network is waited on,
// measured on a fake wall clock; and what counts as waiting on the network.

#include "main/FramePacer.h"

#include "app/downloader/ResourcesDownloader.h"
#include "foundation/http/HttpClient.h"
#include "foundation/runtime/ClientState.h"
#include "net/TCPGame.h"
#include "net/TCPLogin.h"
#include "stage/scene/Scene.h"
#include "stage/scene/SceneObject.h"
#include "testsupport/http/LoopbackHttpServer.h"
#include "testsupport/stage/WorldFixture.h"

#include <gtest/gtest.h>

#include <chrono>

namespace Brannock::Client::Testing
{
namespace
{
using namespace std::chrono_literals;
using Clock = FramePacer::Clock;

// Each case builds its own pacer on a clock that the test moves by hand, so no real time passes.
// EndFrame returns the time still to wait, which makes the result exact: a frame that took 5 ms is
// left with about 11.67 ms.
TEST(FramePacer, AFrameThatWaitsOnTheNetworkLastsASixtiethOfASecond)
{
    struct Case
    {
        const char* Name;
        bool NetworkWaits;
        Clock::duration Taken;
        Clock::duration Wait;
    };
    const Case cases[] = {
        {"a quick frame waits the rest", true, 5ms, FramePacer::FrameLength - 5ms},
        {"an instant frame waits it all", true, 0ms, FramePacer::FrameLength},
        {"a frame of exactly the length waits nothing", true, FramePacer::FrameLength, Clock::duration::zero()},
        {"a slow frame waits nothing", true, 40ms, Clock::duration::zero()},
        {"without the network a quick frame runs on", false, 5ms, Clock::duration::zero()},
        {"without the network an instant frame runs on", false, 0ms, Clock::duration::zero()},
    };
    for (const Case& c : cases)
    {
        // A start far from zero shows that only the difference between the two clock readings
        // counts, not the reading itself.
        Clock::time_point now{std::chrono::hours(1000)};
        // The lambda captures now by reference, so moving now later changes what the pacer reads
        // next.
        FramePacer pacer([&now] { return now; });
        pacer.BeginFrame();
        now += c.Taken;
        EXPECT_EQ(pacer.EndFrame(c.NetworkWaits), c.Wait) << c.Name;
    }
    // A double cannot hold 1/60 exactly, so the comparison allows a nanosecond.
    EXPECT_NEAR(std::chrono::duration<double>(FramePacer::FrameLength).count(), 1.0 / 60.0, 1e-9);
}

TEST(FramePacer, EachFrameIsMeasuredFromItsOwnStart)
{
    Clock::time_point now{};
    FramePacer pacer([&now] { return now; });
    pacer.BeginFrame();
    now += 30ms; // a slow frame gives no credit to the next
    EXPECT_EQ(pacer.EndFrame(true), Clock::duration::zero());
    // The second BeginFrame has to replace the start. Measured from the first one, 32 ms would
    // have passed and the wait would be zero instead of about 14.67 ms.
    pacer.BeginFrame();
    now += 2ms;
    EXPECT_EQ(pacer.EndFrame(true), FramePacer::FrameLength - 2ms);
}

class NetworkWaitsTest : public Stage::Testing::WorldFixture
{
protected:
    void SetUp() override
    {
        WorldFixture::SetUp();
        Engine::Utilities::ClientState::ResetAll();
    }
    void TearDown() override
    {
        // The client is a single instance shared by the tests. A request still in flight, for
        // example after a failed ASSERT, could otherwise make NetworkWaits true in the next test.
        Engine::Http::HttpClient::Instance().AbortAll();
        WorldFixture::TearDown();
        Engine::Utilities::ClientState::ResetAll();
    }
};

TEST_F(NetworkWaitsTest, AnHttpRequestIsWaitedOnUntilItsAnswerCame)
{
    TestSupport::LoopbackHttpServer server;
    TestSupport::CannedResponse held;
    held.Body = "ok";
    // Hold keeps the answer back until ReleaseHeld, so the request stays pending for as long as
    // the checks need it.
    held.Hold = true;
    server.Route("GET", "/slow", held);
    EXPECT_FALSE(FramePacer::NetworkWaits());
    auto request = Engine::Http::HttpRequest::Get(server.Url("/slow"));
    Engine::Http::HttpClient::Instance().Send(request);
    EXPECT_TRUE(FramePacer::NetworkWaits());
    // The limit of 1000 rounds ends the loop when the request never reaches the server; the ASSERT
    // after it then reports the failure.
    for (int i = 0; i < 1000 && server.HeldCount() == 0; ++i)
    {
        Engine::Http::HttpClient::Instance().Poll(10ms);
    }
    ASSERT_EQ(server.HeldCount(), 1u);
    EXPECT_TRUE(FramePacer::NetworkWaits()) << "the answer is held";
    server.ReleaseHeld();
    for (int i = 0; i < 1000 && !request->IsDone(); ++i)
    {
        Engine::Http::HttpClient::Instance().Poll(10ms);
    }
    ASSERT_TRUE(request->IsDone());
    EXPECT_FALSE(FramePacer::NetworkWaits());
}

TEST_F(NetworkWaitsTest, TheConnectionsAndTheDownloadsAreWaitedOnWhileTheyLive)
{
    struct Case
    {
        const char* Name;
        // AddComponent takes the component type as a template argument, so each case wraps its
        // call in a lambda without captures, which converts to this plain function pointer.
        void (*Add)(Stage::SceneObject&);
    };
    const Case cases[] = {
        {"TCPLogin", [](Stage::SceneObject& object) { object.AddComponent<Engine::Network::TCPLogin>(); }},
        {"TCPGame", [](Stage::SceneObject& object) { object.AddComponent<Engine::Network::TCPGame>(); }},
        {"ResourcesDownloader",
         [](Stage::SceneObject& object) { object.AddComponent<Engine::Downloader::ResourcesDownloader>(); }},
    };
    for (const Case& c : cases)
    {
        // Checked before each component is added, so a true result afterwards can only come from
        // this case and not from the one before.
        EXPECT_FALSE(FramePacer::NetworkWaits()) << c.Name;
        Stage::SceneObject& object = Stage::Scene::CreateObject(c.Name);
        c.Add(object);
        EXPECT_TRUE(FramePacer::NetworkWaits()) << c.Name;
        // The object has to be gone before the next line asks again, so it is destroyed at once.
        Stage::DestroyImmediate(object);
        EXPECT_FALSE(FramePacer::NetworkWaits()) << c.Name << " gone";
    }
    // Another root of the downloader's name is no download.
    Stage::SceneObject& other = Stage::Scene::CreateObject("ResourcesDownloader");
    EXPECT_FALSE(FramePacer::NetworkWaits());
    Stage::DestroyImmediate(other);
}
} // namespace
} // namespace Brannock::Client::Testing
