#pragma once

// Scene mechanics shared by the engine's sources: hooks, activation, destruction, copying. Not API.

#include "stage/detail/WorldState.h"
#include "stage/scene/Component.h"
#include "stage/scene/SceneObject.h"
#include "stage/scene/Transform.h"

#include <string>
#include <vector>

namespace Stage::detail
{
enum class Hook
{
    Awake,
    OnEnable,
    Start,
    Update,
    LateUpdate,
    OnDisable,
    OnDestroy,
    OnApplicationQuit,
};

struct SceneRuntime
{
    static SceneObject& NewObject(WorldState& state, std::string name, bool asset,
                                  const ComponentTypeInfo& transformType);
    static Component& Attach(WorldState& state, SceneObject& object, std::unique_ptr<Component> component,
                             const ComponentTypeInfo& type);
    static void RegisterLists(WorldState& state, Component& component);
    static Component& AddComponent(SceneObject& object, const ComponentTypeInfo& type);

    static void CallHook(Component& component, Hook hook);
    static void MarkStarted(Component& component) { component.m_Started = true; }
    static void SetDontDestroyOnLoad(SceneObject& object) { object.m_DontDestroyOnLoad = true; }
    static std::vector<std::uint64_t>& RoutineIds(Component& component) { return component.m_Routines; }
    static void Activate(const std::vector<SceneObject*>& objects);
    static void Deactivate(const std::vector<SceneObject*>& objects);
    // Recomputes ActiveInHierarchy under `object`, collecting (pre-order) the objects whose flag changed.
    static void RecomputeActive(SceneObject& object, bool parentActive, std::vector<SceneObject*>& changed);
    static void SetActive(SceneObject& object, bool active);
    static void SetEnabled(Component& component, bool enabled);
    static void PreOrder(SceneObject& object, std::vector<SceneObject*>& out);
    static void PostOrder(SceneObject& object, std::vector<SceneObject*>& out);

    static void Destroy(SceneObject& object);
    static void Destroy(Component& component);
    static void DestroyObjectNow(SceneObject& object);
    static void DestroyComponentNow(Component& component);
    // Frees a template tree at once, without hooks.
    static void DestroyTemplateNow(SceneObject& object);
    static void Flush(WorldState& state);

    static void DetachFromParent(WorldState& state, SceneObject& object);
    static void AttachToParent(WorldState& state, SceneObject& object, Transform* parent);

    // Copies the subtrees (one remapping context for all): the whole copy exists, fields copied and references
    // remapped, before any hook. The copied objects are listed in `created` (pre-order); the caller wakes them.
    static std::vector<SceneObject*> CopyTrees(const std::vector<const SceneObject*>& tops, Transform* parent,
                                               bool keepWorldPlacement, const std::string& rootSuffix,
                                               std::vector<SceneObject*>& created);
    static void WakeCopies(const std::vector<SceneObject*>& created);

    static std::string HookContext(const Component& component, const char* what);
};
} // namespace Stage::detail
