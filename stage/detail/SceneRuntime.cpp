/*
 * Carries out the structural changes of the scene: building, copying, switching on and off, and
 * destroying objects, with the component hooks called in a set order. A hook may change or destroy
 * nearly anything, so the loops around hooks hold Refs and resolve them again after a call.
 * Removal has two steps: an object first gives up its slot, which turns its handles null, and its
 * memory then waits in the grave lists until the outermost CallGuard ends. Deferred destruction is
 * queued and worked off by Flush. Copying is split as well: CopyTrees builds and links whole
 * trees, and WakeCopies then lets the first Awake run.
 */
#include "stage/detail/SceneRuntime.h"

#include "stage/core/Console.h"
#include "stage/detail/RoutineRunner.h"
#include "stage/scene/CloneContext.h"

#include <algorithm>
#include <fmt/format.h>
#include <stdexcept>
#include <unordered_set>

namespace Stage::detail
{
namespace
{
const char* HookName(Hook hook)
{
    switch (hook)
    {
    case Hook::Awake:
        return "Awake";
    case Hook::OnEnable:
        return "OnEnable";
    case Hook::Start:
        return "Start";
    case Hook::Update:
        return "Update";
    case Hook::LateUpdate:
        return "LateUpdate";
    case Hook::OnDisable:
        return "OnDisable";
    case Hook::OnDestroy:
        return "OnDestroy";
    case Hook::OnApplicationQuit:
        return "OnApplicationQuit";
    }
    return "hook";
}

// Has to be called before the first hook of a pass, while all the raw pointers are still good.
std::vector<Ref<SceneObject>> ToRefs(const std::vector<SceneObject*>& objects)
{
    std::vector<Ref<SceneObject>> refs;
    refs.reserve(objects.size());
    for (SceneObject* object : objects)
    {
        refs.emplace_back(object);
    }
    return refs;
}

// A snapshot of the components, so hooks may add or remove some while the caller walks it. Those
// added meanwhile are not visited.
std::vector<Ref<Component>> ComponentRefs(const SceneObject& object)
{
    std::vector<Ref<Component>> refs;
    refs.reserve(object.ComponentCount());
    for (std::size_t i = 0; i < object.ComponentCount(); ++i)
    {
        refs.emplace_back(&object.ComponentAt(i));
    }
    return refs;
}

// Turns every handle to the object and its components null at once, but only moves the memory to
// the grave list, so a method of the object that is still running can finish.
void FreeObject(WorldState& state, SceneObject& object)
{
    World& world = World::Current();
    for (std::size_t i = 0; i < object.ComponentCount(); ++i)
    {
        world.ReleaseObject(object.ComponentAt(i));
    }
    world.ReleaseObject(object);
    auto it = state.OwnedObjects.find(&object);
    if (it != state.OwnedObjects.end())
    {
        state.GraveObjects.push_back(std::move(it->second));
        state.OwnedObjects.erase(it);
    }
}
} // namespace

std::string SceneRuntime::HookContext(const Component& component, const char* what)
{
    return fmt::format("{} of {} on {}", what, component.TypeName(), component.GetSceneObject().Path());
}

// The new object stands in no root list and under no parent, and no hook has run. The caller must
// follow up with AttachToParent.
SceneObject& SceneRuntime::NewObject(WorldState& state, std::string name, bool asset,
                                     const ComponentTypeInfo& transformType)
{
    CheckMainThread(state);
    std::unique_ptr<SceneObject> owned(new SceneObject());
    SceneObject& object = *owned;
    object.m_Name = std::move(name);
    object.m_Asset = asset;
    World::Current().RegisterObject(object);
    // The map takes over ownership without moving the object itself, so the reference stays valid.
    state.OwnedObjects.emplace(&object, std::move(owned));
    std::unique_ptr<Component> transform = transformType.Create();
    // The transform is attached first and so gets component index 0. AddComponent and CopyTrees
    // both count on that place.
    Component& attached = Attach(state, object, std::move(transform), transformType);
    // The cast is unchecked, so transformType must describe Transform or a type derived from it.
    object.m_Transform = static_cast<Transform*>(&attached);
    return object;
}

// Links the component to its owner and gives it a slot, nothing more. Frame lists and hooks are
// left to the caller, which lets CopyTrees finish all copies first.
Component& SceneRuntime::Attach(WorldState& state, SceneObject& object, std::unique_ptr<Component> component,
                                const ComponentTypeInfo& type)
{
    (void)state;
    component->m_Object = &object;
    component->m_Type = &type;
    World::Current().RegisterObject(*component);
    object.m_Components.push_back(std::move(component));
    return *object.m_Components.back();
}

// Call it once per component: a second call would list it twice and give it two updates per frame.
void SceneRuntime::RegisterLists(WorldState& state, Component& component)
{
    if (component.GetSceneObject().IsAsset() || component.TypeInfo().IsTransform)
    {
        return;
    }
    Ref<Component> ref(&component);
    state.AllComponents.push_back(ref);
    state.PendingStart.push_back(ref);
    // The type's flags decide, not the class itself, so an Update override without its flag is
    // never called by the frame loop.
    if (HasHook(component.TypeInfo().Hooks, FrameHooks::Update))
    {
        state.UpdateList.push_back(ref);
    }
    if (HasHook(component.TypeInfo().Hooks, FrameHooks::LateUpdate))
    {
        state.LateUpdateList.push_back(ref);
    }
}

Component& SceneRuntime::AddComponent(SceneObject& object, const ComponentTypeInfo& type)
{
    WorldState& state = CurrentState();
    CheckMainThread(state);
    CallGuard guard(state);
    if (type.IsTransform)
    {
        Transform& current = object.GetTransform();
        // Only a plain Transform can change kind. Asking for the kind already there, or for
        // another one when a derived kind is in place, logs an error and returns the current
        // transform.
        if (current.TypeInfo().Type == type.Type || current.TypeInfo().Type != typeid(Transform) || !type.Create)
        {
            Console::LogError(fmt::format("Cannot add a second {} to {}", type.Name, object.Path()));
            return current;
        }
        // A plain transform turns into the derived kind, keeping placement, hierarchy and position.
        std::unique_ptr<Component> made = type.Create();
        auto* replacement = static_cast<Transform*>(made.get());
        made->m_Object = &object;
        made->m_Type = &type;
        // The replacement gets a slot and serial of its own, so Refs to the old transform go null
        // and do not follow the swap.
        World::Current().RegisterObject(*made);
        replacement->m_LocalPosition = current.m_LocalPosition;
        replacement->m_LocalRotation = current.m_LocalRotation;
        replacement->m_LocalScale = current.m_LocalScale;
        replacement->m_EulerHint = current.m_EulerHint;
        replacement->m_HasEulerHint = current.m_HasEulerHint;
        replacement->m_Parent = current.m_Parent;
        replacement->m_Children = current.m_Children;
        if (current.m_Parent != nullptr)
        {
            // Replacing the entry in place keeps the sibling index; erasing and appending would
            // move the object to the end.
            std::replace(current.m_Parent->m_Children.begin(), current.m_Parent->m_Children.end(), &current,
                         replacement);
        }
        // The parent pointers of the children must be moved over too, or they would lead to the
        // old transform after it has been freed.
        for (Transform* child : replacement->m_Children)
        {
            child->m_Parent = replacement;
        }
        World::Current().ReleaseObject(current);
        // The old transform is buried before its place is overwritten. Assigning over it directly
        // would delete it at once, while code further up the stack may still be using it.
        state.GraveComponents.push_back(std::move(object.m_Components[0]));
        object.m_Components[0] = std::move(made);
        object.m_Transform = replacement;
        replacement->MarkWorldDirty();
        // Whoever found the old transform by path must look again.
        replacement->TouchHierarchy();
        // The children now sit in a parent of another kind (a rect places its rect children).
        for (Transform* child : replacement->m_Children)
        {
            child->OnTransformChanged();
        }
        return *replacement;
    }
    if (!type.Create)
    {
        throw std::logic_error("component type " + type.Name + " cannot be created by the engine");
    }
    Component& component = Attach(state, object, type.Create(), type);
    RegisterLists(state, component);
    // On an inactive object no hook runs now; Activate gives Awake and OnEnable when the object is
    // first switched on.
    if (!object.IsAsset() && object.ActiveInHierarchy())
    {
        Ref<Component> ref(&component);
        // Set before the call, so an Awake that switches its object off and on again does not get
        // a second Awake from Activate.
        component.m_Awake = true;
        CallHook(component, Hook::Awake);
        Component* alive = ref.Get();
        // Awake may have destroyed or disabled the component, or already brought about its
        // OnEnable by way of an activation, so each condition is looked at afresh.
        if (alive != nullptr && alive->m_Enabled && !alive->m_EnabledActive && object.ActiveInHierarchy())
        {
            alive->m_EnabledActive = true;
            CallHook(*alive, Hook::OnEnable);
        }
    }
    return component;
}

void SceneRuntime::CallHook(Component& component, Hook hook)
{
    WorldState& state = CurrentState();
    // Keeps the component's memory in place if the hook destroys it. The catch block relies on
    // this when it reads the type and path for the log.
    CallGuard guard(state);
    try
    {
        switch (hook)
        {
        case Hook::Awake:
            component.Awake();
            break;
        case Hook::OnEnable:
            component.OnEnable();
            break;
        case Hook::Start:
            component.Start();
            break;
        case Hook::Update:
            component.Update();
            break;
        case Hook::LateUpdate:
            component.LateUpdate();
            break;
        case Hook::OnDisable:
            component.OnDisable();
            break;
        case Hook::OnDestroy:
            component.OnDestroy();
            break;
        case Hook::OnApplicationQuit:
            component.OnApplicationQuit();
            break;
        }
    }
    catch (...)
    {
        // A hook that throws counts as having run: the flags its caller set stay, and the caller
        // goes on with the next step.
        Console::LogException(std::current_exception(), HookContext(component, HookName(hook)));
    }
}

// Expects the activity flags to be up to date and parents to stand before children. Each component
// gets Awake and OnEnable together before the next component gets its Awake.
void SceneRuntime::Activate(const std::vector<SceneObject*>& objects)
{
    for (const Ref<SceneObject>& objectRef : ToRefs(objects))
    {
        SceneObject* object = objectRef.Get();
        // A hook of an earlier object may have destroyed this one or switched it off again.
        if (object == nullptr || !object->ActiveInHierarchy() || object->IsAsset())
        {
            continue;
        }
        for (const Ref<Component>& componentRef : ComponentRefs(*object))
        {
            Component* component = componentRef.Get();
            if (component == nullptr)
            {
                continue;
            }
            // Awake comes once in a component's life, so switching the object off and on again
            // leads straight to OnEnable.
            if (!component->m_Awake)
            {
                component->m_Awake = true;
                CallHook(*component, Hook::Awake);
            }
            component = componentRef.Get();
            object = objectRef.Get();
            // If Awake switched the object off, its remaining components stay asleep until the
            // next activation.
            if (object == nullptr || !object->ActiveInHierarchy())
            {
                break;
            }
            if (component != nullptr && component->m_Enabled && !component->m_EnabledActive)
            {
                component->m_EnabledActive = true;
                CallHook(*component, Hook::OnEnable);
            }
        }
    }
}

void SceneRuntime::Deactivate(const std::vector<SceneObject*>& objects)
{
    for (const Ref<SceneObject>& objectRef : ToRefs(objects))
    {
        SceneObject* object = objectRef.Get();
        // The flags were cleared before this runs, so an object found active here was switched
        // back on by a hook and is left alone.
        if (object == nullptr || object->ActiveInHierarchy())
        {
            continue;
        }
        for (const Ref<Component>& componentRef : ComponentRefs(*object))
        {
            Component* component = componentRef.Get();
            if (component != nullptr && component->m_EnabledActive)
            {
                // Cleared before the call, so a nested deactivation from within OnDisable does not
                // call it twice.
                component->m_EnabledActive = false;
                CallHook(*component, Hook::OnDisable);
            }
            if (Component* still = componentRef.Get())
            {
                // Applies to components that were already disabled as well. SetEnabled, by
                // contrast, leaves the routines of a component running.
                StopRoutinesOf(*still);
            }
        }
    }
}

void SceneRuntime::RecomputeActive(SceneObject& object, bool parentActive, std::vector<SceneObject*>& changed)
{
    // An object is active only if it and all its ancestors are switched on. A child with
    // m_ActiveSelf true below an inactive parent comes out false.
    const bool active = parentActive && object.m_ActiveSelf;
    if (active != object.m_ActiveInHierarchy)
    {
        object.m_ActiveInHierarchy = active;
        // Only objects whose flag flipped are listed, parents first, and that is the order in
        // which their hooks run.
        changed.push_back(&object);
    }
    for (Transform* child : object.GetTransform().Children())
    {
        RecomputeActive(child->GetSceneObject(), active, changed);
    }
}

void SceneRuntime::SetActive(SceneObject& object, bool active)
{
    if (object.m_ActiveSelf == active)
    {
        return;
    }
    CallGuard guard(CurrentState());
    object.m_ActiveSelf = active;
    Transform* parent = object.GetTransform().Parent();
    const bool parentActive = parent == nullptr || parent->GetSceneObject().ActiveInHierarchy();
    std::vector<SceneObject*> changed;
    // All flags of the tree are settled before the first hook, so a hook sees the final state of
    // any object in it.
    RecomputeActive(object, parentActive, changed);
    // Assets take the new flags without hooks. The list is also empty when an ancestor is
    // inactive, since only m_ActiveSelf has changed then.
    if (object.IsAsset() || changed.empty())
    {
        return;
    }
    if (active)
    {
        Activate(changed);
    }
    else
    {
        Deactivate(changed);
    }
}

void SceneRuntime::SetEnabled(Component& component, bool enabled)
{
    if (component.TypeInfo().IsTransform)
    {
        return;
    }
    if (component.m_Enabled == enabled)
    {
        return;
    }
    component.m_Enabled = enabled;
    SceneObject& object = component.GetSceneObject();
    // The new value is kept even when no hook can run now; Activate reads it once the object
    // becomes active.
    if (object.IsAsset() || !object.ActiveInHierarchy() || !component.m_Awake)
    {
        return;
    }
    // m_EnabledActive records an OnEnable that has had no OnDisable yet, which keeps the two in
    // pairs.
    if (enabled && !component.m_EnabledActive)
    {
        component.m_EnabledActive = true;
        CallHook(component, Hook::OnEnable);
    }
    else if (!enabled && component.m_EnabledActive)
    {
        component.m_EnabledActive = false;
        CallHook(component, Hook::OnDisable);
    }
}

// For a root A with children B and C, and D under B, this gives A, B, D, C, while PostOrder gives
// D, B, C, A.
void SceneRuntime::PreOrder(SceneObject& object, std::vector<SceneObject*>& out)
{
    out.push_back(&object);
    for (Transform* child : object.GetTransform().Children())
    {
        PreOrder(child->GetSceneObject(), out);
    }
}

void SceneRuntime::PostOrder(SceneObject& object, std::vector<SceneObject*>& out)
{
    for (Transform* child : object.GetTransform().Children())
    {
        PostOrder(child->GetSceneObject(), out);
    }
    out.push_back(&object);
}

void SceneRuntime::Destroy(SceneObject& object)
{
    if (object.IsAsset())
    {
        Console::LogError(fmt::format("Destroying the template asset {} is refused", object.Path()));
        return;
    }
    // A repeated request in the same frame is dropped, so the object is queued once.
    if (object.m_PendingDestroy)
    {
        return;
    }
    object.m_PendingDestroy = true;
    // A request carries either an object or a component, and Flush tells them apart by which of
    // the two Refs resolves.
    CurrentState().DestroyQueue.push_back(DestroyRequest{Ref<SceneObject>(&object), {}});
}

void SceneRuntime::Destroy(Component& component)
{
    if (component.TypeInfo().IsTransform)
    {
        Console::LogError(fmt::format("A transform cannot be destroyed alone ({})", component.GetSceneObject().Path()));
        return;
    }
    if (component.GetSceneObject().IsAsset())
    {
        Console::LogError(fmt::format("Destroying a component of the template asset {} is refused",
                                      component.GetSceneObject().Path()));
        return;
    }
    if (component.m_PendingDestroy)
    {
        return;
    }
    // The component keeps working until the flush: it is not disabled here and still gets its
    // remaining hooks of this frame.
    component.m_PendingDestroy = true;
    CurrentState().DestroyQueue.push_back(DestroyRequest{{}, Ref<Component>(&component)});
}

// Each pass covers the whole tree before the next begins, so an OnDisable can still reach every
// part of the tree that no hook has destroyed.
void SceneRuntime::DestroyObjectNow(SceneObject& root)
{
    WorldState& state = CurrentState();
    CallGuard guard(state);

    std::vector<SceneObject*> pre;
    PreOrder(root, pre);
    std::vector<SceneObject*> post;
    PostOrder(root, post);
    // Marked before any hook runs, so a hook that calls Destroy on a member of the tree queues
    // nothing.
    for (SceneObject* object : pre)
    {
        object->m_PendingDestroy = true;
    }
    // Hooks may destroy parts of the tree on their own. Those parts then resolve to null and are
    // passed over in the later passes.
    const std::vector<Ref<SceneObject>> preRefs = ToRefs(pre);
    const std::vector<Ref<SceneObject>> postRefs = ToRefs(post);

    // (1) OnDisable of the enabled-and-active components, pre-order.
    for (const Ref<SceneObject>& objectRef : preRefs)
    {
        if (SceneObject* object = objectRef.Get())
        {
            for (const Ref<Component>& componentRef : ComponentRefs(*object))
            {
                Component* component = componentRef.Get();
                if (component != nullptr && component->m_EnabledActive)
                {
                    component->m_EnabledActive = false;
                    CallHook(*component, Hook::OnDisable);
                }
            }
        }
    }
    // (2) Their routines stop.
    for (const Ref<SceneObject>& objectRef : preRefs)
    {
        if (SceneObject* object = objectRef.Get())
        {
            for (const Ref<Component>& componentRef : ComponentRefs(*object))
            {
                if (Component* component = componentRef.Get())
                {
                    // Coming after the first pass, this also stops routines that an OnDisable has
                    // just started.
                    StopRoutinesOf(*component);
                }
            }
        }
    }
    // (3) OnDestroy of the awake components, children before parents.
    for (const Ref<SceneObject>& objectRef : postRefs)
    {
        if (SceneObject* object = objectRef.Get())
        {
            for (const Ref<Component>& componentRef : ComponentRefs(*object))
            {
                Component* component = componentRef.Get();
                // A component that never woke gets no OnDestroy. Clearing the flag before the call
                // keeps a nested destruction from calling it again.
                if (component != nullptr && component->m_Awake && !component->TypeInfo().IsTransform)
                {
                    component->m_Awake = false;
                    CallHook(*component, Hook::OnDestroy);
                }
            }
        }
    }
    // (4) Unparent and free. Anything put under these objects by the hooks goes with its own steps.
    std::unordered_set<const SceneObject*> doomed;
    // Holds what is left of the tree after the hooks; the loops below use it to tell members from
    // newcomers.
    for (const Ref<SceneObject>& objectRef : preRefs)
    {
        if (SceneObject* object = objectRef.Get())
        {
            doomed.insert(object);
        }
    }
    for (const Ref<SceneObject>& objectRef : preRefs)
    {
        SceneObject* object = objectRef.Get();
        if (object == nullptr)
        {
            continue;
        }
        // Collected first, because destroying a stranger takes it out of the very child list being
        // walked.
        std::vector<SceneObject*> strangers;
        for (Transform* child : object->GetTransform().Children())
        {
            if (doomed.count(&child->GetSceneObject()) == 0)
            {
                strangers.push_back(&child->GetSceneObject());
            }
        }
        for (SceneObject* stranger : strangers)
        {
            DestroyObjectNow(*stranger);
        }
    }
    for (const Ref<SceneObject>& objectRef : preRefs)
    {
        SceneObject* object = objectRef.Get();
        if (object == nullptr)
        {
            continue;
        }
        Transform* parent = object->GetTransform().Parent();
        // Only links that lead out of the tree are cut. If R hangs under P and C under R, R is
        // detached from P, while the link between R and C goes with both. An object that a hook
        // moved elsewhere is also taken off its new parent.
        if (parent == nullptr || doomed.count(&parent->GetSceneObject()) == 0)
        {
            DetachFromParent(state, *object);
        }
    }
    // Freeing comes last, since the loops above still follow parent and child pointers.
    for (const Ref<SceneObject>& objectRef : preRefs)
    {
        if (SceneObject* object = objectRef.Get())
        {
            FreeObject(state, *object);
        }
    }
}

void SceneRuntime::DestroyComponentNow(Component& target)
{
    WorldState& state = CurrentState();
    CallGuard guard(state);
    if (target.TypeInfo().IsTransform)
    {
        Console::LogError(fmt::format("A transform cannot be destroyed alone ({})", target.GetSceneObject().Path()));
        return;
    }
    // Resolved again after each hook below, because OnDisable or OnDestroy may already have
    // destroyed the component.
    Ref<Component> ref(&target);
    target.m_PendingDestroy = true;
    if (target.m_EnabledActive)
    {
        target.m_EnabledActive = false;
        CallHook(target, Hook::OnDisable);
    }
    if (Component* component = ref.Get())
    {
        StopRoutinesOf(*component);
    }
    if (Component* component = ref.Get(); component != nullptr && component->m_Awake)
    {
        component->m_Awake = false;
        CallHook(*component, Hook::OnDestroy);
    }
    Component* component = ref.Get();
    if (component == nullptr)
    {
        return;
    }
    SceneObject& object = component->GetSceneObject();
    // Searched by address, since the hooks may have added or removed components and shifted the
    // indices.
    auto it = std::find_if(object.m_Components.begin(), object.m_Components.end(),
                           [component](const std::unique_ptr<Component>& held) { return held.get() == component; });
    if (it == object.m_Components.end())
    {
        return;
    }
    World::Current().ReleaseObject(*component);
    // Ownership goes to the grave list before the erase, which would otherwise delete a component
    // whose method may still be running.
    state.GraveComponents.push_back(std::move(*it));
    object.m_Components.erase(it);
}

// Templates get neither OnDisable nor OnDestroy. With no hook in between, the raw pointers
// gathered here stay good until the last object is freed.
void SceneRuntime::DestroyTemplateNow(SceneObject& root)
{
    WorldState& state = CurrentState();
    CallGuard guard(state);
    std::vector<SceneObject*> pre;
    PreOrder(root, pre);
    DetachFromParent(state, root);
    for (SceneObject* object : pre)
    {
        FreeObject(state, *object);
    }
}

void SceneRuntime::Flush(WorldState& state)
{
    while (!state.DestroyQueue.empty())
    {
        std::vector<DestroyRequest> batch;
        // Emptying the queue first lets hooks add requests while the batch is walked. The outer
        // loop takes those in the same flush, so a Destroy called from OnDestroy does not wait a
        // frame.
        batch.swap(state.DestroyQueue);
        for (const DestroyRequest& request : batch)
        {
            // A target that went with an earlier request resolves to null. When a parent and its
            // child are both queued, in that order, the child's request does nothing.
            if (SceneObject* object = request.Object.Get())
            {
                DestroyObjectNow(*object);
            }
            else if (Component* component = request.Target.Get())
            {
                DestroyComponentNow(*component);
            }
        }
    }
}

void SceneRuntime::DetachFromParent(WorldState& state, SceneObject& object)
{
    Transform& transform = object.GetTransform();
    if (transform.m_Parent != nullptr)
    {
        // Called while the link still exists, as the parent cannot be reached through this
        // transform afterwards.
        transform.m_Parent->TouchHierarchy();
        auto& siblings = transform.m_Parent->m_Children;
        siblings.erase(std::remove(siblings.begin(), siblings.end(), &transform), siblings.end());
        transform.m_Parent = nullptr;
        return;
    }
    // An object without a parent belongs to one of two root lists, and IsAsset decides which. One
    // that was never attached is simply not found.
    auto& roots = object.IsAsset() ? state.TemplateRoots : state.Roots;
    roots.erase(std::remove(roots.begin(), roots.end(), &object), roots.end());
}

// Puts the object last among its new siblings. It does not take it from its old place, so an
// object already attached must go through DetachFromParent first or it would be listed twice.
void SceneRuntime::AttachToParent(WorldState& state, SceneObject& object, Transform* parent)
{
    Transform& transform = object.GetTransform();
    transform.m_Parent = parent;
    if (parent != nullptr)
    {
        parent->TouchHierarchy();
        parent->m_Children.push_back(&transform);
        return;
    }
    (object.IsAsset() ? state.TemplateRoots : state.Roots).push_back(&object);
}

// Appends all copies to `created` in pre-order and returns one root copy per entry of `tops`, in
// the same order. It calls neither Awake nor OnEnable; the caller follows with WakeCopies.
std::vector<SceneObject*> SceneRuntime::CopyTrees(const std::vector<const SceneObject*>& tops, Transform* parent,
                                                  bool keepWorldPlacement, const std::string& rootSuffix,
                                                  std::vector<SceneObject*>& created)
{
    WorldState& state = CurrentState();
    CallGuard guard(state);
    // One context for all the trees, so references between them are remapped too.
    CloneContext context;
    std::vector<std::pair<Component*, const Component*>> pairs;
    std::unordered_map<const SceneObject*, SceneObject*> copies;
    std::vector<SceneObject*> rootCopies;
    // `created` may already hold objects from an earlier call, and the last two loops must leave
    // those alone.
    const std::size_t firstCreated = created.size();
    for (const SceneObject* top : tops)
    {
        std::vector<SceneObject*> originals;
        PreOrder(const_cast<SceneObject&>(*top), originals);
        for (SceneObject* source : originals)
        {
            const bool isRoot = source == top;
            // Only the top of each tree takes the suffix: with the suffix \"_2\", \"Door\" becomes
            // \"Door_2\" and its child \"Handle\" keeps its name. The copies are scene objects
            // even when the source is an asset.
            SceneObject& copy = NewObject(state, isRoot ? source->Name() + rootSuffix : source->Name(), false,
                                          source->GetTransform().TypeInfo());
            copy.m_ActiveSelf = source->m_ActiveSelf;
            copy.m_Layer = source->m_Layer;
            copy.m_Tag = source->m_Tag;
            copy.m_Static = source->m_Static;
            copy.m_HideInHierarchy = source->m_HideInHierarchy;
            copies[source] = &copy;
            created.push_back(&copy);
            context.Add(*source, copy);
            context.Add(source->GetTransform(), copy.GetTransform());
            pairs.emplace_back(&copy.GetTransform(), &source->GetTransform());
            if (isRoot)
            {
                rootCopies.push_back(&copy);
            }
            else
            {
                // Pre-order puts every parent before its children, so its copy is already in the
                // map.
                SceneObject* parentCopy = copies.at(&source->GetTransform().Parent()->GetSceneObject());
                AttachToParent(state, copy, &parentCopy->GetTransform());
            }
            // Starts at 1 because index 0 is the transform, which NewObject has already made.
            for (std::size_t i = 1; i < source->ComponentCount(); ++i)
            {
                const Component& sourceComponent = source->ComponentAt(i);
                const ComponentTypeInfo& type = sourceComponent.TypeInfo();
                if (!type.Create)
                {
                    Console::LogError(fmt::format("{} on {} cannot be copied", type.Name, source->Path()));
                    continue;
                }
                Component& made = Attach(state, copy, type.Create(), type);
                made.m_Enabled = sourceComponent.m_Enabled;
                context.Add(sourceComponent, made);
                pairs.emplace_back(&made, &sourceComponent);
            }
        }
    }
    // Fields are copied only once every object exists, so a reference to something later in the
    // order or in another tree already has its copy in the context.
    for (auto& [copy, source] : pairs)
    {
        const ComponentTypeInfo& type = copy->TypeInfo();
        if (type.CopyFields == nullptr)
        {
            continue;
        }
        try
        {
            type.CopyFields(*copy, *source, context);
        }
        catch (...)
        {
            // The copy is kept with whatever fields were set before the exception, and the other
            // pairs are still copied.
            Console::LogException(std::current_exception(), HookContext(*copy, "CloneFrom"));
        }
    }

    for (std::size_t t = 0; t < tops.size(); ++t)
    {
        Transform& rootTransform = rootCopies[t]->GetTransform();
        const Transform& originalTransform = tops[t]->GetTransform();
        if (keepWorldPlacement)
        {
            // World values go into the local fields, which gives the same position and rotation
            // when the copy becomes a scene root. The scale is not touched here.
            rootTransform.m_LocalPosition = originalTransform.Position();
            rootTransform.m_LocalRotation = originalTransform.Rotation();
            // The hint describes the local rotation, which equals the world rotation only when the
            // original has no parent. In other cases it would not fit the value just written.
            rootTransform.m_HasEulerHint = originalTransform.Parent() == nullptr && originalTransform.m_HasEulerHint;
        }
        AttachToParent(state, *rootCopies[t], parent);
        // Changed() lets a rect transform recompute its placement under the new parent.
        rootTransform.Changed();
    }

    // The order of registration becomes the order of Start and Update, so in a copied tree parents
    // come before children.
    for (std::size_t i = firstCreated; i < created.size(); ++i)
    {
        for (std::size_t c = 0; c < created[i]->ComponentCount(); ++c)
        {
            RegisterLists(state, created[i]->ComponentAt(c));
        }
    }
    // Pre-order, so each parent's flag is known before its children's.
    const bool parentActive = parent == nullptr || parent->GetSceneObject().ActiveInHierarchy();
    for (std::size_t i = firstCreated; i < created.size(); ++i)
    {
        Transform* above = created[i]->GetTransform().Parent();
        // Root copies take the activity of the given parent, with none counting as active. Deeper
        // copies read the flag that an earlier turn of this loop has written.
        const bool aboveActive = above == parent ? parentActive : above->GetSceneObject().m_ActiveInHierarchy;
        created[i]->m_ActiveInHierarchy = created[i]->m_ActiveSelf && aboveActive;
    }
    return rootCopies;
}

// Inactive copies stay asleep, and a later SetActive that switches them on gives them their Awake.
// Activate checks the others again, since one copy's Awake may switch off another.
void SceneRuntime::WakeCopies(const std::vector<SceneObject*>& created)
{
    std::vector<SceneObject*> active;
    for (SceneObject* object : created)
    {
        if (object->ActiveInHierarchy())
        {
            active.push_back(object);
        }
    }
    Activate(active);
}
} // namespace Stage::detail
