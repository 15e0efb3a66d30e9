#include "testsupport/stage/WorldFixture.h"

#include "stage/core/ProcessState.h"
#include "stage/time/ManualClock.h"

#include <iostream>

namespace Stage::Testing
{
void WorldFixture::SetUp()
{
    ProcessState::Reset();
    m_Persistent = std::make_unique<TempFolder>("stage-persistent");
    m_Streaming = std::make_unique<TempFolder>("stage-streaming");
    WorldOptions options;
    options.Clock = std::make_shared<ManualClock>();
    options.EchoConsole = false;
    options.Device.PersistentDataPath = m_Persistent->Path();
    options.Device.StreamingAssetsPath = m_Streaming->Path();
    options.Device.ScreenWidth = 1280;
    options.Device.ScreenHeight = 720;
    AdjustOptions(options);
    m_World = std::make_unique<World>(std::move(options));
    m_Stepper = std::make_unique<FrameStepper>(*m_World);
}

void WorldFixture::TearDown()
{
    if (HasFailure() && m_World)
    {
        std::cerr << "Console of the failed test:\n" << ConsoleText();
    }
    m_Stepper.reset();
    m_World.reset();
    m_Streaming.reset();
    m_Persistent.reset();
    ProcessState::Reset();
}

std::vector<ConsoleMessage> WorldFixture::Messages() const
{
    return m_World->Console().Messages();
}

std::size_t WorldFixture::CountOf(LogType type) const
{
    return m_World->Console().CountOf(type);
}

std::size_t WorldFixture::CountContaining(LogType type, const std::string& part) const
{
    std::size_t count = 0;
    for (const ConsoleMessage& message : Messages())
    {
        if (message.Type == type &&
            (message.Message.find(part) != std::string::npos || message.StackTrace.find(part) != std::string::npos))
        {
            ++count;
        }
    }
    return count;
}

std::string WorldFixture::ConsoleText() const
{
    std::string text;
    for (const ConsoleMessage& message : Messages())
    {
        text += "[";
        text += LogTypeName(message.Type);
        text += "] ";
        text += message.Message;
        if (!message.StackTrace.empty())
        {
            text += " | " + message.StackTrace;
        }
        text += "\n";
    }
    return text;
}
} // namespace Stage::Testing
