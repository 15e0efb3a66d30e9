/*
 * Holds an instantiation request until it executes, keeping the original and the parent as Refs
 * because either may be destroyed meanwhile.
 */
#pragma once

#include "stage/core/Ref.h"
#include "stage/routine/AsyncOperation.h"

#include <vector>

namespace Stage
{
class SceneObject;
class Transform;

// Asynchronous instantiation: the copies appear when the operation completes.
class InstantiateOperation : public AsyncOperation
{
public:
    InstantiateOperation(Ref<SceneObject> original, int count, Ref<Transform> parent, bool hasParent);

    // Empty until Execute has run, and shorter than the count if the original vanished midway.
    const std::vector<Ref<SceneObject>>& Result() const { return m_Result; }

protected:
    void Execute() override;

private:
    Ref<SceneObject> m_Original;
    int m_Count;
    Ref<Transform> m_Parent;
    bool m_HasParent;
    std::vector<Ref<SceneObject>> m_Result;
};
} // namespace Stage
