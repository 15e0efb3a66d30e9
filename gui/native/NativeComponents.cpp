/*
 * Calls the static RegisterType of eight component types in turn.
 */
#include "gui/native/NativeComponents.h"

#include "gui/native/UIAnimatedSprite.h"
#include "gui/native/UIChatPopup.h"
#include "gui/native/UIFlickerSprite.h"
#include "gui/native/UIRoleStall.h"
#include "gui/native/UISpriteImage.h"
#include "gui/native/UIZoom.h"
#include "gui/native/VerticalBox.h"
#include "stage/canvas/Button.h"
#include "stage/canvas/Image.h"
#include "stage/canvas/RichText.h"

namespace Brannock::Engine::Utilities::Native::UI
{

// Each type picks its own registered name inside its RegisterType, as UIAnimatedSprite and
// UIChatPopup do through Stage::ComponentRegistry, so a new component needs both that method and a
// call here.
void NativeComponents::Register()
{
    UIZoom::RegisterType();
    UIZoomText::RegisterType();
    UIChatPopup::RegisterType();
    UIFlickerSprite::RegisterType();
    VerticalBox::RegisterType();
    UISpriteImage::RegisterType();
    UIAnimatedSprite::RegisterType();
    UIRoleStall::RegisterType();
}

} // namespace Brannock::Engine::Utilities::Native::UI
