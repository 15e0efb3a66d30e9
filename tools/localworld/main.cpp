// Runs the local world on loopback until interrupted:
// localworld [switches] [account-port game-port switch-game-port [patch-port]]. The switches are in Usage.
#include "tools/localworld/LocalPorts.h"
#include "tools/localworld/LocalWorld.h"

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace
{
// What the patch service offers: a news text and a zip of extra content, both fetched on the first start.
constexpr const char* NewsFile = "Interface/News.txt";
constexpr const char* ExtrasZip = "Extras.zip";

// Used as a printf format whose one %s takes the program name, so a literal percent sign added
// here must be doubled. The kinds listed under --hold are repeated in main's error message.
constexpr const char* Usage =
    "usage: %s [switches] [account-port game-port switch-game-port [patch-port]]\n"
    "patch service:\n"
    "  --newer-app            announce a newer application\n"
    "  --fail-downloads N     the first N downloads of each offer answer 500\n"
    "  --missing-download     the offered file answers 404\n"
    "  --broken-zip           the offered zip does not unpack\n"
    "  --version-tags         the update list names version tags, not digests\n"
    "  --broken-bundle B:HOW[:intact]\n"
    "                         also offer bundle B (Config, Interface or Resources) from --content, broken\n"
    "                         (HOW: truncated or flipped); the update list describes the bytes served, or\n"
    "                         with :intact the intact bundle\n"
    "  --content DIR          the folder of the packed content (build/content/bundles)\n"
    "servers:\n"
    "  --hold KIND            hold the answers of KIND (register, login, verify, servers, role-list,\n"
    "                         create-role, init-game; repeatable); SIGUSR1 lets the held ones go\n"
    "  --silent-login         the login server keeps connections open and answers nothing\n";

struct BrokenBundle
{
    std::string Bundle;
    LocalWorld::LocalPatchService::Breakage How = LocalWorld::LocalPatchService::Breakage::Truncated;
    LocalWorld::LocalPatchService::Listing Listing = LocalWorld::LocalPatchService::Listing::Served;
};

// Filled while the arguments are read and applied by Offer after the world has started, so the
// order of the switches on the command line does not matter.
struct PatchSwitches
{
    bool NewerApp = false;
    int FailDownloads = 0;
    bool MissingDownload = false;
    bool BrokenZip = false;
    bool VersionTags = false;
    std::vector<BrokenBundle> BrokenBundles;
    std::string Content;
};

// "B:HOW[:intact]", or nothing.
std::optional<BrokenBundle> ReadBrokenBundle(std::string_view text)
{
    using Patch = LocalWorld::LocalPatchService;
    std::vector<std::string> parts;
    std::string::size_type start = 0;
    while (true)
    {
        // Splits at each colon and keeps empty parts: "Config:flipped:intact" gives three parts,
        // and "Config:flipped:" also gives three, the last one empty, which the check below
        // refuses.
        const auto colon = text.find(':', start);
        parts.emplace_back(
            text.substr(start, colon == std::string_view::npos ? std::string_view::npos : colon - start));
        if (colon == std::string_view::npos)
        {
            break;
        }
        start = colon + 1;
    }
    // The size is tested first because the later conditions index the parts.
    if (parts.size() < 2 || parts.size() > 3 || !Patch::BundleFile(parts[0]) ||
        (parts[1] != "truncated" && parts[1] != "flipped") || (parts.size() == 3 && parts[2] != "intact"))
    {
        return std::nullopt;
    }
    // The check above left only two words for the second part, so whatever is not "truncated" is
    // "flipped".
    return BrokenBundle{parts[0], parts[1] == "truncated" ? Patch::Breakage::Truncated : Patch::Breakage::FlippedByte,
                        parts.size() == 3 ? Patch::Listing::Intact : Patch::Listing::Served};
}

// Gives the patch service its offers and faults. It stops at the first bundle that cannot be
// offered, prints the reason itself and returns false, so the caller only has to clean up.
bool Offer(LocalWorld::LocalPatchService& patch, const PatchSwitches& switches)
{
    const std::string news = "Chào mừng đến với thế giới thử nghiệm!\n";
    patch.AddFile(1, NewsFile, std::vector<std::uint8_t>(news.begin(), news.end()));
    // Begins with the letters a zip file begins with, but no archive follows: the download
    // succeeds and the unpacking fails.
    const std::string brokenZip = "PK this archive is cut short";
    patch.AddZip(2, ExtrasZip,
                 switches.BrokenZip
                     ? std::vector<std::uint8_t>(brokenZip.begin(), brokenZip.end())
                     : LocalWorld::LocalPatchService::MakeZip({{"Extras/Readme.txt", "Nội dung thêm\n"}}));
    patch.SetNewerApplication(switches.NewerApp);
    if (switches.FailDownloads > 0)
    {
        // The count is set for each path separately: with 2, the news and the zip are each set to
        // fail twice.
        patch.FailNext(std::string("Zip/") + NewsFile, switches.FailDownloads);
        patch.FailNext(std::string("Zip/") + ExtrasZip, switches.FailDownloads);
    }
    // Only the news file goes missing; this switch leaves the zip alone.
    patch.SetMissing(std::string("Zip/") + NewsFile, switches.MissingDownload);
    patch.SetVersionTags(switches.VersionTags);
    // The news and the zip above have ids 1 and 2, so the broken bundles count on from 3 in
    // command-line order.
    int id = 3;
    for (const BrokenBundle& broken : switches.BrokenBundles)
    {
        std::string error;
        if (!patch.OfferBrokenBundle(id++, switches.Content, broken.Bundle, broken.How, broken.Listing, error))
        {
            std::fprintf(stderr, "localworld: %s\n", error.c_str());
            return false;
        }
    }
    return true;
}
} // namespace

int main(int argc, char** argv)
{
    // In the order account, game, switch game, patch. They hold when no ports are given; with
    // three given, the patch service keeps 7403.
    LocalWorld::World::Ports ports{7400, 7401, 7402, 7403};
    PatchSwitches switches;
    std::vector<LocalWorld::Answer> held;
    bool silentLogin = false;
    // Starts with the program name so that the list can take the place of argv once the switches
    // are taken out.
    std::vector<char*> positional{argv[0]};
    for (int i = 1; i < argc; ++i)
    {
        const std::string_view arg = argv[i];
        if (arg == "--newer-app")
        {
            switches.NewerApp = true;
        }
        else if (arg == "--missing-download")
        {
            switches.MissingDownload = true;
        }
        else if (arg == "--broken-zip")
        {
            switches.BrokenZip = true;
        }
        else if (arg == "--version-tags")
        {
            switches.VersionTags = true;
        }
        else if (arg == "--silent-login")
        {
            silentLogin = true;
        }
        else if (arg == "--hold" && i + 1 < argc)
        {
            // Advancing i here consumes the value, so the loop does not read it again as an
            // argument of its own.
            const auto kind = LocalWorld::AnswerOfName(argv[++i]);
            if (!kind)
            {
                std::fprintf(stderr, "localworld: --hold needs one of register, login, verify, servers, role-list, "
                                     "create-role, init-game\n");
                return 2;
            }
            held.push_back(*kind);
        }
        else if (arg == "--broken-bundle" && i + 1 < argc)
        {
            const auto broken = ReadBrokenBundle(argv[++i]);
            if (!broken)
            {
                std::fprintf(stderr, "localworld: --broken-bundle needs Config, Interface or Resources, then "
                                     ":truncated or :flipped, then optionally :intact\n");
                return 2;
            }
            switches.BrokenBundles.push_back(*broken);
        }
        else if (arg == "--content" && i + 1 < argc)
        {
            switches.Content = argv[++i];
        }
        else if (arg == "--help" || arg == "-h")
        {
            std::printf(Usage, argv[0]);
            return 0;
        }
        else if (arg == "--fail-downloads" && i + 1 < argc)
        {
            char* end = nullptr;
            const long count = std::strtol(argv[++i], &end, 10);
            // Text without digits leaves end at its start, "5x" leaves it on the x, and a number
            // too large for a long is clamped by strtol and so fails the range test. What passes
            // fits an int.
            if (end == argv[i] || *end != '\0' || count < 0 || count > 100)
            {
                std::fprintf(stderr, "localworld: --fail-downloads needs a count from 0 to 100\n");
                return 2;
            }
            switches.FailDownloads = static_cast<int>(count);
        }
        else
        {
            // Unknown switches end up here too, as does a switch whose value is missing. A lone
            // "--hold" makes the count 2, which prints the usage; after three ports it is read as
            // the patch port.
            positional.push_back(argv[i]);
        }
    }
    argc = static_cast<int>(positional.size());
    // Points into the vector's storage, so positional must not grow from here on.
    argv = positional.data();
    if (argc == 4 || argc == 5)
    {
        // Same order as in the usage text. With three ports the loop stops before the last target.
        int* const targets[] = {&ports.Account, &ports.Game, &ports.SwitchGame, &ports.Patch};
        for (int i = 0; i < argc - 1; ++i)
        {
            const auto port = LocalWorld::ParsePort(argv[i + 1]);
            if (!port)
            {
                std::fprintf(
                    stderr,
                    "localworld: port \"%s\" is out of range: give a number from 0 to %d (0 picks a free one)\n",
                    argv[i + 1], LocalWorld::MaxPort);
                return 2;
            }
            *targets[i] = *port;
        }
    }
    else if (argc != 1)
    {
        std::fprintf(stderr, Usage, argv[0]);
        return 2;
    }
    // Checked only after all arguments are read, since --content may come after --broken-bundle.
    if (!switches.BrokenBundles.empty() && switches.Content.empty())
    {
        std::fprintf(stderr, "localworld: --broken-bundle needs --content DIR, the folder of the packed content\n");
        return 2;
    }
    sigset_t signals;
    sigemptyset(&signals);
    sigaddset(&signals, SIGINT);
    sigaddset(&signals, SIGTERM);
    sigaddset(&signals, SIGUSR1);
    // sigwait needs these signals blocked, and new threads inherit the mask, so this must come
    // before the world starts. Otherwise a signal could reach another thread and end the process
    // by its default action instead of waking the loop below.
    pthread_sigmask(SIG_BLOCK, &signals, nullptr);

    LocalWorld::World world;
    if (!world.Start(ports))
    {
        std::fprintf(stderr, "localworld: %s\n", world.StartError().c_str());
        // Exit code 1 means the world could not be set up; 2 means a wrong command line.
        return 1;
    }
    if (!Offer(world.Patch, switches))
    {
        world.Stop();
        return 1;
    }
    world.Login.SetSilent(silentLogin);
    for (const LocalWorld::Answer kind : held)
    {
        // Set before the addresses are printed, so a client that waits for those lines finds the
        // holds in place at its first request.
        world.HoldAnswers(kind);
    }
    // Two roles give one of sex 0 and one of sex 1, so both looks that MakeRole knows can be
    // tried.
    const auto account = world.State.AddAccount("tester", "tester123", 2);
    // The ports are asked from the servers, not taken from the arguments, because an argument of 0
    // stands for a port chosen at binding.
    std::printf("account http://127.0.0.1:%d\n", world.Account.Port());
    std::printf("  login %s  register %s  verify %s\n", LocalWorld::LocalAccountService::LoginPath,
                LocalWorld::LocalAccountService::RegisterPath, LocalWorld::LocalAccountService::VerifyPath);
    std::printf("  servers %s  selectserver %s  delete %s\n", LocalWorld::LocalAccountService::ServerListPath,
                LocalWorld::LocalAccountService::SelectServerPath, LocalWorld::LocalAccountService::DeletePath);
    std::printf("login+game 127.0.0.1:%d\n", world.Game.Port());
    std::printf("switch game 127.0.0.1:%d\n", world.SwitchGame.Port());
    std::printf("patch %s  version %s  update list %s\n", world.Patch.BaseUrl().c_str(), "android/Version.xml",
                LocalWorld::LocalPatchService::UpdateListName);
    std::printf("account %s / %s\n", account.Username.c_str(), account.Password.c_str());
    // Output to a pipe or a file is buffered in blocks; without the flush a waiting script would
    // not see the addresses while main sits in sigwait.
    std::fflush(stdout);

    int received = 0;
    // Only SIGUSR1 keeps the loop going; SIGINT, SIGTERM or a failed wait leads on to the orderly
    // stop.
    while (sigwait(&signals, &received) == 0 && received == SIGUSR1)
    {
        // The held answers go out; later ones are held again.
        for (const LocalWorld::Answer kind : held)
        {
            // The order matters: holding first and releasing afterwards would leave the kind open
            // for good after the first signal.
            world.ReleaseHeld(kind);
            world.HoldAnswers(kind);
        }
    }
    world.Stop();
    return 0;
}
