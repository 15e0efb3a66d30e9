#pragma once

#include "stage/asset/Asset.h"
#include "stage/routine/AsyncOperation.h"

#include <functional>
#include <memory>
#include <vector>

namespace Stage
{

// An asynchronous asset load from a bundle. The load runs when the request completes; then
// `Asset()` is the asset (or null) and `AllAssets()` every asset of a multi-asset load.
class AssetRequest : public AsyncOperation
{
public:
    using Work = std::function<std::vector<AssetPtr<Stage::Asset>>()>;

    explicit AssetRequest(Work work) : m_Work(std::move(work)) {}

    // The first asset loaded, or null.
    AssetPtr<Stage::Asset> Asset() const { return m_Assets.empty() ? nullptr : m_Assets.front(); }
    template <class T> AssetPtr<T> AssetAs() const { return std::dynamic_pointer_cast<T>(Asset()); }
    const std::vector<AssetPtr<Stage::Asset>>& AllAssets() const { return m_Assets; }
    template <class T> std::vector<AssetPtr<T>> AllAssetsAs() const
    {
        std::vector<AssetPtr<T>> out;
        for (const auto& asset : m_Assets)
        {
            if (auto typed = std::dynamic_pointer_cast<T>(asset))
            {
                out.push_back(std::move(typed));
            }
        }
        return out;
    }

    void CompleteNow()
    {
        Execute();
        MarkDone();
    }

protected:
    void Execute() override
    {
        if (m_Work)
        {
            m_Assets = m_Work();
            m_Work = nullptr;
        }
    }

private:
    Work m_Work;
    std::vector<AssetPtr<Stage::Asset>> m_Assets;
};

} // namespace Stage
