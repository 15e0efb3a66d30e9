#pragma once

#include "world/views/FixedObjectView.h"

namespace Brannock::Game::Components
{

// The view of an item pack on the ground: no plate; its model from the gather-point renderer (template:
// the world object's ResID) keeps the name the loader gave it.
class ItemPack : public FixedObjectView
{
public:
    void LoadModel();

    void Start() override;

protected:
    [[nodiscard]] bool HasRecord(std::int32_t roleID) const override;
};

} // namespace Brannock::Game::Components
