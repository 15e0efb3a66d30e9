#pragma once

#include "render/lines/IBoneSource.h"
#include "world/creatures/CreatureView.h"

#include <string_view>

namespace Brannock::Game::Objects
{
class GPet;
}

namespace Brannock::Game::Components
{

// The view of a pet: as a monster's, with the pet's plate (savvy and pet titles), pet models and clip
// lengths on the pet layer, and a model scaled by 1 + Savvy / 25 once it arrives.
class Pet : public CreatureView, public Renderers::IBoneSource
{
public:
    [[nodiscard]] std::shared_ptr<Objects::GPet> ReferenceObject() const;

    void DoIdle() { IdleAndRearm(); }
    void DoRun() { Run(); }
    float DoAttack() { return PlayOnce(Action::Attack); }
    float DoSpecialAttack() { return PlayOnce(Action::Attack2); }
    float DoWound() { return PlayOnce(Action::Wound); }
    void DoDeath() { Death(); }
    void DoAwaitingAction() { ReplayAwaitingAction(); }
    void DoIdleSubAction() { IdleVarietyOfReference(); }
    // The model's object of that name without a renderer, or null; attachments and chaining lines ask here
    // before searching the hierarchy.
    [[nodiscard]] Stage::SceneObject* GetBone(std::string_view name) const override { return BoneObject(name); }

    void SetSavvy(std::int32_t savvy);
    void SetTitleID(std::int32_t titleID);

    static void RegisterType();
    void CloneFrom(const Pet& original, Stage::CloneContext& context);

protected:
    [[nodiscard]] std::string_view PlateKind() const override { return "UIPetHeader"; }
    [[nodiscard]] bool HasRecord() const override;
    void RequestModel(std::function<void(Stage::SceneObject*)> onDone) override;
    [[nodiscard]] float ClipLength(Action action) const override;
    [[nodiscard]] std::int32_t ModelLayer() const override;
    [[nodiscard]] bool KeepsBones() const override { return true; }
    void OnModelReady() override;
    void TickPass() override;
    void BackToIdle() override { DoIdle(); }

private:
    [[nodiscard]] std::int32_t ResID() const;
};

} // namespace Brannock::Game::Components
