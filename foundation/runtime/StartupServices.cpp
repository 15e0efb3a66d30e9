/*
 * Keeps two replaceable callbacks in shared client state and asks them anew on each query, so an
 * answer follows whatever the source reports at that moment. One mutex guards both callbacks, but
 * it is held only while they are copied, replaced or cleared.
 */
#include "foundation/runtime/StartupServices.h"

#include "foundation/runtime/ClientState.h"

#include <mutex>

namespace Brannock::Engine::Utilities
{

namespace
{

struct Sources
{
    std::mutex Mutex;
    StartupServices::TextSource LogServicesURL;
    StartupServices::TextSource LeaderRoleName;

    void Reset()
    {
        std::lock_guard lock(Mutex);
        LogServicesURL = nullptr;
        LeaderRoleName = nullptr;
    }
};

// The log service asks for its sources from any thread.
Sources& State()
{
    return ClientState::Shared<Sources>();
}

} // namespace

std::optional<std::string> StartupServices::LogServicesURL()
{
    // The source is copied under the lock and called after its release. A source that calls back
    // into this class would otherwise lock the same non-recursive mutex twice.
    TextSource source;
    {
        std::lock_guard lock(State().Mutex);
        source = State().LogServicesURL;
    }
    return source ? source() : std::nullopt;
}

void StartupServices::SetLogServicesURLSource(TextSource source)
{
    std::lock_guard lock(State().Mutex);
    State().LogServicesURL = std::move(source);
}

void StartupServices::SetLogServicesURL(std::string url)
{
    SetLogServicesURLSource([url = std::move(url)]() -> std::optional<std::string> { return url; });
}

std::optional<std::string> StartupServices::LeaderRoleName()
{
    TextSource source;
    {
        std::lock_guard lock(State().Mutex);
        source = State().LeaderRoleName;
    }
    // An empty std::function throws when called, so an unset source is answered with nullopt here.
    return source ? source() : std::nullopt;
}

void StartupServices::SetLeaderRoleNameSource(TextSource source)
{
    std::lock_guard lock(State().Mutex);
    State().LeaderRoleName = std::move(source);
}

void StartupServices::Reset()
{
    State().Reset();
}

} // namespace Brannock::Engine::Utilities
