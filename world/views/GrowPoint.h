#pragma once

#include "world/plates/UIGrowPointHeader.h"
#include "world/views/FixedObjectView.h"

namespace Brannock::Game::Components
{

// The view of a gather point: its plate under a "Header" child and its model "Model" from the
// gather-point renderer (template: the world object's ResID).
class GrowPoint : public PlatedObjectView<UIGrowPointHeader>
{
public:
    static constexpr const char* PlateTemplate = "UIGrowPointHeader";

    void LoadModel();

    void Awake() override;
    void Start() override;

protected:
    [[nodiscard]] bool HasRecord(std::int32_t roleID) const override;
};

} // namespace Brannock::Game::Components
