#pragma once

#include "stage/scene/SceneObject.h"

#include <string>
#include <string_view>
#include <vector>

namespace Stage
{
// The current World's one scene.
class Scene
{
public:
    // A new active root object with a Transform, appended last among the roots.
    static SceneObject& CreateObject(std::string name = "New Object");
    // A root object of a template asset, outside the scene: no hooks, never updated, `IsAsset()` true.
    // Build a template tree by parenting further template objects under it (`SetParent(parent, false)`)
    // and adding components; its fields are read with `ComponentRegistry`. Instantiate it to use it.
    static SceneObject& CreateTemplateObject(std::string name = "New Object");
    // Frees a template tree at once (the owning asset was unloaded or destroyed).
    static void DestroyTemplate(SceneObject& templateRoot);

    static std::vector<SceneObject*> GetRootObjects();
    // Exact name, inactive roots included.
    static SceneObject* FindRootObject(std::string_view name);
    // The first active object of that name, depth-first over the roots.
    static SceneObject* FindObject(std::string_view name);
    // Records the flag and makes the object a root (there is only one scene).
    static void DontDestroyOnLoad(SceneObject& object);
};

// Marks the object (or component) to go at this frame's destroy flush. Until then it stays usable.
void Destroy(SceneObject& object);
void Destroy(Component& component);
template <class T> void Destroy(const Ref<T>& ref)
{
    if (T* target = ref.Get())
    {
        Destroy(*target);
    }
}
// Runs the destroy steps now. A template asset object needs `allowDestroyingAssets`.
void DestroyImmediate(SceneObject& object, bool allowDestroyingAssets = false);
void DestroyImmediate(Component& component);
template <class T> void DestroyImmediate(const Ref<T>& ref)
{
    if (T* target = ref.Get())
    {
        DestroyImmediate(*target);
    }
}
} // namespace Stage
