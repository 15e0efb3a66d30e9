/*
 * Fills the three UI root references from scene fields, a clone source or SetRoots, and publishes
 * the component through s_Instance from Awake until OnDestroy.
 */
#include "data/session/CanvasManager.h"

#include "stage/scene/CloneContext.h"
#include "stage/scene/ComponentRegistry.h"
#include "stage/scene/FieldReader.h"
#include "stage/scene/SceneObject.h"

namespace Brannock::Engine::Managers
{
namespace
{

// The field names an object, but the root is that object's transform. A missing object gives an
// empty Ref, and a transform of another type makes dynamic_cast yield null.
Stage::Ref<CanvasManager::UIRoot> ReadRoot(const Stage::FieldReader& reader, std::string_view name)
{
    Stage::SceneObject* object = reader.ObjectField(name).Get();
    if (object == nullptr)
    {
        return {};
    }
    return Stage::Ref<CanvasManager::UIRoot>(dynamic_cast<CanvasManager::UIRoot*>(&object->GetTransform()));
}

} // namespace

void CanvasManager::RegisterType()
{
    Stage::ComponentRegistry::Register<CanvasManager>("CanvasManager");
}

void CanvasManager::SetRoots(UIRoot& underLay, UIRoot& main, UIRoot& alwaysOnTop)
{
    m_UnderLayUIRoot = Stage::Ref<UIRoot>(&underLay);
    m_MainUIRoot = Stage::Ref<UIRoot>(&main);
    m_AlwaysOnTopUIRoot = Stage::Ref<UIRoot>(&alwaysOnTop);
}

void CanvasManager::Deserialize(const Stage::FieldReader& reader)
{
    m_UnderLayUIRoot = ReadRoot(reader, "underLayUIRoot");
    m_MainUIRoot = ReadRoot(reader, "mainUIRoot");
    m_AlwaysOnTopUIRoot = ReadRoot(reader, "alwaysOnTopUIRoot");
    reader.ReadInto(reader.Float("notchSize"), m_NotchSize);
}

void CanvasManager::CloneFrom(const CanvasManager& original, Stage::CloneContext& context)
{
    // Roots go through the clone context because they refer to scene objects; the notch size is a
    // plain value and is copied.
    m_UnderLayUIRoot = context.Remap(original.m_UnderLayUIRoot);
    m_MainUIRoot = context.Remap(original.m_MainUIRoot);
    m_AlwaysOnTopUIRoot = context.Remap(original.m_AlwaysOnTopUIRoot);
    m_NotchSize = original.m_NotchSize;
}

void CanvasManager::Awake()
{
    s_Instance = this;
}

void CanvasManager::OnDestroy()
{
    // If A wakes and then B, s_Instance is B; this check keeps A's destruction from clearing it.
    if (s_Instance == this)
    {
        s_Instance = nullptr;
    }
}

} // namespace Brannock::Engine::Managers
