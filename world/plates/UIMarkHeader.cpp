/*
 * Registers the mark plate as a scene component and resizes its HP bar, rebuilding the plate's
 * layout after the resize.
 */
#include "world/plates/UIMarkHeader.h"

#include "stage/canvas/RectTransform.h"
#include "stage/scene/ComponentRegistry.h"

namespace Brannock::Game::Components
{

void UIMarkHeader::RegisterType()
{
    Stage::ComponentRegistry::Register<UIMarkHeader>("UIMarkHeader");
}

void UIMarkHeader::SetHPBarSize(Stage::Vector2 size)
{
    // A plate without this element skips the resize but still gets its layout rebuilt.
    if (Stage::RectTransform* rect = RectOf("UISlider_HPBar"))
    {
        rect->SetSizeDelta(size);
    }
    RebuildLayoutCancelling();
}

} // namespace Brannock::Game::Components
