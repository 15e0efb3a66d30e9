#pragma once

#include "stage/core/Ref.h"
#include "world/objects/GStaticObject.h"

#include <cstdint>
#include <memory>

namespace Brannock::Game::Components
{
class ItemPack;
}

namespace Brannock::Game::Objects
{

// A pack of dropped items over its record in SessionData::ItemPacks; its view is an ItemPack.
class GItemPack : public GStaticObject
{
public:
    static std::shared_ptr<GItemPack> Create(std::int32_t roleID, std::int32_t resID, Components::ItemPack& object3D);

    [[nodiscard]] Components::ItemPack* View() const { return m_RoleObject3D.Get(); }
    [[nodiscard]] std::int32_t ResID() const { return m_ResID; }
    // Removes the record after the base's steps and tells the scripts (event 19 with the id) so that a
    // pick-up screen open for the pack closes.
    void OnDestroy() override;

protected:
    GItemPack(std::int32_t roleID, std::int32_t resID, Components::ItemPack& object3D);

private:
    friend class GStaticObject;

    Stage::Ref<Components::ItemPack> m_RoleObject3D;
    std::int32_t m_ResID = 0;
};

} // namespace Brannock::Game::Objects
