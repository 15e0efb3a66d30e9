#pragma once

#include "stage/core/Ref.h"
#include "world/objects/GStaticObject.h"

#include <cstdint>
#include <memory>

namespace Brannock::Game::Components
{
class Trap;
}

namespace Brannock::Game::Objects
{

// A trap laid by a skill over its record in SessionData::Traps; its view is a Trap showing the skill's
// effect.
class GTrap : public GStaticObject
{
public:
    static std::shared_ptr<GTrap> Create(std::int32_t roleID, Components::Trap& object3D);

    [[nodiscard]] Components::Trap* View() const { return m_RoleObject3D.Get(); }
    // The record's skill; -1 without the record.
    [[nodiscard]] std::int32_t SkillID() const;
    // 5 units above the ground; the record takes the position truncated to whole units.
    void SetPosition(Stage::Vector2 position) override;
    void OnDestroy() override;

protected:
    GTrap(std::int32_t roleID, Components::Trap& object3D);

private:
    friend class GStaticObject;

    Stage::Ref<Components::Trap> m_RoleObject3D;
};

} // namespace Brannock::Game::Objects
