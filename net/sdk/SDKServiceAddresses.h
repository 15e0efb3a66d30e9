#pragma once

#include <string>

namespace Brannock::Engine::Network::SDK
{

// The account service's addresses, taken from the version information by the pre-game flow.
struct SDKServiceAddresses
{
    std::string LoginAccountSDK;
    std::string RegisterAccountSDK;
    std::string VerifyAccountSDK;
    std::string DeleteAccountSDK;
    std::string ServerListURL;
    std::string UpdateSelectServerUrl;
};

} // namespace Brannock::Engine::Network::SDK
