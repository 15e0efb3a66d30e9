// The content bundles the start needs: a downloaded copy that the loader refuses gives way to the packaged
// one, so a damaged download never stops the client for good.
#include "app/Pregame.h"

#include "app/downloader/UpdateListLoader.h"
#include "foundation/bundles/AssetBundleUtils.h"
#include "gui/UIFactory.h"
#include "stage/asset/BuiltinResources.h"

#include <fmt/format.h>

#include <algorithm>
#include <utility>

namespace Brannock::Game::Logic
{
using Engine::Utilities::AssetBundlePtr;
using Engine::Utilities::AssetBundleUtils;
using Engine::Utilities::CheckedBundle;
using LuaSystem::UIFactory;

namespace
{
// The name-plate templates and the other engine resources the world loads by path.
constexpr const char* ResourcesBundle = "Resources.bundle";
constexpr const char* BrokenFileTitle = "Thông báo";
constexpr const char* BrokenFileText = "Tệp dữ liệu {0} bị hỏng, trò chơi sẽ tải lại tệp này.";
} // namespace

AssetBundlePtr Pregame::OpenContentBundle(const std::string& fileDir, bool scrambled)
{
    CheckedBundle opened =
        scrambled ? AssetBundleUtils::LoadCheckedWithCrypto(fileDir) : AssetBundleUtils::LoadChecked(fileDir);
    if (opened.DownloadRefused)
    {
        DownloadAgain(fileDir);
    }
    return std::move(opened.Bundle);
}

void Pregame::DownloadAgain(const std::string& fileDir)
{
    bool marked = false;
    if (GameInfo && UpdateFiles)
    {
        // The comparison has run: the list in force is the one the downloader writes back.
        marked = UpdateFiles->MarkForDownloadAgain(fileDir) > 0;
        if (marked)
        {
            ExportUpdateList();
        }
    }
    else
    {
        marked = Engine::Downloader::UpdateListLoader::MarkSavedListForDownloadAgain(fileDir);
    }
    Say("bundle " + fileDir + " refused: set aside" +
        (marked ? ", marked for download again" : ", not in the local update list"));
    m_BrokenFiles.push_back(fileDir);
}

void Pregame::MountResources()
{
    AssetBundlePtr bundle = OpenContentBundle(ResourcesBundle, false);
    if (!bundle)
    {
        ShowFatalBox("Lỗi", "Không tải được tài nguyên trò chơi (Resources.bundle). Hãy thử thoát Game và vào lại!");
        return;
    }
    Stage::BuiltinResources::Mount(std::move(bundle));
}

Stage::Routine Pregame::Preload(Stage::Ref<Pregame> self)
{
    self->LoadScript();
    if (self->m_Halted)
    {
        co_return;
    }
    self->MountResources();
    if (self->m_Halted)
    {
        co_return;
    }
    Stage::Routine told = TellBrokenFiles(self);
    co_await told;
}

Stage::Routine Pregame::TellBrokenFiles(Stage::Ref<Pregame> self)
{
    std::vector<int> boxes;
    for (const std::string& file : std::exchange(self->m_BrokenFiles, {}))
    {
        const std::string text = fmt::format(BrokenFileText, file);
        self->Say(std::string("box ") + BrokenFileTitle + ": " + text);
        if (LuaSystem::GUI::UIRectTransform* box = UIFactory::ShowMessageBox(BrokenFileTitle, text, true))
        {
            boxes.push_back(box->ID());
        }
    }
    Stage::WaitUntil closed{
        [boxes] { return std::none_of(boxes.begin(), boxes.end(), [](int id) { return Widget(id) != nullptr; }); }};
    co_await closed;
}

} // namespace Brannock::Game::Logic
