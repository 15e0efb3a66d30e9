#pragma once

#include "world/plates/UIPortalHeader.h"
#include "world/views/FixedObjectView.h"

namespace Brannock::Game::Components
{

// The view of a portal, on the portal's map effect: its plate straight under that object (no "Header",
// no scaling) and no model of its own.
class Portal : public PlatedObjectView<UIPortalHeader>
{
public:
    static constexpr const char* PlateTemplate = "UIPortalHeader";

    void Awake() override;
    void Start() override;

protected:
    [[nodiscard]] bool HasRecord(std::int32_t roleID) const override;
};

} // namespace Brannock::Game::Components
