#pragma once

#include "stage/core/Ref.h"
#include "stage/scene/Component.h"

#include <functional>
#include <memory>
#include <string>

namespace Stage
{
class Button;
class CloneContext;
class FieldReader;
class RichText;
} // namespace Stage

namespace Brannock::Game::Objects
{
class GSprite;
}

namespace Brannock::Engine::Utilities::Native::UI
{
// The stall sign above a role that keeps a stall: a button with the stall's name. A click selects the
// owner as the current scene's target, through the hook the world fills when its scene starts.
class UIRoleStall : public Stage::Component
{
public:
    using Owner = Game::Objects::GSprite;
    using SelectTargetHook = std::function<void(const std::shared_ptr<Owner>& owner)>;

    // The stall name's label (set by the sign's template).
    Stage::Ref<Stage::RichText> UIStallNameText;

    [[nodiscard]] std::string StallName() const;
    void SetStallName(const std::string& name);
    [[nodiscard]] std::shared_ptr<Owner> GetOwner() const { return m_Owner.lock(); }
    void SetOwner(const std::shared_ptr<Owner>& owner) { m_Owner = owner; }
    // Selects the owner (a missing owner clears the selection).
    void ButtonClicked();

    // The current scene's target selection; empty outside a scene (a click then selects nothing).
    static void SetSelectTarget(SelectTargetHook hook);

    void Awake() override;
    void Start() override;
    // Template settings: "UIStallNameText" (the label).
    void Deserialize(const Stage::FieldReader& reader);
    void CloneFrom(const UIRoleStall& original, Stage::CloneContext& context);
    static void RegisterType();

private:
    std::weak_ptr<Owner> m_Owner;
    Stage::Ref<Stage::Button> m_Button;
};
} // namespace Brannock::Engine::Utilities::Native::UI
