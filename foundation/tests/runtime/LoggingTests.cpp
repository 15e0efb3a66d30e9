/*
 * Drives BKDebug in a world whose clock starts at a fixed local time, then reads what arrived in
 * the dated files, the console and the log service's queue. Plain logs, warnings and errors stop
 * at file and console; Lua errors and exceptions also enter the queue. The service posts that
 * queue to a loopback server as frames are stepped, so tests that step no frames can inspect the
 * entries at rest. The switches, the engine exception hook, the change of day and worker threads
 * are tested along the same path.
 */
#include "RuntimeFixture.h"

#include "testsupport/http/LoopbackHttpServer.h"

#include <nlohmann/json.hpp>

#include <stdexcept>

using Brannock::Engine::Utilities::StartupServices;

namespace
{
// The day comes before the month; 3 March hides this, but the 4 March name in NewDayStartsNewFiles
// shows it.
const std::string Day = "Logs/03_03_2025_";
}

using Logging = RuntimeFixture;

TEST_F(Logging, EachLevelGoesToItsDatedFileConsoleAndService)
{
    struct Case
    {
        std::function<void()> Call;
        std::string File;
        std::string Line;
        Stage::LogType Console;
        bool Queued;
    };
    const Case cases[] = {
        {[] { BKDebug::Log("abc"); }, "Log.log", "[09:05:07] abc\n", Stage::LogType::Log, false},
        {[] { BKDebug::LogWarning("low {0} of {1}", 3, "hp"); }, "Warning.log", "[09:05:07] low 3 of hp\n",
         Stage::LogType::Warning, false},
        {[] { BKDebug::LogError("bad"); }, "Error.log", "[09:05:07] bad\n", Stage::LogType::Error, false},
        {[] { BKDebug::LogLuaError("lua: nil"); }, "Error.log", "[09:05:07] lua: nil\n", Stage::LogType::Error, true},
        {[] { BKDebug::LogException(std::runtime_error("boom")); }, "Exception.log", "[09:05:07] runtime_error: boom\n",
         Stage::LogType::Exception, true},
    };
    for (const Case& c : cases)
    {
        // Each case writes into its own empty folder, because LogError and LogLuaError share
        // Error.log and the whole file is compared.
        Stage::Testing::TempFolder folder;
        m_World->Device().Profile().PersistentDataPath = folder.Path();
        m_World->Console().ClearMessages();
        // The service lives through all the cases and no frame is stepped, so the queue keeps
        // growing and the check has to be relative.
        const std::size_t queuedBefore = m_LogService->QueuedCount();

        c.Call();

        EXPECT_EQ(folder.Read(Day + c.File), c.Line) << c.File;
        auto own = OwnMessages();
        ASSERT_EQ(own.size(), 1u) << c.Line;
        EXPECT_EQ(own[0].Type, c.Console) << c.Line;
        const auto queued = m_LogService->QueuedLogs();
        ASSERT_EQ(queued.size(), queuedBefore + (c.Queued ? 1 : 0)) << c.Line;
        if (c.Queued)
        {
            EXPECT_EQ(queued.back() + "\n", c.Line) << "the queued entry has no line break";
        }
        // A second entry is appended to the same day's file.
        c.Call();
        EXPECT_EQ(folder.Read(Day + c.File), c.Line + c.Line) << c.File;
    }
}

TEST_F(Logging, SwitchesSilenceEverythingOrOnlyTheFiles)
{
    BKDebug::SetEnable(false);
    BKDebug::Log("a");
    BKDebug::LogLuaError("b");
    BKDebug::LogException(std::runtime_error("c"));
    // Formatting is not even attempted while logging is off.
    BKDebug::LogError("{0}", std::string(8, 'x'));
    // An engine exception comes in through the hook and must be dropped too. OwnMessages filters
    // out other origins, so the absent Logs folder and the empty queue are what prove it.
    Stage::Console::Log(Stage::LogType::Exception, "engine", "stack");
    EXPECT_TRUE(OwnMessages().empty());
    EXPECT_FALSE(m_Persistent.Exists("Logs"));
    EXPECT_EQ(m_LogService->QueuedCount(), 0u);

    BKDebug::SetEnable(true);
    BKDebug::SetWriteToFile(false);
    BKDebug::Log("a");
    BKDebug::LogLuaError("b");
    BKDebug::LogException(std::runtime_error("c"));
    EXPECT_EQ(OwnMessages().size(), 3u);
    EXPECT_FALSE(m_Persistent.Exists("Logs"));
    // A run-time format that does not match reaches the caller only while logging is on.
    const std::string format = "{0} and {1}";
    // The format wants two arguments and gets one, so formatting it throws.
    EXPECT_THROW(BKDebug::LogFormatted(BKDebug::LogType::Log, format, fmt::make_format_args(format)),
                 fmt::format_error);
    BKDebug::SetEnable(false);
    EXPECT_NO_THROW(BKDebug::LogFormatted(BKDebug::LogType::Log, format, fmt::make_format_args(format)));
    BKDebug::SetEnable(true);
    // Turning the files off leaves the queue working: the Lua error and the exception are in it,
    // the plain log is not, and the calls made while logging was off added nothing.
    EXPECT_EQ(m_LogService->QueuedLogs(), (std::vector<std::string>{"[09:05:07] b", "[09:05:07] runtime_error: c"}));
}

TEST_F(Logging, EngineExceptionReportsCarryTheirStack)
{
    // The hook writes the message and then the stack on its own line. The queued entry is the same
    // text without the final line break, and the Error message below leaves no trace in either.
    Stage::Console::Log(Stage::LogType::Exception, "NullReference: x", "Update of GRole on /Role");
    Stage::Console::Log(Stage::LogType::Error, "engine error, not an exception", "ignored");
    EXPECT_EQ(m_Persistent.Read(Day + "Exception.log"), "[09:05:07] NullReference: x\nUpdate of GRole on /Role\n");
    EXPECT_EQ(m_LogService->QueuedLogs(),
              std::vector<std::string>{"[09:05:07] NullReference: x\nUpdate of GRole on /Role"});

    // BKDebug's own exception reaches the console once and is not logged a second time by the hook.
    BKDebug::LogException(std::logic_error("own"));
    EXPECT_EQ(m_Persistent.Read(Day + "Exception.log"),
              "[09:05:07] NullReference: x\nUpdate of GRole on /Role\n[09:05:07] logic_error: own\n");
    EXPECT_EQ(m_LogService->QueuedCount(), 2u);
}

TEST_F(Logging, NewDayStartsNewFiles)
{
    BKDebug::Log("before");
    // 15 hours in microseconds take 09:05:07 to 00:05:07 on the next local day.
    m_World->WallClockSource().Advance(15LL * 3600 * 1000000);
    BKDebug::Log("after");
    EXPECT_EQ(m_Persistent.Read(Day + "Log.log"), "[09:05:07] before\n");
    EXPECT_EQ(m_Persistent.Read("Logs/04_03_2025_Log.log"), "[00:05:07] after\n");
}

TEST_F(Logging, WorkerThreadEntriesAreWholeLines)
{
    std::vector<std::thread> workers;
    for (int t = 0; t < 4; ++t)
    {
        workers.emplace_back(
            [t]
            {
                for (int i = 0; i < 50; ++i)
                {
                    BKDebug::LogException(
                        std::runtime_error("worker " + std::to_string(t) + " " + std::string(200, 'x')));
                }
            });
    }
    for (auto& worker : workers)
    {
        worker.join();
    }
    const std::string text = m_Persistent.Read(Day + "Exception.log");
    std::size_t lines = 0;
    for (std::size_t start = 0; start < text.size();)
    {
        const std::size_t end = text.find('\n', start);
        ASSERT_NE(end, std::string::npos);
        const std::string line = text.substr(start, end - start);
        EXPECT_EQ(line.rfind("[09:05:07] runtime_error: worker ", 0), 0u) << line;
        // The thread number has one digit, so whole lines all have the same length; two entries
        // mixed together would break the length or the prefix.
        EXPECT_EQ(line.size(), std::string("[09:05:07] runtime_error: worker 0 ").size() + 200) << line;
        ++lines;
        start = end + 1;
    }
    // 4 threads times 50 entries; no frame has run, so the service still holds them all.
    EXPECT_EQ(lines, 200u);
    EXPECT_EQ(m_LogService->QueuedCount(), 200u);
}

TEST_F(Logging, ServicePostsOneJsonEntryPerFrameOneInFlight)
{
    TestSupport::LoopbackHttpServer server;
    TestSupport::CannedResponse held{200, "ok", "text/plain"};
    held.Hold = true;
    server.Route("POST", "/log", held);

    std::optional<std::string> role;
    // The source reads role by reference, so assigning or resetting the variable changes the name
    // the service gets next.
    StartupServices::SetLeaderRoleNameSource([&] { return role; });
    role = "Kiếm Khách";
    BKDebug::LogLuaError("first");
    BKDebug::LogLuaError("second");
    BKDebug::LogException(std::runtime_error("third"));

    // No address yet: the entries wait.
    m_World->StepFrames(3, 0.1);
    EXPECT_EQ(m_LogService->QueuedCount(), 3u);
    EXPECT_EQ(server.RequestCount(), 0u);

    StartupServices::SetLogServicesURL(server.Url("/log"));
    // Sent while no leader record exists, whatever was in play when logged.
    role.reset();
    ASSERT_TRUE(m_World->StepUntil([&] { return server.HeldCount() == 1; }, 2000, 0.1));
    // The first post is held by the server: frames go by and nothing else is posted.
    m_World->StepFrames(20, 0.1);
    EXPECT_EQ(server.RequestCount(), 1u);
    EXPECT_EQ(m_LogService->QueuedCount(), 2u);

    // The route changes before the held reply is released; otherwise the second post could be held
    // as well.
    server.Route("POST", "/log", {200, "ok", "text/plain"});
    server.ReleaseHeld();
    ASSERT_TRUE(
        m_World->StepUntil([&] { return server.RequestCount() == 3 && m_LogService->QueuedCount() == 0; }, 2000, 0.1));
    EXPECT_EQ(server.MaxConcurrent(), 1u);

    const auto requests = server.Requests();
    const std::string messages[] = {"[Galaxy Tab - Role: Not login] [09:05:07] first",
                                    "[Galaxy Tab - Role: Not login] [09:05:07] second",
                                    "[Galaxy Tab - Role: Not login] [09:05:07] runtime_error: third"};
    for (std::size_t i = 0; i < 3; ++i)
    {
        EXPECT_EQ(requests[i].Method, "POST");
        EXPECT_EQ(requests[i].Header("Content-Type"), "application/json");
        // ordered_json keeps the keys in the order of the text, so begin() shows which came first;
        // plain json would sort them.
        const auto json = nlohmann::ordered_json::parse(requests[i].Body);
        ASSERT_EQ(json.size(), 2u);
        EXPECT_EQ(json.begin().key(), "Timestamp");
        EXPECT_EQ(json["Message"], messages[i]);
        const std::string stamp = json["Timestamp"];
        // The clock has moved with the stepped frames, so the length, the date and the offset are
        // checked but not the time of day.
        EXPECT_EQ(stamp.size(), std::string("2025-03-03T09:05:07.0000000+07:00").size()) << stamp;
        EXPECT_EQ(stamp.substr(0, 11), "2025-03-03T") << stamp;
        EXPECT_EQ(stamp.substr(stamp.size() - 6), "+07:00") << stamp;
    }

    role = "Kiếm Khách";
    BKDebug::LogLuaError("fourth");
    ASSERT_TRUE(m_World->StepUntil([&] { return server.RequestCount() == 4; }, 2000, 0.1));
    const std::string fourth = nlohmann::json::parse(server.Requests()[3].Body)["Message"];
    // The name is read again for this entry, so the leader set just before appears in the prefix.
    // The time that follows depends on the frames stepped, hence the separate checks at both ends.
    EXPECT_EQ(fourth.rfind("[Galaxy Tab - Role: Kiếm Khách] [", 0), 0u) << fourth;
    EXPECT_EQ(fourth.substr(fourth.size() - 8), "] fourth") << fourth;
}

TEST(LogEntry, SerialisesTimestampThenMessage)
{
    // The quotes and the line break must leave as JSON escapes.
    Brannock::Engine::Utilities::LogServiceManager::LogEntry entry{"2025-03-03T09:05:07.0000000+07:00", "say \"hi\"\n"};
    EXPECT_EQ(entry.ToJson(), R"({"Timestamp":"2025-03-03T09:05:07.0000000+07:00","Message":"say \"hi\"\n"})");
}
