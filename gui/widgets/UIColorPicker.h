#pragma once

#include "gui/UIRectTransform.h"
#include "stage/core/Ref.h"

#include <optional>
#include <string>

namespace Stage
{
class Image;
}

namespace Brannock::Engine::Utilities::Native::UI
{
class UIColorPicker;
class UIHSVColorPalette;
class UIRGBColorPalette;
class UISpriteImage;
} // namespace Brannock::Engine::Utilities::Native::UI

namespace Brannock::LuaSystem::GUI
{
// A colour picker over its palette children (the last hue strip and the last square among its child
// widgets). Every colour change calls the screen function named by `SelectHandler` with the widget.
class UIColorPicker : public UIRectTransform
{
public:
    UIColorPicker();
    explicit UIColorPicker(const std::string& uiName);

    [[nodiscard]] Engine::Utilities::Native::UI::UIColorPicker* NativeColorPicker() const;
    // '#' and six upper-case hex digits; "#000000" at first.
    [[nodiscard]] std::string Color() const;
    // A colour text (alpha included) moves the palettes and reports; any other text is ignored.
    void SetColor(const std::string& value);
    // Null (nil to scripts) until set; null or empty calls nothing.
    [[nodiscard]] const std::optional<std::string>& SelectHandler() const { return m_SelectHandler; }
    void SetSelectHandler(const std::optional<std::string>& name) { m_SelectHandler = name; }
    // Links the component to the palette children.
    void LinkPalettes();

    static void DeclareKind();

private:
    void Init();

    std::optional<std::string> m_SelectHandler;
};

// What the two palettes share: the handle's sprite binding and image.
class UIColorPalette : public UIRectTransform
{
public:
    using UIRectTransform::UIRectTransform;

    [[nodiscard]] Engine::Utilities::Native::UI::UISpriteImage* UIHandleSpriteImage() const { return m_Handle.Get(); }
    [[nodiscard]] std::string HandleAssetBundle() const;
    void SetHandleAssetBundle(const std::string& value);
    [[nodiscard]] std::string HandleAtlas() const;
    void SetHandleAtlas(const std::string& value);
    [[nodiscard]] std::string HandleSprite() const;
    void SetHandleSprite(const std::string& value);
    [[nodiscard]] virtual bool Interactable() const;
    virtual void SetInteractable(bool value);
    [[nodiscard]] float HandleAlpha() const;
    void SetHandleAlpha(float value);
    [[nodiscard]] std::string HandleColor() const;
    void SetHandleColor(const std::string& value);
    // Loads the handle's sprite.
    virtual void Load();

    static void DeclareKind();

protected:
    void SetHandle(Engine::Utilities::Native::UI::UISpriteImage& handle);
    [[nodiscard]] Stage::Image* HandleImage() const;

private:
    Stage::Ref<Engine::Utilities::Native::UI::UISpriteImage> m_Handle;
};

// The hue strip: a slider over the spectrum, its handle 30 wide.
class UIHSVColorPalette : public UIColorPalette
{
public:
    UIHSVColorPalette();
    explicit UIHSVColorPalette(const std::string& uiName);

    [[nodiscard]] Engine::Utilities::Native::UI::UIHSVColorPalette* NativeHSVColorPalette() const;
    [[nodiscard]] float HandleWidth() const;
    void SetHandleWidth(float value);

    static void DeclareKind();

private:
    void Init();
};

// The saturation/value square with its handle.
class UIRGBColorPalette : public UIColorPalette
{
public:
    UIRGBColorPalette();
    explicit UIRGBColorPalette(const std::string& uiName);

    [[nodiscard]] Engine::Utilities::Native::UI::UIRGBColorPalette* NativeRGBColorPalette() const;
    [[nodiscard]] float HandleRadius() const;
    void SetHandleRadius(float value);

    static void DeclareKind();

private:
    void Init();
    Stage::Ref<Engine::Utilities::Native::UI::UIRGBColorPalette> m_Palette;
};
} // namespace Brannock::LuaSystem::GUI
