#include "IoFixture.h"

#include "testsupport/http/LoopbackHttpServer.h"

#include <filesystem>

using Brannock::Engine::Utilities::DownloadManager;
using TestSupport::CannedResponse;

namespace
{

struct Outcome
{
    std::vector<float> Progress;
    std::vector<std::string> Events;
};

std::shared_ptr<DownloadManager::Downloader> MakeDownloader(const std::string& url, const std::string& output,
                                                            Outcome& outcome)
{
    auto downloader = DownloadManager::Create();
    downloader->URL = url;
    downloader->OutputFileDir = output;
    downloader->PreportProgress = [&outcome](float p) { outcome.Progress.push_back(p); };
    downloader->Faild = [&outcome](const std::string& reason) { outcome.Events.push_back("Faild: " + reason); };
    downloader->Complete = [&outcome] { outcome.Events.push_back("Complete"); };
    return downloader;
}

} // namespace

using Downloads = IoFixture;

TEST_F(Downloads, WholeBodyLandsInTheFileWithProgress)
{
    TestSupport::LoopbackHttpServer server;
    std::string body(3 * 1024 * 1024, '\0');
    for (std::size_t i = 0; i < body.size(); ++i)
    {
        body[i] = static_cast<char>(i * 31 % 251);
    }
    server.Route("GET", "/Maps/7/Data.native3d", {200, body});
    m_Persistent.Write("Maps/7/Data.native3d", "old copy");

    Outcome outcome;
    auto downloader = MakeDownloader(server.Url("/Maps/7/Data.native3d"), "Maps/7/Data.native3d", outcome);
    m_Downloads->Run(downloader);
    EXPECT_FALSE(downloader->Completed);
    ASSERT_EQ(outcome.Progress.size(), 1u) << "the first report comes right after sending";
    EXPECT_FLOAT_EQ(outcome.Progress[0], 0.0f);
    EXPECT_FALSE(m_Persistent.Exists("Maps/7/Data.native3d")) << "the old file is dropped when the download starts";

    ASSERT_TRUE(m_World->StepUntil([&] { return downloader->Completed; }, 5000, 0.05));
    EXPECT_FALSE(downloader->HasError);
    EXPECT_EQ(downloader->ResponseCode, 200);
    EXPECT_EQ(outcome.Events, std::vector<std::string>{"Complete"});
    EXPECT_EQ(m_Persistent.Read("Maps/7/Data.native3d"), body);
    EXPECT_FALSE(m_Persistent.Exists("Maps/7/Data.native3d.download"));
    for (std::size_t i = 1; i < outcome.Progress.size(); ++i)
    {
        EXPECT_LE(outcome.Progress[i - 1], outcome.Progress[i]);
    }
    EXPECT_LE(outcome.Progress.back(), 100.0f);

    // The same record runs again: the flags clear, the status stays until the new end.
    server.Route("GET", "/Maps/7/Data.native3d", {404, "no"});
    m_Downloads->Run(downloader);
    EXPECT_FALSE(downloader->Completed);
    EXPECT_EQ(downloader->ResponseCode, 200);
    ASSERT_TRUE(m_World->StepUntil([&] { return downloader->Completed; }, 5000, 0.05));
    EXPECT_EQ(downloader->ResponseCode, 404);
}

TEST_F(Downloads, FailuresLeaveNoFileWhereTheClientReads)
{
    TestSupport::LoopbackHttpServer server;
    CannedResponse cut{200, std::string(200000, 'z')};
    cut.CutAfter = 50000;
    server.Route("GET", "/cut.native3d", cut);
    server.Route("GET", "/ok.native3d", {200, "content"});
    m_Persistent.Write("Blocked/Target.native3d/keep.txt", "a folder stands where the file should go");
    Stage::Testing::TempFolder outside;
    std::filesystem::create_directory_symlink(outside.Path(), m_Persistent / "Linked");
    std::filesystem::create_symlink(outside / "planted.bin", m_Persistent / "Planted.native3d.download");

    struct Case
    {
        std::string Name;
        std::string Path;
        std::string Output;
        int Status;
        std::string Reason; // prefix of the text given to Faild
    };
    const Case cases[] = {
        {"not found", "/missing.native3d", "Sub/File.native3d", 404, "Error code: 404"},
        {"cut short", "/cut.native3d", "Sub/File.native3d", 200, ""},
        {"output outside the folder", "/ok.native3d", "../escape.native3d", 200, "The output path lies outside"},
        {"absolute output", "/ok.native3d", m_Persistent / "abs.native3d", 200, "The output path lies outside"},
        {"output blocked by a folder", "/ok.native3d", "Blocked/Target.native3d", 200, "Cannot move"},
        {"output through a link out of the folder", "/ok.native3d", "Linked/File.native3d", 200,
         "The output path lies outside"},
        {"temporary file planted as a link", "/ok.native3d", "Planted.native3d", 200, "The output path lies outside"},
    };
    for (const Case& c : cases)
    {
        Outcome outcome;
        auto downloader = MakeDownloader(server.Url(c.Path), c.Output, outcome);
        m_Downloads->Run(downloader);
        ASSERT_TRUE(m_World->StepUntil([&] { return downloader->Completed; }, 5000, 0.05)) << c.Name;
        EXPECT_TRUE(downloader->HasError) << c.Name;
        EXPECT_EQ(downloader->ResponseCode, c.Status) << c.Name;
        ASSERT_EQ(outcome.Events.size(), 2u) << c.Name;
        EXPECT_EQ(outcome.Events[0].rfind("Faild: " + c.Reason, 0), 0u) << c.Name << ": " << outcome.Events[0];
        EXPECT_GT(outcome.Events[0].size(), std::string("Faild: ").size()) << c.Name;
        EXPECT_EQ(outcome.Events[1], "Complete") << c.Name;
        EXPECT_FALSE(m_Persistent.Exists("Sub/File.native3d")) << c.Name;
        EXPECT_FALSE(m_Persistent.Exists("Sub/File.native3d.download")) << c.Name;
    }
    EXPECT_FALSE(std::filesystem::exists(std::filesystem::path(m_Persistent.Path()).parent_path() / "escape.native3d"));
    EXPECT_FALSE(m_Persistent.Exists("abs.native3d"));
    EXPECT_TRUE(m_Persistent.Exists("Blocked/Target.native3d/keep.txt"));
    EXPECT_FALSE(m_Persistent.Exists("Blocked/Target.native3d.download"));
    EXPECT_TRUE(std::filesystem::is_empty(outside.Path()));
}

TEST_F(Downloads, StoppingTheManagerDropsTheTransfer)
{
    TestSupport::LoopbackHttpServer server;
    CannedResponse held{200, "late body"};
    held.Hold = true;
    server.Route("GET", "/held.native3d", held);
    Outcome outcome;
    auto downloader = MakeDownloader(server.Url("/held.native3d"), "Held.native3d", outcome);
    m_Downloads->Run(downloader);
    ASSERT_TRUE(m_World->StepUntil([&] { return server.HeldCount() == 1; }, 2000, 0.05));
    EXPECT_TRUE(m_Persistent.Exists("Held.native3d.download"));

    m_Downloads->GetSceneObject().SetActive(false);
    EXPECT_EQ(Brannock::Engine::Http::HttpClient::Instance().ActiveCount(), 0u);
    EXPECT_FALSE(m_Persistent.Exists("Held.native3d.download"));
    EXPECT_FALSE(m_Persistent.Exists("Held.native3d"));
    EXPECT_FALSE(downloader->Completed);
    EXPECT_TRUE(outcome.Events.empty());
    server.ReleaseHeld();
}

TEST_F(Downloads, ProgressFollowsTheBodyAsItArrives)
{
    TestSupport::LoopbackHttpServer server;
    const std::string body(100000, 'b');
    CannedResponse paused{200, body};
    paused.PauseAfter = 40000;
    server.Route("GET", "/slow.zip", paused);

    Outcome outcome;
    auto downloader = MakeDownloader(server.Url("/slow.zip"), "Patch/slow.zip", outcome);
    m_Downloads->Run(downloader);
    // Reports come every 0.1 s of game time; with the body paused at 40 % they settle there.
    ASSERT_TRUE(
        m_World->StepUntil([&] { return server.HeldCount() == 1 && outcome.Progress.back() == 40.0f; }, 5000, 0.1));
    EXPECT_FALSE(downloader->Completed);
    EXPECT_FALSE(m_Persistent.Exists("Patch/slow.zip")) << "only the temporary file exists meanwhile";
    const std::size_t reports = outcome.Progress.size();
    m_World->StepFrames(3, 0.1);
    EXPECT_EQ(outcome.Progress.size(), reports + 3) << "one report per 0.1 s";

    server.ReleaseHeld();
    ASSERT_TRUE(m_World->StepUntil([&] { return downloader->Completed; }, 5000, 0.1));
    EXPECT_FALSE(downloader->HasError);
    EXPECT_EQ(m_Persistent.Read("Patch/slow.zip"), body);
    EXPECT_LE(outcome.Progress.back(), 100.0f);
}
