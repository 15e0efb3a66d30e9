#pragma once

#include "world/creatures/CreatureView.h"

namespace Brannock::Game::Objects
{
class GPuppet;
}

namespace Brannock::Game::Components
{

// The view of a puppet: a monster model that attacks once it arrives and whenever the server reports a
// puppet attack, then stands again. It has no 1-second pass.
class Puppet : public CreatureView
{
public:
    [[nodiscard]] std::shared_ptr<Objects::GPuppet> ReferenceObject() const;

    // Both do nothing while the model is not ready.
    void DoIdle();
    // The special attack, then the stand after its length.
    void DoAttack();

    static void RegisterType();
    void CloneFrom(const Puppet& original, Stage::CloneContext& context);

protected:
    [[nodiscard]] std::string_view PlateKind() const override { return "UIPuppetHeader"; }
    [[nodiscard]] bool HasRecord() const override;
    void RequestModel(std::function<void(Stage::SceneObject*)> onDone) override;
    [[nodiscard]] float ClipLength(Action action) const override;
    void OnModelReady() override { DoAttack(); }
    [[nodiscard]] bool HasTick() const override { return false; }
    void BackToIdle() override { DoIdle(); }

private:
    [[nodiscard]] std::int32_t ResID() const;
};

} // namespace Brannock::Game::Components
