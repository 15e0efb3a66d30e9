#pragma once

#include "world/creatures/CreatureView.h"

#include <cstdint>
#include <memory>
#include <string>

namespace Brannock::Game::Objects
{
class INPCView;
}

namespace Brannock::Game::Components
{

// The view of a fixed NPC: its model "Model" from the monster model loader (NPC templates), its plate
// with name, title, task sign and chat bubble, the stand it returns to, the special stand 15 to 30 s
// after its last action while it stands, and a 1-second pass that removes an NPC whose record has gone.
class NPC : public CreatureView
{
public:
    // The world object's way to its view.
    [[nodiscard]] static std::shared_ptr<Objects::INPCView> LinkTo(NPC& view);
    // Fills the spawner's NPC and walking-NPC creators: the view, the world object over it, the idle.
    static void InstallCreators();

    // Plays the stand once the model is there (it does not re-arm itself).
    virtual void DoIdle();
    void DoIdleSubAction();
    void SetTitle(const std::string& title);
    // The plate's task sign (None 0, AssignTask 1, ReturnTask 2, Both 3).
    void SetTaskState(std::int32_t state);

protected:
    [[nodiscard]] std::string_view PlateKind() const override { return "UINPCHeader"; }
    [[nodiscard]] bool HasRecord() const override;
    void RequestModel(std::function<void(Stage::SceneObject*)> onDone) override;
    [[nodiscard]] float ClipLength(Action action) const override;
    void OnModelReady() override { DoIdle(); }
    void TickPass() override;
    void BackToIdle() override { DoIdle(); }
    [[nodiscard]] virtual std::int32_t ResID() const;
};

// The view of a walking NPC: as an NPC without a task sign, with the run, and the action asked for
// before the model came (idle or run) replayed once it is there.
class MovingNPC : public NPC
{
public:
    [[nodiscard]] static std::shared_ptr<Objects::INPCView> LinkTo(MovingNPC& view);

    void DoIdle() override;
    void DoRun();
    void DoAwaitingAction();

protected:
    [[nodiscard]] std::string_view PlateKind() const override { return "UIMovingNPCHeader"; }
    [[nodiscard]] bool HasRecord() const override;
    void OnModelReady() override { DoAwaitingAction(); }
    [[nodiscard]] std::int32_t ResID() const override;
};

} // namespace Brannock::Game::Components
