#pragma once

#include "data/templates/TemplateLoadOrder.h"

#include <functional>
#include <vector>

namespace Brannock::Engine::Utilities
{

// Runs the template readers of the configuration load in TemplateLoadOrder, one step per call (the
// start-up flow calls it once per frame), whatever order they were added in. Readers of one step run in
// the order they were added. A reader's failure propagates to the caller and stops the sequence: no
// later reader runs, and what the earlier ones stored stays.
class TemplateLoadSequence
{
public:
    using Reader = std::function<void()>;

    void Add(TemplateLoadStep step, Reader reader);

    // Runs the next step that has readers. True while steps remain after it.
    bool RunNextStep();

    [[nodiscard]] bool Finished() const { return m_Stopped || m_Next >= TemplateLoadOrder.size(); }
    [[nodiscard]] bool Failed() const { return m_Stopped; }

private:
    struct Entry
    {
        TemplateLoadStep Step;
        Reader Read;
    };

    [[nodiscard]] bool HasReaders(std::size_t orderIndex) const;

    std::vector<Entry> m_Readers;
    std::size_t m_Next = 0;
    bool m_Stopped = false;
};

} // namespace Brannock::Engine::Utilities
