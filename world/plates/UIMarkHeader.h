#pragma once

#include "world/plates/UIHeader.h"

namespace Brannock::Game::Components
{

// The plate of a mark: its name and an HP bar that is always shown; the mark's view colours it.
class UIMarkHeader : public UIHeader
{
public:
    void SetHPBarSize(Stage::Vector2 size);

    static void RegisterType();

protected:
    [[nodiscard]] Stage::RectTransform* LayoutBox() const override { return OwnRect(); }
};

} // namespace Brannock::Game::Components
