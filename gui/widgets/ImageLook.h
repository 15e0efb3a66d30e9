/*
 * Links a widget's look properties to the canvas image it holds. The accessors keep no state: each
 * call asks the widget for its image again, and the fill and raycast ones read a neutral value or
 * drop the write when there is none. The two Declare functions bind these pairs to a WidgetKind,
 * each with the reader that parses its layout text, so a picture kind gets the whole set from one
 * call.
 */
#pragma once

// The colour, alpha and fill settings that every picture kind has on its own canvas image, declared
// once for each kind. T gives its image through `NativeImage()`.
#include "gui/WidgetKind.h"
#include "gui/widgets/WidgetSettings.h"

namespace Brannock::LuaSystem::GUI::ImageLook
{
template <class T> std::string Color(const T& widget)
{
    return WidgetSettings::ColorOf(widget.NativeImage());
}
template <class T> void SetColor(T& widget, const std::string& text)
{
    WidgetSettings::SetColorOf(widget.NativeImage(), text);
}
template <class T> float Alpha(const T& widget)
{
    return WidgetSettings::AlphaOf(widget.NativeImage());
}
template <class T> void SetAlpha(T& widget, float alpha)
{
    WidgetSettings::SetAlphaOf(widget.NativeImage(), alpha);
}
template <class T> bool EnableFill(const T& widget)
{
    const auto* image = widget.NativeImage();
    // Any type other than Filled counts as off, and so does a missing image.
    return image != nullptr && image->Type() == Stage::ImageType::Filled;
}
template <class T> void SetEnableFill(T& widget, bool value)
{
    if (auto* image = widget.NativeImage())
    {
        // Switching off sets Simple whatever the type was before, so an earlier type does not come
        // back. The method, direction, amount and clockwise settings are not written here.
        image->SetType(value ? Stage::ImageType::Filled : Stage::ImageType::Simple);
    }
}
template <class T> std::string FillMethod(const T& widget)
{
    const auto* image = widget.NativeImage();
    return image == nullptr ? std::string() : WidgetSettings::FillMethodName(*image);
}
template <class T> void SetFillMethod(T& widget, const std::string& name)
{
    if (auto* image = widget.NativeImage())
    {
        WidgetSettings::SetFillMethod(*image, name);
    }
}
template <class T> std::string FillDirection(const T& widget)
{
    const auto* image = widget.NativeImage();
    // An empty name means there is no image.
    return image == nullptr ? std::string() : WidgetSettings::FillDirectionName(*image);
}
template <class T> void SetFillDirection(T& widget, const std::string& name)
{
    if (auto* image = widget.NativeImage())
    {
        WidgetSettings::SetFillDirection(*image, name);
    }
}
template <class T> float FillValue(const T& widget)
{
    const auto* image = widget.NativeImage();
    return image == nullptr ? 0.0f : image->FillAmount();
}
template <class T> void SetFillValue(T& widget, float value)
{
    if (auto* image = widget.NativeImage())
    {
        image->SetFillAmount(value);
    }
}
template <class T> bool FillClockwise(const T& widget)
{
    const auto* image = widget.NativeImage();
    return image != nullptr && image->FillClockwise();
}
template <class T> void SetFillClockwise(T& widget, bool value)
{
    if (auto* image = widget.NativeImage())
    {
        image->SetFillClockwise(value);
    }
}
template <class T> bool Interactable(const T& widget)
{
    const auto* image = widget.NativeImage();
    // For a plain picture, interactable means that its image is a raycast target; no separate flag
    // is kept on the widget.
    return image != nullptr && image->RaycastTarget();
}
template <class T> void SetInteractable(T& widget, bool value)
{
    if (auto* image = widget.NativeImage())
    {
        image->SetRaycastTarget(value);
    }
}

// Colour and alpha, in the order clones copy them.
template <class T, class B> WidgetKind<T, B>& DeclareColor(WidgetKind<T, B>& kind)
{
    using V = LayoutValues;
    // The template keyword is required because the kind's type depends on T and B; without it the
    // angle brackets would parse as comparisons.
    return kind.template Property<&Color<T>, &SetColor<T>, &V::ReadText>("Color")
        .template Property<&Alpha<T>, &SetAlpha<T>, &V::ReadFloat>("Alpha");
}

// Colour, alpha and the fill, in the order clones copy them; `fillLayoutName` is the layout's name of
// `EnableFill`.
template <class T, class B>
WidgetKind<T, B>& DeclareColorAndFill(WidgetKind<T, B>& kind, const std::string& fillLayoutName)
{
    using V = LayoutValues;
    // Colour and alpha are declared first, so they also come first in a clone. Only EnableFill
    // takes a separate layout name: with "FillMode" passed in, a layout writes FillMode while the
    // property itself stays EnableFill.
    return DeclareColor(kind)
        .template Property<&EnableFill<T>, &SetEnableFill<T>, &V::ReadBool>("EnableFill", fillLayoutName)
        .template Property<&FillMethod<T>, &SetFillMethod<T>, &V::ReadText>("FillMethod")
        .template Property<&FillDirection<T>, &SetFillDirection<T>, &V::ReadText>("FillDirection")
        .template Property<&FillValue<T>, &SetFillValue<T>, &V::ReadFloat>("FillValue")
        .template Property<&FillClockwise<T>, &SetFillClockwise<T>, &V::ReadBool>("FillClockwise");
}
} // namespace Brannock::LuaSystem::GUI::ImageLook
