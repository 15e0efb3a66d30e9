#pragma once

// The screens' world of GuiFixture plus what the pre-game flow needs of the start scene (the main-thread
// queue and the download manager), the boxes as recording screens, and helpers to settle the loopback
// services' answers and to read files of the persistent data folder.

#include "foundation/http/HttpClient.h"
#include "foundation/io/DownloadManager.h"
#include "foundation/io/FileUtils.h"
#include "foundation/runtime/MainThread.h"
#include "gui/tests/screens/GuiFixture.h"

#include <chrono>
#include <functional>
#include <optional>
#include <string>

namespace Brannock::App::Testing
{
// The boxes record what they show and keep their buttons: boxes[n].ok() and boxes[n].cancel().
inline const char* const BoxScripts[][2] = {
    {"MessageBox", R"(
function MessageBox:Initialize(title, message, ok, cancel)
  record('Box(' .. title .. '|' .. message .. '|' .. (ok and 'ok' or '-') .. '|' .. (cancel and 'cancel' or '-') .. ')')
  self.ok = ok; self.cancel = cancel
  boxes = boxes or {}; boxes[#boxes + 1] = self
end)"},
    {"WaitingBox", R"(
function WaitingBox:Initialize(m) record('Wait(' .. tostring(m) .. ')') end
function WaitingBox:OnEnable(m) record('Wait(' .. tostring(m) .. ')') end
function WaitingBox:OnDisable() record('WaitClosed') end)"},
    {"NotificationBox", R"(
function NotificationBox:Initialize(m) record('Note(' .. m .. ')') end
function NotificationBox:AppendMessage(m) record('Note(' .. m .. ')') end)"},
};

class AppFixture : public LuaSystem::Testing::GuiFixture
{
protected:
    void SetUp() override
    {
        GuiFixture::SetUp();
        Stage::SceneObject& services = Stage::Scene::CreateObject("Services");
        services.AddComponent<Engine::Utilities::MainThread>();
        services.AddComponent<Engine::Utilities::DownloadManager>();
        // Loopback answers are waited for inside the frame, so a test steps few frames per answer.
        Engine::Http::HttpClient::Instance().SetFrameWait(std::chrono::milliseconds(2));
    }
    void TearDown() override
    {
        Engine::Http::HttpClient::Instance().AbortAll();
        GuiFixture::TearDown();
    }

    // The boxes, then the given screens.
    void LoadWithBoxes(Screens screens)
    {
        for (const auto& box : BoxScripts)
        {
            screens.emplace_back(box[0], box[1], "");
        }
        Load(screens);
    }

    // Steps 1/60 s frames until the predicate holds (loopback answers take a few frames each).
    bool Settle(const std::function<bool()>& predicate, int maxFrames = 20000)
    {
        return StepUntil(predicate, maxFrames);
    }

    std::optional<std::string> PersistentFile(const std::string& relative) const
    {
        return Engine::Utilities::FileUtils::ReadAllText(PersistentFolder() / relative);
    }
};
} // namespace Brannock::App::Testing
