#pragma once

#include "stage/routine/AsyncOperation.h"

#include <functional>
#include <memory>

namespace Stage
{
class Bundle;

// An asynchronous bundle open: the bytes are validated when it completes; `Bundle()` is then the
// bundle, or null (with the error line already written).
class BundleLoadRequest : public AsyncOperation
{
public:
    explicit BundleLoadRequest(std::function<std::shared_ptr<Stage::Bundle>()> open) : m_Open(std::move(open)) {}

    const std::shared_ptr<Stage::Bundle>& Bundle() const { return m_Bundle; }

    // Completes now (used when no World runs the frame loop).
    void CompleteNow()
    {
        Execute();
        MarkDone();
    }

protected:
    void Execute() override
    {
        if (m_Open)
        {
            m_Bundle = m_Open();
            m_Open = nullptr;
        }
    }

private:
    std::function<std::shared_ptr<Stage::Bundle>()> m_Open;
    std::shared_ptr<Stage::Bundle> m_Bundle;
};

} // namespace Stage
