#pragma once

#include "stage/core/Ref.h"
#include "world/objects/GStaticObject.h"

#include <cstdint>
#include <memory>
#include <string>

namespace Brannock::Game::Components
{
class GrowPoint;
}

namespace Brannock::Game::Objects
{

// A gather point over its record in SessionData::GrowPoints; its view is a GrowPoint.
class GGrowPoint : public GStaticObject
{
public:
    // Registers the point and links its view; the view gets the name and the plate offset of the model.
    static std::shared_ptr<GGrowPoint> Create(std::int32_t roleID, std::int32_t resID, Components::GrowPoint& object3D);

    [[nodiscard]] Components::GrowPoint* View() const { return m_RoleObject3D.Get(); }
    [[nodiscard]] std::int32_t ResID() const { return m_ResID; }
    // The record's name; empty without the record.
    [[nodiscard]] std::string Name() const override;
    // On the ground; the record takes the position truncated to whole units.
    void SetPosition(Stage::Vector2 position) override;
    // Removes the record after the base's steps.
    void OnDestroy() override;

protected:
    GGrowPoint(std::int32_t roleID, std::int32_t resID, Components::GrowPoint& object3D);

private:
    friend class GStaticObject;

    Stage::Ref<Components::GrowPoint> m_RoleObject3D;
    std::int32_t m_ResID = 0;
};

} // namespace Brannock::Game::Objects
