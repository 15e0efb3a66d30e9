#pragma once

#include "stage/core/World.h"

#include <functional>

namespace Stage::Testing
{
// Steps the current World's frames with a fixed step. Never sleeps.
class FrameStepper
{
public:
    explicit FrameStepper(World& world, double step = 1.0 / 60.0) : m_World(world), m_Step(step) {}

    double StepSeconds() const { return m_Step; }
    void SetStep(double step) { m_Step = step; }

    void Frame() { m_World.Step(m_Step); }
    void Frames(int count) { m_World.StepFrames(count, m_Step); }
    void For(double seconds) { m_World.StepFor(seconds, m_Step); }
    // Steps until the predicate holds after a frame; false when `maxFrames` ran without it.
    bool Until(const std::function<bool()>& predicate, int maxFrames = 1000)
    {
        return m_World.StepUntil(predicate, maxFrames, m_Step);
    }

private:
    World& m_World;
    double m_Step;
};
} // namespace Stage::Testing
