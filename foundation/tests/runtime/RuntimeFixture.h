#pragma once

#include "foundation/runtime/LogServiceManager.h"
#include "foundation/runtime/StartupServices.h"
#include "foundation/tests/FoundationFixture.h"
#include "stage/time/WallClock.h"

#include <string>
#include <vector>

// The foundation fixture at 2025-03-03 09:05:07 local time (UTC+7), logging to files too, and the
// log service beside MainThread on the "Services" object.
class RuntimeFixture : public FoundationFixture
{
protected:
    using BKDebug = Brannock::Engine::Utilities::BKDebug;

    void AdjustOptions(Stage::WorldOptions& options) override
    {
        options.WallClockStartUtcMicros = 1740967507LL * 1000000;
        options.UtcOffsetMinutes = 420;
        options.Device.Model = "Galaxy Tab";
    }

    void SetUp() override
    {
        FoundationFixture::SetUp();
        BKDebug::SetWriteToFile(true);
        m_LogService = &m_Services->AddComponent<Brannock::Engine::Utilities::LogServiceManager>();
    }

    // Messages BKDebug itself wrote to the console.
    std::vector<Stage::ConsoleMessage> OwnMessages() const
    {
        std::vector<Stage::ConsoleMessage> own;
        for (auto& message : m_World->Console().Messages())
        {
            if (message.Origin == BKDebug::ConsoleOrigin)
            {
                own.push_back(message);
            }
        }
        return own;
    }

    Brannock::Engine::Utilities::LogServiceManager* m_LogService = nullptr;
};
