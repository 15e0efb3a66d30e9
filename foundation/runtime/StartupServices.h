#pragma once

#include <functional>
#include <optional>
#include <string>

namespace Brannock::Engine::Utilities
{

// What the foundation needs of the start-up flow and the session, filled by the higher layers when
// they start (the version check, the session store). Until then the answers are "not known yet".
// (The start scene's pool holder is set through ObjectPool::SetPoolHolder.)
class StartupServices
{
public:
    using TextSource = std::function<std::optional<std::string>()>;

    // The log service's address from the version information; nullopt while no version information
    // has been stored (or when the source gives none).
    static std::optional<std::string> LogServicesURL();
    static void SetLogServicesURLSource(TextSource source);
    // Shortcut for a fixed address (tests, tools).
    static void SetLogServicesURL(std::string url);

    // The leader's role name; nullopt while no leader record exists.
    static std::optional<std::string> LeaderRoleName();
    static void SetLeaderRoleNameSource(TextSource source);

    // Forgets every source (tests).
    static void Reset();
};

} // namespace Brannock::Engine::Utilities
