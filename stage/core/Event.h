#pragma once

#include <cstdint>
#include <exception>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

namespace Stage
{
using EventToken = std::uint64_t;

namespace detail
{
// Writes one exception message for a listener that threw (keeps Console out of this header).
void ReportListenerException(const std::exception_ptr& exception);
} // namespace detail

// A list of listeners. `Invoke` calls a snapshot of them in the order they were added; a listener
// removed during an invoke is not called later in it, and one that throws gives an exception message
// while the others still run.
template <class... Args> class Event
{
public:
    using Listener = std::function<void(Args...)>;

    Event() = default;
    Event(const Event&) = delete;
    Event& operator=(const Event&) = delete;
    Event(Event&&) noexcept = default;
    Event& operator=(Event&&) noexcept = default;

    EventToken Add(Listener listener)
    {
        auto entry = std::make_shared<Entry>();
        entry->Token = ++m_NextToken;
        entry->Fn = std::move(listener);
        m_Entries.push_back(std::move(entry));
        return m_NextToken;
    }

    bool Remove(EventToken token)
    {
        for (auto it = m_Entries.begin(); it != m_Entries.end(); ++it)
        {
            if ((*it)->Token == token)
            {
                (*it)->Removed = true;
                m_Entries.erase(it);
                return true;
            }
        }
        return false;
    }

    void RemoveAll()
    {
        for (auto& entry : m_Entries)
        {
            entry->Removed = true;
        }
        m_Entries.clear();
    }

    std::size_t Count() const { return m_Entries.size(); }
    bool Empty() const { return m_Entries.empty(); }

    void Invoke(Args... args)
    {
        if (m_Entries.empty())
        {
            return;
        }
        std::vector<std::shared_ptr<Entry>> snapshot = m_Entries;
        for (const auto& entry : snapshot)
        {
            if (entry->Removed || !entry->Fn)
            {
                continue;
            }
            try
            {
                entry->Fn(args...);
            }
            catch (...)
            {
                detail::ReportListenerException(std::current_exception());
            }
        }
    }

    void operator()(Args... args) { Invoke(args...); }

private:
    struct Entry
    {
        EventToken Token = 0;
        Listener Fn;
        bool Removed = false;
    };

    std::vector<std::shared_ptr<Entry>> m_Entries;
    EventToken m_NextToken = 0;
};
} // namespace Stage
