/*
 * Creates, finds and destroys scene objects for the World that is current at the time of the call.
 * Creation and destruction are handed to SceneRuntime, while the searches read the state's Roots
 * list directly. Template objects are built by the same two steps as scene objects but are freed
 * by a separate route, which DestroyTemplate and DestroyImmediate choose by testing IsAsset.
 */
#include "stage/scene/Scene.h"

#include "stage/core/Console.h"
#include "stage/detail/SceneRuntime.h"

#include <functional>

namespace Stage
{
SceneObject& Scene::CreateObject(std::string name)
{
    detail::WorldState& state = detail::CurrentState();
    SceneObject& object = detail::SceneRuntime::NewObject(state, std::move(name), false, TypeInfoOf<Transform>());
    detail::SceneRuntime::AttachToParent(state, object, nullptr);
    return object;
}

SceneObject& Scene::CreateTemplateObject(std::string name)
{
    detail::WorldState& state = detail::CurrentState();
    // The true is the one difference from CreateObject, which passes false here.
    SceneObject& object = detail::SceneRuntime::NewObject(state, std::move(name), true, TypeInfoOf<Transform>());
    detail::SceneRuntime::AttachToParent(state, object, nullptr);
    return object;
}

void Scene::DestroyTemplate(SceneObject& templateRoot)
{
    if (!templateRoot.IsAsset())
    {
        Console::LogError("Scene::DestroyTemplate needs a template object: " + templateRoot.Path());
        return;
    }
    detail::SceneRuntime::DestroyTemplateNow(templateRoot);
}

std::vector<SceneObject*> Scene::GetRootObjects()
{
    // The list is copied, so roots can be added or removed while the caller walks the result.
    return detail::CurrentState().Roots;
}

SceneObject* Scene::FindRootObject(std::string_view name)
{
    for (SceneObject* root : detail::CurrentState().Roots)
    {
        if (root->Name() == name)
        {
            return root;
        }
    }
    return nullptr;
}

SceneObject* Scene::FindObject(std::string_view name)
{
    // Tests an object before its children. std::function gives the lambda a name by which it can
    // call itself.
    std::function<SceneObject*(SceneObject&)> search = [&](SceneObject& object) -> SceneObject*
    {
        // Cuts off the whole branch, since objects below an inactive one are inactive in the
        // hierarchy too.
        if (!object.ActiveInHierarchy())
        {
            return nullptr;
        }
        if (object.Name() == name)
        {
            return &object;
        }
        for (std::size_t i = 0; i < object.ChildObjectCount(); ++i)
        {
            if (SceneObject* found = search(object.ChildObject(i)))
            {
                return found;
            }
        }
        return nullptr;
    };
    for (SceneObject* root : detail::CurrentState().Roots)
    {
        if (SceneObject* found = search(*root))
        {
            return found;
        }
    }
    return nullptr;
}

void Scene::DontDestroyOnLoad(SceneObject& object)
{
    detail::SceneRuntime::SetDontDestroyOnLoad(object);
    // Keeps the world placement while moving to the roots; for an object that is already a root,
    // SetParent returns early.
    object.GetTransform().SetParent(nullptr, true);
}

void Destroy(SceneObject& object)
{
    detail::SceneRuntime::Destroy(object);
}

void Destroy(Component& component)
{
    detail::SceneRuntime::Destroy(component);
}

void DestroyImmediate(SceneObject& object, bool allowDestroyingAssets)
{
    // Template objects need the caller's consent and then take the DestroyTemplateNow route
    // instead of the scene one.
    if (object.IsAsset())
    {
        if (!allowDestroyingAssets)
        {
            Console::LogError("Destroying the template asset " + object.Path() +
                              " needs allowDestroyingAssets; refused");
            return;
        }
        detail::SceneRuntime::DestroyTemplateNow(object);
        return;
    }
    detail::SceneRuntime::DestroyObjectNow(object);
}

void DestroyImmediate(Component& component)
{
    detail::SceneRuntime::DestroyComponentNow(component);
}
} // namespace Stage
