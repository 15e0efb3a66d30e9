#pragma once

#include "stage/core/Ref.h"
#include "stage/math/Vector2.h"
#include "stage/scene/SceneObject.h"

#include <cstdint>
#include <memory>
#include <string>

namespace Brannock::Game::Objects
{
class GSprite;

// What an NPC or a walking NPC asks of its view component (its model, animations and name plate). The
// NPC owns the view through this interface; the view holds a back link to the NPC.
class INPCView
{
public:
    virtual ~INPCView() = default;

    [[nodiscard]] virtual Stage::Ref<Stage::SceneObject> Object() const = 0;
    virtual void SetReferenceObject(const std::weak_ptr<GSprite>& npc) = 0;

    virtual void SetName(const std::string& name) = 0;
    virtual void SetTitle(const std::string& title) = 0;
    // The NPC's task state toward the leader (None 0, AssignTask 1, ReturnTask 2, Both 3); a walking NPC
    // has none.
    virtual void SetTaskState(std::int32_t state) { (void)state; }
    virtual void SetUIHeaderOffset(Stage::Vector2 offset) = 0;
    virtual void DisplayChat(const std::string& message) = 0;

    virtual void DoIdle() = 0;
    virtual void DoRun() {}
};

} // namespace Brannock::Game::Objects
