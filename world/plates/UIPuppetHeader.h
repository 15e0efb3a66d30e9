#pragma once

#include "data/templates/NameColorTypes.h"
#include "world/plates/UIHeader.h"

namespace Brannock::Game::Components
{

// The plate of a puppet: its name.
class UIPuppetHeader : public UIHeader
{
public:
    static void RegisterType();

protected:
    void OnCreate() override { SetLabelColorByKey("UIText_Name", Engine::Managers::NameColorTypes::PuppetName); }
    [[nodiscard]] Stage::RectTransform* LayoutBox() const override { return OwnRect(); }
};

} // namespace Brannock::Game::Components
