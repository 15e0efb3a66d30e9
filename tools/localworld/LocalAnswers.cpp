/*
 * Maps answer kinds to their switch names and back, and lets requests be counted and their answers
 * held until a release. One mutex guards the state of all kinds. A request enters through Pass,
 * which blocks its own thread, or Defer, which stores a callback; Release lets both go, waking the
 * blocked threads and then running the stored callbacks on the releasing thread.
 */
#include "tools/localworld/LocalAnswers.h"

#include <utility>

namespace LocalWorld
{

namespace
{
// In the order of Answer, since its values index this array both ways: "servers" at index 3 is
// Answer::ServerList.
constexpr std::array<std::string_view, AnswerKinds> Names{"register",  "login",       "verify",   "servers",
                                                          "role-list", "create-role", "init-game"};
} // namespace

std::string_view AnswerName(Answer kind)
{
    return Names[static_cast<std::size_t>(kind)];
}

std::optional<Answer> AnswerOfName(std::string_view name)
{
    for (std::size_t i = 0; i < Names.size(); ++i)
    {
        if (Names[i] == name)
        {
            return static_cast<Answer>(i);
        }
    }
    return std::nullopt;
}

AnswerGate::~AnswerGate()
{
    // The deferred answers belong to a server that is going away: they are dropped, not run.
    std::lock_guard lock(m_Mutex);
    for (Kind& entry : m_Kinds)
    {
        entry.Held = false;
        ++entry.Releases;
        entry.Deferred.clear();
    }
    m_Released.notify_all();
}

void AnswerGate::Hold(Answer kind)
{
    std::lock_guard lock(m_Mutex);
    m_Kinds[Index(kind)].Held = true;
}

void AnswerGate::Release(Answer kind)
{
    std::vector<std::function<void()>> deferred;
    {
        std::lock_guard lock(m_Mutex);
        Kind& entry = m_Kinds[Index(kind)];
        entry.Held = false;
        ++entry.Releases;
        deferred.swap(entry.Deferred);
    }
    m_Released.notify_all();
    // Outside the lock: an answer may hold or count again.
    for (auto& answer : deferred)
    {
        answer();
    }
}

void AnswerGate::ReleaseAll()
{
    for (std::size_t i = 0; i < AnswerKinds; ++i)
    {
        Release(static_cast<Answer>(i));
    }
}

bool AnswerGate::Held(Answer kind) const
{
    std::lock_guard lock(m_Mutex);
    return m_Kinds[Index(kind)].Held;
}

int AnswerGate::Requests(Answer kind) const
{
    std::lock_guard lock(m_Mutex);
    return m_Kinds[Index(kind)].Requests;
}

int AnswerGate::Waiting(Answer kind) const
{
    std::lock_guard lock(m_Mutex);
    const Kind& entry = m_Kinds[Index(kind)];
    // A blocked handler is counted until it has woken and retaken the mutex, so the number may lag
    // briefly behind a release.
    return entry.Blocked + static_cast<int>(entry.Deferred.size());
}

void AnswerGate::Pass(Answer kind)
{
    std::unique_lock lock(m_Mutex);
    Kind& entry = m_Kinds[Index(kind)];
    ++entry.Requests;
    if (!entry.Held)
    {
        return;
    }
    const int releases = entry.Releases;
    ++entry.Blocked;
    // A request that arrives at count 2 leaves once the count is 3, whatever Held says by then; a
    // spurious wake finds 2 and sleeps on.
    m_Released.wait(lock, [&] { return entry.Releases != releases; });
    --entry.Blocked;
}

bool AnswerGate::Defer(Answer kind, std::function<void()> answer)
{
    std::lock_guard lock(m_Mutex);
    Kind& entry = m_Kinds[Index(kind)];
    ++entry.Requests;
    if (!entry.Held)
    {
        return false;
    }
    entry.Deferred.push_back(std::move(answer));
    return true;
}

} // namespace LocalWorld
