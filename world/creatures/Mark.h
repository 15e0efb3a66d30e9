#pragma once

#include "world/creatures/CreatureView.h"

namespace Brannock::Game::Objects
{
class GMark;
}

namespace Brannock::Game::Components
{

// The view of a mark: a monster model that stands, under the mark's plate with its HP bar, whose 1-second
// pass only refreshes the relationship colours. A mark leaves with its world object.
class Mark : public CreatureView
{
public:
    [[nodiscard]] std::shared_ptr<Objects::GMark> ReferenceObject() const;

    // Plays the stand once the model is ready; nothing before.
    void DoIdle();

    static void RegisterType();
    void CloneFrom(const Mark& original, Stage::CloneContext& context);

protected:
    [[nodiscard]] std::string_view PlateKind() const override { return "UIMarkHeader"; }
    [[nodiscard]] bool HasRecord() const override;
    void RequestModel(std::function<void(Stage::SceneObject*)> onDone) override;
    [[nodiscard]] float ClipLength(Action action) const override;
    void OnModelReady() override { DoIdle(); }
    void TickPass() override { UpdateColors(); }
    void BackToIdle() override { DoIdle(); }
};

} // namespace Brannock::Game::Components
