#pragma once

#include "data/templates/NameColorTypes.h"
#include "world/plates/UIHeader.h"

namespace Brannock::Game::Components
{

// The plate of a gather point: its name.
class UIGrowPointHeader : public UIHeader
{
public:
    static void RegisterType();

protected:
    void OnCreate() override { SetLabelColorByKey("UIText_Name", Engine::Managers::NameColorTypes::GrowPointName); }
    [[nodiscard]] Stage::RectTransform* LayoutBox() const override { return OwnRect(); }
};

} // namespace Brannock::Game::Components
