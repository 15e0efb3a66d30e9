#pragma once

#include "world/creatures/CreatureView.h"

namespace Brannock::Game::Objects
{
class GWildPet;
}

namespace Brannock::Game::Components
{

// The view of a wild pet: a pet model without bones or buffs that idles (without re-arming), runs and
// shows the idle variety, under the wild pet's plate.
class WildPet : public CreatureView
{
public:
    [[nodiscard]] std::shared_ptr<Objects::GWildPet> ReferenceObject() const;

    void DoIdle();
    void DoRun() { Run(); }
    void DoAwaitingAction() { ReplayAwaitingAction(); }
    void DoIdleSubAction() { IdleVarietyOfReference(); }

    static void RegisterType();
    void CloneFrom(const WildPet& original, Stage::CloneContext& context);

protected:
    [[nodiscard]] std::string_view PlateKind() const override { return "UIWildPetHeader"; }
    [[nodiscard]] bool HasRecord() const override;
    void RequestModel(std::function<void(Stage::SceneObject*)> onDone) override;
    [[nodiscard]] float ClipLength(Action action) const override;
    [[nodiscard]] std::int32_t ModelLayer() const override;
    void OnModelReady() override { DoAwaitingAction(); }
    void TickPass() override;
    void BackToIdle() override { DoIdle(); }

private:
    [[nodiscard]] std::int32_t ResID() const;
};

} // namespace Brannock::Game::Components
