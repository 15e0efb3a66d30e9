#pragma once

#include "stage/core/Console.h"
#include "stage/core/World.h"
#include "testsupport/stage/FrameStepper.h"
#include "testsupport/stage/TempFolder.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace Stage::Testing
{
// A fresh World per test, the engine's process-wide state reset before and after: manual clock, 1280 x 720 screen, a
// temporary persistent data folder (and a streaming-assets folder beside it), console captured and not echoed. Messages
// are printed when the test fails. Override `AdjustOptions` to change the options before the World is made.
class WorldFixture : public ::testing::Test
{
protected:
    void SetUp() override;
    void TearDown() override;
    virtual void AdjustOptions(WorldOptions& options) { (void)options; }

    World& GetWorld() { return *m_World; }
    FrameStepper& Stepper() { return *m_Stepper; }
    void Step(double dt = 1.0 / 60.0) { m_World->Step(dt); }
    void StepFrames(int count, double dt = 1.0 / 60.0) { m_World->StepFrames(count, dt); }
    bool StepUntil(const std::function<bool()>& predicate, int maxFrames = 1000, double dt = 1.0 / 60.0)
    {
        return m_World->StepUntil(predicate, maxFrames, dt);
    }

    std::vector<ConsoleMessage> Messages() const;
    std::size_t CountOf(LogType type) const;
    // Messages of the type whose text contains `part`.
    std::size_t CountContaining(LogType type, const std::string& part) const;
    std::string ConsoleText() const;

    const TempFolder& PersistentFolder() const { return *m_Persistent; }
    const TempFolder& StreamingFolder() const { return *m_Streaming; }

private:
    std::unique_ptr<TempFolder> m_Persistent;
    std::unique_ptr<TempFolder> m_Streaming;
    std::unique_ptr<World> m_World;
    std::unique_ptr<FrameStepper> m_Stepper;
};
} // namespace Stage::Testing
