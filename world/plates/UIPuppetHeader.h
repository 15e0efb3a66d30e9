#pragma once

#include "world/plates/UIHeader.h"

namespace Brannock::Game::Components
{

// The plate of a puppet: its name.
class UIPuppetHeader : public UIHeader
{
public:
    static void RegisterType();

protected:
    void OnCreate() override { SetLabelColorByKey("UIText_Name", "PuppetName"); }
    [[nodiscard]] Stage::RectTransform* LayoutBox() const override { return OwnRect(); }
};

} // namespace Brannock::Game::Components
