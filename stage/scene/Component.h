#pragma once

#include "stage/core/Object.h"
#include "stage/core/Ref.h"
#include "stage/routine/Routine.h"
#include "stage/routine/RoutineHandle.h"
#include "stage/scene/ComponentType.h"

#include <cstdint>
#include <string>
#include <vector>

namespace Stage
{
class SceneObject;
class Transform;

namespace detail
{
struct SceneRuntime;
}

// Base of every component. The World owns it through its scene object; hold a `Ref` beyond the call.
//
// Hooks (override any): Awake once when first active in hierarchy; OnEnable / OnDisable around each
// enabled-and-active span; Start once before the first Update; Update / LateUpdate each frame when the
// type lists them in `WantedHooks`; OnDestroy after OnDisable when destroyed (only once awake);
// OnApplicationQuit in the quit sequence. An exception from a hook is logged and the frame goes on.
class Component : public Object
{
public:
    static constexpr FrameHooks WantedHooks = FrameHooks::None;

    Component() = default;
    ~Component() override = default;

    SceneObject& GetSceneObject() const { return *m_Object; }
    Transform& GetTransform() const;
    // The object's name.
    const std::string& Name() const;

    bool Enabled() const { return m_Enabled; }
    void SetEnabled(bool enabled);
    bool IsActiveAndEnabled() const;
    bool IsAwake() const { return m_Awake; }
    bool IsStarted() const { return m_Started; }
    bool IsPendingDestroy() const { return m_PendingDestroy; }

    const ComponentTypeInfo& TypeInfo() const { return *m_Type; }
    const std::string& TypeName() const { return m_Type->Name; }

    template <class T> T* GetComponent() const;
    template <class T> std::vector<T*> GetComponents() const;

    // Runs the body now up to its first suspension; the routine then belongs to this component. Refused
    // (warning, empty handle, body never run) when the object is not active in hierarchy. The body may
    // belong to any object: the component only hosts it.
    RoutineHandle StartRoutine(Routine routine, std::string name = {});
    // A stale or empty handle, or one of another component's routine, does nothing.
    void StopRoutine(const RoutineHandle& handle);
    void StopAllRoutines();

    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    virtual void Update() {}
    virtual void LateUpdate() {}
    virtual void OnDisable() {}
    virtual void OnDestroy() {}
    virtual void OnApplicationQuit() {}

private:
    friend struct detail::SceneRuntime;
    friend class SceneObject;

    SceneObject* m_Object = nullptr;
    const ComponentTypeInfo* m_Type = nullptr;
    bool m_Enabled = true;
    bool m_Awake = false;
    bool m_EnabledActive = false;
    bool m_Started = false;
    bool m_PendingDestroy = false;
    std::vector<std::uint64_t> m_Routines;
};
} // namespace Stage

#include "stage/scene/SceneObject.h"
