/*
 * Ties a template object tree to an asset's lifetime, destroying the tree when the prefab is
 * killed or destructed, whichever comes first.
 */
#include "stage/asset/Prefab.h"

#include "stage/scene/Scene.h"

namespace Stage
{

Prefab::Prefab(SceneObject& root, std::vector<AssetPtr<Asset>> references)
    : m_Root(Ref<SceneObject>::From(root)), m_References(std::move(references))
{
    SetName(root.Name());
}

Prefab::~Prefab()
{
    DestroyTree();
}

SceneObject* Prefab::Root() const
{
    return IsAlive() ? m_Root.Get() : nullptr;
}

void Prefab::DestroyTree()
{
    // Resolves to null once the World that owns the tree is gone.
    if (SceneObject* root = m_Root.Get())
    {
        Scene::DestroyTemplate(*root);
    }
    // Cleared so that the destructor finds nothing left to destroy after a kill.
    m_Root = {};
}

void Prefab::OnKilled()
{
    DestroyTree();
    m_References.clear();
}

void Prefab::ForEachReference(const std::function<void(const Asset&)>& visit) const
{
    for (const auto& asset : m_References)
    {
        if (asset)
        {
            // An asset listed twice is visited twice, matching the two strong references the sweep
            // must subtract.
            visit(*asset);
        }
    }
}

} // namespace Stage
