#pragma once

namespace Brannock::Engine::Utilities::Native::UI
{

// Registers the interface's own components with the engine under their type names ("UIZoom",
// "UIZoomText", "UIChatPopup", "UIFlickerSprite", "VerticalBox", "UISpriteImage", "UIAnimatedSprite",
// "UIRoleStall"), so content templates can name them. Safe to call more than once.
class NativeComponents
{
public:
    NativeComponents() = delete;

    static void Register();
};

} // namespace Brannock::Engine::Utilities::Native::UI
