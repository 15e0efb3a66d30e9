#pragma once

#include "render/lines/IBoneSource.h"
#include "world/creatures/CreatureView.h"

#include <string_view>

namespace Brannock::Game::Objects
{
class GMonster;
}

namespace Brannock::Game::Components
{

// The view of a monster: its model with bones, its plate with titles and HP bar, its actions, the idle
// variety, and a 1-second pass that removes a monster whose record has gone and refreshes its colours.
class Monster : public CreatureView, public Renderers::IBoneSource
{
public:
    [[nodiscard]] std::shared_ptr<Objects::GMonster> ReferenceObject() const;

    void DoIdle();
    void DoRun();
    // Clip lengths in seconds; 0 while the model is not ready.
    float DoAttack();
    float DoSpecialAttack();
    float DoWound();
    void DoDeath();
    void DoAwaitingAction();
    void DoIdleSubAction();
    // The model's object of that name without a renderer, or null; attachments and chaining lines ask here
    // before searching the hierarchy.
    [[nodiscard]] Stage::SceneObject* GetBone(std::string_view name) const override { return BoneObject(name); }

    void SetTitle(const std::string& title);
    void SetTemporaryTitle(const std::string& title);

    static void RegisterType();
    void CloneFrom(const Monster& original, Stage::CloneContext& context);

protected:
    [[nodiscard]] std::string_view PlateKind() const override { return "UIMonsterHeader"; }
    [[nodiscard]] bool HasRecord() const override;
    void RequestModel(std::function<void(Stage::SceneObject*)> onDone) override;
    [[nodiscard]] float ClipLength(Action action) const override;
    [[nodiscard]] bool KeepsBones() const override { return true; }
    void OnModelReady() override;
    void TickPass() override;
    void BackToIdle() override { DoIdle(); }

private:
    [[nodiscard]] std::int32_t ResID() const;
};

} // namespace Brannock::Game::Components
