// Runs the local world on loopback until interrupted:
// localworld [patch switches] [account-port game-port switch-game-port [patch-port]].
// Patch switches: --newer-app (announce a newer application), --fail-downloads N (the first N downloads of
// each offer answer 500), --missing-download (the offered file answers 404), --broken-zip (the offered zip
// does not unpack), --version-tags (the update list names version tags, not digests).
#include "tools/localworld/LocalPorts.h"
#include "tools/localworld/LocalWorld.h"

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

namespace
{
// What the patch service offers: a news text and a zip of extra content, both fetched on the first start.
constexpr const char* NewsFile = "Interface/News.txt";
constexpr const char* ExtrasZip = "Extras.zip";

struct PatchSwitches
{
    bool NewerApp = false;
    int FailDownloads = 0;
    bool MissingDownload = false;
    bool BrokenZip = false;
    bool VersionTags = false;
};

void Offer(LocalWorld::LocalPatchService& patch, const PatchSwitches& switches)
{
    const std::string news = "Chào mừng đến với thế giới thử nghiệm!\n";
    patch.AddFile(1, NewsFile, std::vector<std::uint8_t>(news.begin(), news.end()));
    const std::string brokenZip = "PK this archive is cut short";
    patch.AddZip(2, ExtrasZip,
                 switches.BrokenZip
                     ? std::vector<std::uint8_t>(brokenZip.begin(), brokenZip.end())
                     : LocalWorld::LocalPatchService::MakeZip({{"Extras/Readme.txt", "Nội dung thêm\n"}}));
    patch.SetNewerApplication(switches.NewerApp);
    if (switches.FailDownloads > 0)
    {
        patch.FailNext(std::string("Zip/") + NewsFile, switches.FailDownloads);
        patch.FailNext(std::string("Zip/") + ExtrasZip, switches.FailDownloads);
    }
    patch.SetMissing(std::string("Zip/") + NewsFile, switches.MissingDownload);
    patch.SetVersionTags(switches.VersionTags);
}
} // namespace

int main(int argc, char** argv)
{
    LocalWorld::World::Ports ports{7400, 7401, 7402, 7403};
    PatchSwitches switches;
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
        else if (arg == "--fail-downloads" && i + 1 < argc)
        {
            char* end = nullptr;
            const long count = std::strtol(argv[++i], &end, 10);
            if (end == argv[i] || *end != '\0' || count < 0 || count > 100)
            {
                std::fprintf(stderr, "localworld: --fail-downloads needs a count from 0 to 100\n");
                return 2;
            }
            switches.FailDownloads = static_cast<int>(count);
        }
        else
        {
            positional.push_back(argv[i]);
        }
    }
    argc = static_cast<int>(positional.size());
    argv = positional.data();
    if (argc == 4 || argc == 5)
    {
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
        std::fprintf(
            stderr,
            "usage: %s [--newer-app] [--fail-downloads N] [--missing-download] [--broken-zip] [--version-tags] "
            "[account-port game-port switch-game-port [patch-port]]\n",
            argv[0]);
        return 2;
    }
    sigset_t signals;
    sigemptyset(&signals);
    sigaddset(&signals, SIGINT);
    sigaddset(&signals, SIGTERM);
    pthread_sigmask(SIG_BLOCK, &signals, nullptr);

    LocalWorld::World world;
    if (!world.Start(ports))
    {
        std::fprintf(stderr, "localworld: %s\n", world.StartError().c_str());
        return 1;
    }
    Offer(world.Patch, switches);
    const auto account = world.State.AddAccount("tester", "tester123", 2);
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
    std::fflush(stdout);

    int received = 0;
    sigwait(&signals, &received);
    world.Stop();
    return 0;
}
