#pragma once

#include "stage/asset/Asset.h"
#include "stage/core/Ref.h"

#include <vector>

namespace Stage
{
class SceneObject;

// A template asset: a tree of template objects outside the scene (`IsAsset()`), copied into the scene
// with `Instantiate`. The prefab owns the tree and frees it when it is killed or released for good;
// the assets its components refer to are held by it.
class Prefab : public Asset
{
public:
    static constexpr AssetType StaticType = AssetType::Prefab;
    static constexpr bool MatchesType(AssetType type) { return type == StaticType; }

    // Takes over a template tree made with `Scene::CreateTemplateObject`.
    explicit Prefab(SceneObject& root, std::vector<AssetPtr<Asset>> references = {});
    ~Prefab() override;

    AssetType Type() const override { return StaticType; }

    // The template root, or null once the prefab was killed (or its World is gone).
    SceneObject* Root() const;
    const std::vector<AssetPtr<Asset>>& References() const { return m_References; }

    void ForEachReference(const std::function<void(const Asset&)>& visit) const override;

protected:
    // The tree is the template itself: it is not released by the sweep, only by killing the prefab.
    bool HasReleasablePayload() const override { return false; }
    void OnKilled() override;

private:
    void DestroyTree();

    Ref<SceneObject> m_Root;
    std::vector<AssetPtr<Asset>> m_References;
};

} // namespace Stage
