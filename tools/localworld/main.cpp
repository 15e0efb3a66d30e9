// Runs the local world on loopback until interrupted: localworld [account-port game-port switch-game-port].
#include "tools/localworld/LocalPorts.h"
#include "tools/localworld/LocalWorld.h"

#include <csignal>
#include <cstdio>
#include <string>

int main(int argc, char** argv)
{
    LocalWorld::World::Ports ports{7400, 7401, 7402};
    if (argc == 4)
    {
        int* const targets[] = {&ports.Account, &ports.Game, &ports.SwitchGame};
        for (int i = 0; i < 3; ++i)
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
        std::fprintf(stderr, "usage: %s [account-port game-port switch-game-port]\n", argv[0]);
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
    const auto account = world.State.AddAccount("tester", "tester123", 2);
    std::printf("account http://127.0.0.1:%d\n", world.Account.Port());
    std::printf("  login %s  register %s  verify %s\n", LocalWorld::LocalAccountService::LoginPath,
                LocalWorld::LocalAccountService::RegisterPath, LocalWorld::LocalAccountService::VerifyPath);
    std::printf("  servers %s  selectserver %s  delete %s\n", LocalWorld::LocalAccountService::ServerListPath,
                LocalWorld::LocalAccountService::SelectServerPath, LocalWorld::LocalAccountService::DeletePath);
    std::printf("login+game 127.0.0.1:%d\n", world.Game.Port());
    std::printf("switch game 127.0.0.1:%d\n", world.SwitchGame.Port());
    std::printf("account %s / %s\n", account.Username.c_str(), account.Password.c_str());
    std::fflush(stdout);

    int received = 0;
    sigwait(&signals, &received);
    world.Stop();
    return 0;
}
