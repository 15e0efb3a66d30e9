#pragma once

#include <cstdint>
#include <functional>

namespace Stage
{
class World;

// What a frame observer sees at the end of a frame. Read-only; a later viewer extends it.
struct FrameView
{
    const World* Source = nullptr;
    std::int64_t FrameCount = 0;
    double GameTime = 0.0;
    double UnscaledTime = 0.0;
};

using FrameObserver = std::function<void(const FrameView&)>;
} // namespace Stage
