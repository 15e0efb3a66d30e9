#pragma once

#include "stage/math/Vector2.h"
#include "stage/routine/Routine.h"
#include "stage/scene/Component.h"
#include "stage/scene/SceneObject.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

namespace Brannock::Game::Objects
{
class GStaticObject;
}

namespace Brannock::Game::Components
{

// What the views of fixed world objects share: the back link to the world object, the check once a
// second (the first at once) that destroys the object when its server record has gone, and placing a
// loaded model under the view on the NPC layer.
class FixedObjectView : public Stage::Component
{
public:
    static constexpr double CheckSeconds = 1.0;

    void SetReferenceObject(const std::weak_ptr<Objects::GStaticObject>& object) { m_ReferenceObject = object; }
    [[nodiscard]] std::shared_ptr<Objects::GStaticObject> ReferenceObject() const { return m_ReferenceObject.lock(); }

protected:
    // Whether the kind's record table still holds the world object's id.
    [[nodiscard]] virtual bool HasRecord(std::int32_t roleID) const = 0;
    // Starts the check routine.
    void StartCheck();
    // The model-ready steps: a model that came after this view went is destroyed; otherwise it goes under
    // the view keeping its local placement, named `name` unless that is empty, itself and its active
    // renderers on the NPC layer. False when there is no model to keep.
    bool KeepModel(Stage::SceneObject* model, const char* name);
    // The callback for a model loader, which checks that this view still exists.
    [[nodiscard]] std::function<void(Stage::SceneObject*)> ModelCallback(const char* name);

private:
    Stage::Routine Check();

    std::weak_ptr<Objects::GStaticObject> m_ReferenceObject;
};

// A fixed-object view with a name plate of kind `Plate`, made by the kind on creation.
template <class Plate> class PlatedObjectView : public FixedObjectView
{
public:
    void SetName(const std::string& name)
    {
        if (m_UIHeader != nullptr)
        {
            m_UIHeader->SetName(name);
        }
    }
    void SetUIHeaderOffset(Stage::Vector2 offset)
    {
        if (m_UIHeader != nullptr)
        {
            m_UIHeader->SetOffset(offset);
        }
    }
    [[nodiscard]] Plate* NamePlate() const { return m_UIHeader; }

protected:
    Plate* m_UIHeader = nullptr;
};

} // namespace Brannock::Game::Components
