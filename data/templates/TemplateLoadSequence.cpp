/*
 * Keeps the added readers in one flat list and moves a cursor through TemplateLoadOrder, skipping
 * steps that have none.
 */
#include "data/templates/TemplateLoadSequence.h"

#include <algorithm>

namespace Brannock::Engine::Utilities
{

void TemplateLoadSequence::Add(TemplateLoadStep step, Reader reader)
{
    m_Readers.push_back(Entry{step, std::move(reader)});
}

bool TemplateLoadSequence::HasReaders(std::size_t orderIndex) const
{
    // The index is not checked here; callers test Finished() first.
    const TemplateLoadStep step = TemplateLoadOrder[orderIndex].Step;
    return std::any_of(m_Readers.begin(), m_Readers.end(), [step](const Entry& e) { return e.Step == step; });
}

bool TemplateLoadSequence::RunNextStep()
{
    while (!Finished() && !HasReaders(m_Next))
    {
        ++m_Next;
    }
    if (Finished())
    {
        return false;
    }
    const TemplateLoadStep step = TemplateLoadOrder[m_Next].Step;
    ++m_Next;
    // Stopped until the step has run through, so a failure leaves the sequence stopped.
    m_Stopped = true;
    // Readers must not call Add: growing m_Readers can invalidate this loop's iterators.
    for (const Entry& entry : m_Readers)
    {
        if (entry.Step == step)
        {
            entry.Read();
        }
    }
    m_Stopped = false;
    // Skips empty steps now so the result is exact: with readers for Tasks alone, the first call
    // leaves m_Next at 9 and returns false.
    while (!Finished() && !HasReaders(m_Next))
    {
        ++m_Next;
    }
    return !Finished();
}

} // namespace Brannock::Engine::Utilities
