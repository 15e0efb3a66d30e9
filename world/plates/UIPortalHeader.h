#pragma once

#include "data/templates/NameColorTypes.h"
#include "world/plates/UIHeader.h"

namespace Brannock::Game::Components
{

// The plate of a portal: its name between square brackets. Parented straight under the portal.
class UIPortalHeader : public UIHeader
{
public:
    void SetName(const std::string& name) override;
    void RebuildLayout() override { RebuildLayoutCancelling(); }

    static void RegisterType();

protected:
    void OnCreate() override { SetLabelColorByKey("UIText_Name", Engine::Managers::NameColorTypes::PortalName); }
    [[nodiscard]] Stage::RectTransform* OffsetTarget() const override { return LayoutBox(); }
};

} // namespace Brannock::Game::Components
