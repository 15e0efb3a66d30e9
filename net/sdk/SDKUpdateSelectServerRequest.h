#pragma once

#include <memory>
#include <string>

namespace Brannock::Engine::Network::SDK
{

// Records the chosen server; the reply is not read and nothing is reported.
class SDKUpdateSelectServerRequest
{
public:
    std::string url; // NOLINT(readability-identifier-naming): the documented field name
    std::string Username;
    std::string Token;
    int ServerID = 0;

    void Send();
};

} // namespace Brannock::Engine::Network::SDK
