#pragma once

#include "foundation/io/DownloadManager.h"
#include "foundation/tests/FoundationFixture.h"

#include <string>

// The foundation fixture with a DownloadManager beside MainThread.
class IoFixture : public FoundationFixture
{
protected:
    void SetUp() override
    {
        FoundationFixture::SetUp();
        m_Downloads = &m_Services->AddComponent<Brannock::Engine::Utilities::DownloadManager>();
    }

    std::size_t ErrorsContaining(const std::string& text) const
    {
        std::size_t count = 0;
        for (auto& message : m_World->Console().Messages())
        {
            if (message.Type != Stage::LogType::Log && message.Message.find(text) != std::string::npos)
            {
                ++count;
            }
        }
        return count;
    }

    Brannock::Engine::Utilities::DownloadManager* m_Downloads = nullptr;
};
