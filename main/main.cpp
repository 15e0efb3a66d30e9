// The client executable: builds the start scene, runs the pre-game flow on a manual clock with 1/60 s
// steps and prints what a player would see (screens, boxes, requests, connections), with an optional
// headless player script that drives the screens. While the network is waited on a frame lasts at least
// 1/60 s of wall time, as on a device. A start-up that stopped at a box that quits ends with exit status 3.

#include "app/Pregame.h"
#include "app/StartScene.h"
#include "events/CombatView.h"
#include "foundation/http/HttpClient.h"
#include "main/FramePacer.h"
#include "main/PlayerHost.h"
#include "stage/core/Console.h"
#include "stage/core/World.h"
#include "stage/scene/Component.h"
#include "stage/scene/Scene.h"
#include "stage/scene/SceneObject.h"
#include "stage/time/ManualClock.h"
#include "stage/time/Time.h"

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <sstream>
#include <string>
#include <string_view>
#include <thread>

#ifndef CLIENT_DEFAULT_CONTENT_DIR
// A build can define this itself. The fallback is a relative path, which main resolves against the
// working directory.
#define CLIENT_DEFAULT_CONTENT_DIR "content"
#endif

namespace
{
// Adjacent literals join into one string, printed on stdout by --help and on stderr after a bad
// argument. The limits and defaults written here are plain text, so a change to Arguments or
// ParseArguments has to be repeated here by hand.
constexpr const char* Usage =
    "usage: client [--frames N] [--until-quit] [--until-entered] [--content DIR] [--data DIR] [--patch URL]\n"
    "              [--player FILE] [--network local|carrier|none]\n"
    "  --frames N       frames to run at most, 0 to 10000000 (default 120)\n"
    "  --until-quit     stop as soon as the client quits\n"
    "  --until-entered  also stop two seconds after the game connection opens\n"
    "  --content DIR    the packaged content (default: the build's sample content)\n"
    "  --data DIR       the persistent data folder (default ./client-data)\n"
    "  --patch URL      the patch service (default: the packaged Version.xml's)\n"
    "  --player FILE    a headless player script that plays the screens through their widgets\n"
    "                   (exit status 1 when its road stops)\n"

    "  --network KIND   the network the device reports (default local)\n"
    "  --help           print this text\n"
    "exit status: 0 done or quit by the player, 1 the player's road stopped, 2 bad arguments, 3 the start-up\n"
    "stopped at a box that quits (the last line names it)\n";

// The member initialisers are the values the client runs with when an option is not given. An
// option given twice keeps its last value.
struct Arguments
{
    int Frames = 120;
    bool UntilQuit = false;
    bool UntilEntered = false;
    std::string Content = CLIENT_DEFAULT_CONTENT_DIR;
    std::string Data = "client-data";
    // Empty means the option was absent: main hands Patch on to the flow as it is, and installs a
    // player only when Player holds a path.
    std::optional<std::string> Patch;
    std::optional<std::string> Player;
    Stage::NetworkReachability Network = Stage::NetworkReachability::ViaLocalArea;
    bool Help = false;
    bool Valid = true;
};

// Marks the arguments invalid, which main turns into exit status 2 before it creates a folder or a
// world.
bool Fail(Arguments& arguments, const std::string& text)
{
    std::fprintf(stderr, "client: %s\n%s", text.c_str(), Usage);
    arguments.Valid = false;
    return false;
}

Arguments ParseArguments(int argc, char** argv)
{
    Arguments arguments;
    for (int i = 1; i < argc; ++i)
    {
        const std::string_view arg = argv[i];
        // An option that needs a value but comes last matches none of the branches that test this,
        // so it ends in the unknown argument branch.
        const bool hasValue = i + 1 < argc;
        if (arg == "--help" || arg == "-h")
        {
            // Parsing goes on after --help, and main tests Valid before Help: "--help --bogus"
            // therefore ends with status 2, not with the help and status 0.
            arguments.Help = true;
        }
        else if (arg == "--until-quit")
        {
            arguments.UntilQuit = true;
        }
        else if (arg == "--until-entered")
        {
            // Waiting for the entry includes stopping at a quit; otherwise a client that quits
            // before the game connection opens would step on to its frame limit.
            arguments.UntilQuit = true;
            arguments.UntilEntered = true;
        }
        else if (arg == "--frames" && hasValue)
        {
            char* end = nullptr;
            const long value = std::strtol(argv[++i], &end, 10);
            // The index already moved to the value in the strtol call, so argv[i] is the text just
            // parsed. No digits leaves end at its start ("abc"), trailing characters leave end
            // before the terminator ("12x"), and a number too large for long comes back as the
            // largest long, which the upper bound refuses. The range also makes the cast to int
            // below lossless.
            if (end == argv[i] || *end != '\0' || value < 0 || value > 10000000)
            {
                std::fprintf(stderr, "client: --frames needs a count from 0 to 10000000\n");
                arguments.Valid = false;
                return arguments;
            }
            arguments.Frames = static_cast<int>(value);
        }
        else if (arg == "--content" && hasValue)
        {
            arguments.Content = argv[++i];
        }
        else if (arg == "--data" && hasValue)
        {
            arguments.Data = argv[++i];
        }
        else if (arg == "--patch" && hasValue)
        {
            arguments.Patch = argv[++i];
        }
        else if (arg == "--player" && hasValue)
        {
            arguments.Player = argv[++i];
        }
        else if (arg == "--network" && hasValue)
        {
            const std::string_view kind = argv[++i];
            if (kind == "local")
            {
                arguments.Network = Stage::NetworkReachability::ViaLocalArea;
            }
            else if (kind == "carrier")
            {
                arguments.Network = Stage::NetworkReachability::ViaCarrierData;
            }
            else if (kind == "none")
            {
                arguments.Network = Stage::NetworkReachability::NotReachable;
            }
            else
            {
                Fail(arguments, "--network takes local, carrier or none");
                return arguments;
            }
        }
        else
        {
            Fail(arguments, "unknown argument '" + std::string(arg) + "'");
            return arguments;
        }
    }
    return arguments;
}

// The configuration load's and the downloads' progress share one line, rewritten as it moves on.
bool s_OnProgressLine = false;

bool IsProgress(const std::string& line)
{
    // rfind with position 0 can match only at the start, so this is a prefix test. The prefixes
    // must equal the wording of the reported lines; a line worded otherwise is printed on a line
    // of its own.
    return line.rfind("loading configuration ", 0) == 0 || line.rfind("download Tổng số đã tải", 0) == 0;
}

void Print(const char* who, const std::string& line)
{
    if (IsProgress(line))
    {
        // The carriage return goes back to the start of the line and the padding to 60 columns
        // wipes what a longer earlier text left there. No newline follows, so the next ordinary
        // line has to supply it.
        std::printf("\r[%s] %-60s", who, line.c_str());
        s_OnProgressLine = true;
    }
    else
    {
        // Closes an open progress line first, so that the message does not land at its end.
        std::printf("%s[%s] %s\n", s_OnProgressLine ? "\n" : "", who, line.c_str());
        s_OnProgressLine = false;
    }
    // A progress line has no newline, so a line-buffered terminal would hold it back without this
    // flush.
    std::fflush(stdout);
}

// The combat view of the renderers, printing every floating text it shows ("DamageDealt -40 on ...").
class PrintingCombatView final : public Brannock::Game::Network::ICombatView
{
public:
    // The view passed in must not be null, as it is dereferenced here. Members are initialised in
    // the order they are declared, so m_Owned has to stay above m_Shown: the reference is taken
    // from the pointer after the move.
    explicit PrintingCombatView(std::shared_ptr<ICombatView> shown) : m_Owned(std::move(shown)), m_Shown(*m_Owned) {}

    void MakeText(TextStyle style, const std::string& text, const Stage::SceneObject& object) override
    {
        // Printed before the text is forwarded; the other methods only forward.
        Print("client", "text " + StyleName(style) + " " + text + " on " + object.Name());
        m_Shown.MakeText(style, text, object);
    }
    void DisplayTemporaryFx(Brannock::Game::Objects::GSprite& sprite, const std::string& resName,
                            std::int32_t lifeMs) override
    {
        m_Shown.DisplayTemporaryFx(sprite, resName, lifeMs);
    }
    void RemoveTemporaryFx(Brannock::Game::Objects::GSprite& sprite, const std::string& resName) override
    {
        m_Shown.RemoveTemporaryFx(sprite, resName);
    }
    void RemoveBuff(Brannock::Game::Objects::GSprite& sprite, std::int32_t buffID) override
    {
        m_Shown.RemoveBuff(sprite, buffID);
    }
    void MakeChainingLine(Stage::SceneObject& source, Stage::SceneObject& target, Stage::Color color,
                          const std::string& sound, const std::string& sourceBone, const std::string& targetBone,
                          std::int32_t durationMs) override
    {
        m_Shown.MakeChainingLine(source, target, color, sound, sourceBone, targetBone, durationMs);
    }
    void DestroyChainingLine(const Stage::SceneObject& source, const Stage::SceneObject& target) override
    {
        m_Shown.DestroyChainingLine(source, target);
    }
    void DestroyChainingLinesWithoutTarget(const Stage::SceneObject& source) override
    {
        m_Shown.DestroyChainingLinesWithoutTarget(source);
    }
    void DestroyAllChainingLines(const Stage::SceneObject& object) override { m_Shown.DestroyAllChainingLines(object); }
    void LoadSkillFx(const std::string& fxName, FxCallback done) override
    {
        m_Shown.LoadSkillFx(fxName, std::move(done));
    }
    [[nodiscard]] float ModelScale() const override { return m_Shown.ModelScale(); }
    bool PlaySound(const std::string& soundName, std::int32_t delayMs) override
    {
        return m_Shown.PlaySound(soundName, delayMs);
    }

private:
    // Keeps the wrapped view alive for as long as m_Shown refers to it, so it must not be
    // reassigned.
    std::shared_ptr<ICombatView> m_Owned;
    ICombatView& m_Shown;
};

// Whether the headless player failed (its road stopped, or its script did not run): the client then
// ends with exit status 1.
bool s_PlayerFailed = false;

// Why the start-up stopped for good, as the flow recorded it; kept here because the flow goes with the
// quit that such a stop ends in.
std::optional<Brannock::Game::Logic::Pregame::StopReason> s_Stopped;

void KeepStopReason()
{
    // A missing flow or one that has not stopped leaves an earlier reason untouched, so calling
    // this again after the flow is gone loses nothing.
    if (const auto* pregame = Brannock::Game::Logic::Pregame::Instance(); pregame != nullptr && pregame->Stopped())
    {
        s_Stopped = pregame->Stopped();
    }
}

// Reads the flow's stop reason after every frame's updates and once more as the application quits, before
// the quit destroys the flow (a box that cannot be shown quits in the frame that stops the start-up).
class StopReasonKeeper final : public Stage::Component
{
public:
    static constexpr Stage::FrameHooks WantedHooks = Stage::FrameHooks::LateUpdate;
    void LateUpdate() override { KeepStopReason(); }
    void OnApplicationQuit() override { KeepStopReason(); }
};

// Gives the fresh interpreter the player: its host's Player table, whose Say prints, then its script.
void InstallPlayer(const std::string& script, const std::string& path)
{
    // The returned bool is not needed here: a script that fails to run, or a later failing
    // Player.Frame, arrives through the second callback. It sets the flag that the main loop reads
    // after each step, and nothing sets it back.
    Brannock::Client::PlayerHost::Install(
        script, path, [](const std::string& text) { Print("player", text); },
        [](const std::string& text)
        {
            s_PlayerFailed = true;
            Print("error", text);
        });
}
} // namespace

int main(int argc, char** argv)
{
    Arguments arguments = ParseArguments(argc, argv);
    if (!arguments.Valid)
    {
        return 2;
    }
    if (arguments.Help)
    {
        std::fputs(Usage, stdout);
        return 0;
    }
    std::string playerScript;
    if (arguments.Player)
    {
        // The script is read once, before the world exists, so an unreadable file ends the run
        // early. Binary mode keeps its bytes unchanged.
        std::ifstream in(*arguments.Player, std::ios::binary);
        if (!in)
        {
            std::fprintf(stderr, "client: cannot read the player script '%s'\n", arguments.Player->c_str());
            return 2;
        }
        std::ostringstream text;
        text << in.rdbuf();
        playerScript = text.str();
    }
    std::error_code error;
    // The data folder is created along with its parents, and one that already exists is no error.
    // The content folder must already be there.
    std::filesystem::create_directories(arguments.Data, error);
    if (error || !std::filesystem::is_directory(arguments.Content))
    {
        std::fprintf(stderr, "client: the data folder '%s' or the content folder '%s' is not usable\n",
                     arguments.Data.c_str(), arguments.Content.c_str());
        return 2;
    }

    Stage::WorldOptions options;
    options.Clock = std::make_shared<Stage::ManualClock>();
    options.EchoConsole = false;
    // Makes the path absolute and folds "." and ".." by text alone: run from /srv/run, "../data"
    // becomes /srv/data.
    options.Device.PersistentDataPath = std::filesystem::absolute(arguments.Data).lexically_normal().string();
    options.Device.StreamingAssetsPath = std::filesystem::absolute(arguments.Content).lexically_normal().string();
    options.Device.Reachability = arguments.Network;
    Stage::World world(options);
    // Only errors, exceptions and asserts reach the output. The totals at the end are the
    // console's own, and asserts are not among the two printed.
    world.Console().SetSink(
        [](const Stage::ConsoleMessage& message)
        {
            if (message.Type == Stage::LogType::Error || message.Type == Stage::LogType::Exception ||
                message.Type == Stage::LogType::Assert)
            {
                Print("error", message.Message);
            }
        });
    const auto scene = Brannock::Game::Logic::StartScene::Build();
    Stage::Scene::CreateObject("Stop Reason").AddComponent<StopReasonKeeper>();
    auto& combat = Brannock::Game::Network::CombatSeams::Get();
    (void)Brannock::Game::Network::CombatSeams::ViewInUse();
    // The new view copies the old pointer before the assignment replaces it, so the wrapped view
    // survives. combat.View must be set by now, because the constructor dereferences it.
    combat.View = std::make_shared<PrintingCombatView>(combat.View);
    Brannock::Game::Logic::Pregame* pregame = scene.Flow.Get();
    pregame->PatchServiceURL = arguments.Patch;
    std::optional<int> enteredAt;
    int frame = 0;
    pregame->Report = [&](const std::string& line)
    {
        Print("client", line);
        // Only the first game connection counts; a later one does not move the mark.
        if (line.rfind("game connection to ", 0) == 0 && !enteredAt)
        {
            enteredAt = frame;
        }
    };
    if (arguments.Player)
    {
        // Runs at each load of the interface scripts, since a fresh interpreter has no Player
        // table. The captured script and arguments are declared before the world and so outlive
        // it.
        pregame->ScriptsLoaded = [&] { InstallPlayer(playerScript, *arguments.Player); };
    }

    Brannock::Client::FramePacer pacer;
    for (frame = 0; frame < arguments.Frames; ++frame)
    {
        // Taken before the step, so the time spent computing counts towards the frame: while the
        // network is waited on, a 5 ms step leaves a sleep of about 11.7 ms.
        pacer.BeginFrame();
        world.Step(Stage::ManualClock::DefaultStepSeconds);
        if (!world.IsQuitRequested())
        {
            // The network is asked about after the step, so a transfer started in this frame
            // already slows it.
            std::this_thread::sleep_for(pacer.EndFrame(Brannock::Client::FramePacer::NetworkWaits()));
        }
        // Tested before the quit, so a failure in the frame that quits is reported as the failure.
        if (s_PlayerFailed)
        {
            Print("client", "the player's road stopped");
            break;
        }
        if (arguments.UntilQuit && world.IsQuitRequested())
        {
            Print("client", "quit");
            break;
        }
        // 120 steps of 1/60 s are two seconds: a connection opened in frame 300 ends the run in
        // frame 420. The frame limit still applies, so the default of 120 frames is used up before
        // this can be reached.
        if (arguments.UntilEntered && enteredAt && frame - *enteredAt >= 120)
        {
            Print("client", "the road ends at the game connection");
            break;
        }
    }
    std::printf("%sclient: %d frames, %.3f s simulated\n", s_OnProgressLine ? "\n" : "", frame,
                Stage::Time::GameTimeAsDouble());
    std::printf("  console errors %zu, exceptions %zu\n", world.Console().CountOf(Stage::LogType::Error),
                world.Console().CountOf(Stage::LogType::Exception));
    Brannock::Engine::Http::HttpClient::Instance().AbortAll();
    // A last look for a stop recorded after the last LateUpdate, if the flow still exists.
    KeepStopReason();
    // A stopped start-up outranks a failed player: when both happened the status is 3. Running out
    // of frames with neither gives 0.
    if (s_Stopped)
    {
        std::printf("client: stopped at box \"%s: %s\"\n", s_Stopped->Title.c_str(), s_Stopped->Text.c_str());
        return 3;
    }
    return s_PlayerFailed ? 1 : 0;
}
