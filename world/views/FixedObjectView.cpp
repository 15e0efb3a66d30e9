/*
 * Removes a fixed world object once its record has gone, and takes in the model loaded for it. A
 * kind's view can hand ModelCallback to a model loader; the callback passes the arriving model on
 * to KeepModel. StartCheck begins the repeated record check, which runs apart from the loading and
 * ends once it has destroyed the object.
 */
#include "world/views/FixedObjectView.h"

#include "data/session/Global.h"
#include "stage/core/Ref.h"
#include "stage/render/Renderer.h"
#include "stage/routine/Awaitables.h"
#include "stage/scene/Scene.h"
#include "stage/scene/Transform.h"
#include "world/objects/GStaticObject.h"
#include "world/plates/CheckSpread.h"

namespace Brannock::Game::Components
{

void FixedObjectView::StartCheck()
{
    (void)StartRoutine(Check(), "CheckRecord");
}

Stage::Routine FixedObjectView::Check()
{
    // The first check at once; the second spread within the period, so that a crowd does not check together.
    double wait = CheckSpread::SecondPassDelay(CheckSpread::Next(), CheckSeconds);
    while (true)
    {
        // The shared pointer lives only inside this if, so the routine doesn't keep the world
        // object alive while it waits.
        if (const std::shared_ptr<Objects::GStaticObject> object = ReferenceObject();
            object && !HasRecord(object->RoleID()))
        {
            object->Destroy();
            co_return;
        }
        co_await Stage::WaitForSeconds{wait};
        wait = CheckSeconds;
    }
}

bool FixedObjectView::KeepModel(Stage::SceneObject* model, const char* name)
{
    if (model == nullptr)
    {
        return false;
    }
    model->GetTransform().SetParent(&GetTransform(), false);
    if (name != nullptr && name[0] != '\0')
    {
        model->SetName(name);
    }
    const int layer = Engine::Logic::Global::NPCLayer();
    model->SetLayer(layer);
    for (Stage::Renderer* renderer : model->GetComponentsInChildren<Stage::Renderer>())
    {
        renderer->GetSceneObject().SetLayer(layer);
    }
    return true;
}

// The callback keeps `name` as a bare pointer, so the text has to outlive the load; a string
// literal does.
std::function<void(Stage::SceneObject*)> FixedObjectView::ModelCallback(const char* name)
{
    const Stage::Ref<FixedObjectView> self = Stage::Ref<FixedObjectView>::From(*this);
    return [self, name](Stage::SceneObject* model)
    {
        FixedObjectView* view = self.Get();
        if (view == nullptr)
        {
            if (model != nullptr)
            {
                Stage::Destroy(*model);
            }
            return;
        }
        view->KeepModel(model, name);
    };
}

} // namespace Brannock::Game::Components
