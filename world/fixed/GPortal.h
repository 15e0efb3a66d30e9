#pragma once

#include "stage/core/Ref.h"
#include "world/objects/GStaticObject.h"

#include <cstdint>
#include <memory>
#include <string>

namespace Brannock::Game::Components
{
class Portal;
}

namespace Brannock::Game::Objects
{

// A portal to another map over its record in SessionData::Portals; its view is a Portal on the portal's
// map effect ("chuansongdian").
class GPortal : public GStaticObject
{
public:
    static constexpr const char* EffectModel = "chuansongdian";

    static std::shared_ptr<GPortal> Create(std::int32_t roleID, Components::Portal& object3D);

    [[nodiscard]] Components::Portal* View() const { return m_RoleObject3D.Get(); }
    // The record's name; empty without the record.
    [[nodiscard]] std::string Name() const override;
    // 5 units above the ground; the record takes the position truncated to whole units.
    void SetPosition(Stage::Vector2 position) override;
    void OnDestroy() override;

protected:
    GPortal(std::int32_t roleID, Components::Portal& object3D);

private:
    friend class GStaticObject;

    Stage::Ref<Components::Portal> m_RoleObject3D;
};

} // namespace Brannock::Game::Objects
