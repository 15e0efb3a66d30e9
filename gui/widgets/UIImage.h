#pragma once

#include "gui/UIRectTransform.h"
#include "stage/asset/Asset.h"

#include <string>

namespace Stage
{
class Image;
class Material;
} // namespace Stage

namespace Brannock::Engine::Utilities::Native::UI
{
class UISpriteImage;
}

namespace Brannock::LuaSystem::GUI
{
// A widget that draws a sprite of a UI sprite bundle. The sprite names, the pixel-perfect sizing and
// the scale wait for `Load`; colour, alpha, fill and pointer hits apply at once. The button, input,
// toggle, slider and drop-down kinds derive from it.
class UIImage : public UIRectTransform
{
public:
    UIImage();
    explicit UIImage(const std::string& uiName);

    [[nodiscard]] Stage::Image* NativeImage() const;
    [[nodiscard]] Engine::Utilities::Native::UI::UISpriteImage* SpriteImage() const;

    [[nodiscard]] virtual std::string AssetBundle() const;
    virtual void SetAssetBundle(const std::string& value);
    [[nodiscard]] virtual std::string Atlas() const;
    virtual void SetAtlas(const std::string& value);
    [[nodiscard]] virtual std::string Sprite() const;
    virtual void SetSprite(const std::string& value);
    [[nodiscard]] virtual bool PixelPerfect() const;
    virtual void SetPixelPerfect(bool value);
    [[nodiscard]] virtual float SpriteScale() const;
    virtual void SetSpriteScale(float value);
    [[nodiscard]] virtual bool Interactable() const;
    virtual void SetInteractable(bool value);
    // Shows the bound sprite.
    virtual void Load();

    // The last step of the image's layout parse: the kind's `Load` (a toggle scans its children here
    // instead, before its own properties).
    virtual void FinishImageParse() { Load(); }

    static void DeclareKind();
};

// An image cut to a circle by the shared material "Components/UI/UICircleImage".
class UICircleImage : public UIImage
{
public:
    UICircleImage();
    explicit UICircleImage(const std::string& uiName);
    static void DeclareKind();
};

// An image with rounded corners: a private copy of "Components/UI/UIRoundedBorderImage", whose
// "_Radius" is the widget's `Radius`.
class UIRoundedBorderImage : public UIImage
{
public:
    UIRoundedBorderImage();
    explicit UIRoundedBorderImage(const std::string& uiName);

    [[nodiscard]] float Radius() const;
    void SetRadius(float value);
    [[nodiscard]] const Stage::AssetPtr<Stage::Material>& OwnMaterial() const { return m_Material; }
    void Destroy() override;
    static void DeclareKind();

private:
    void Init();
    Stage::AssetPtr<Stage::Material> m_Material;
};

// An image that clips its children to its shape.
class UIMask : public UIImage
{
public:
    UIMask();
    explicit UIMask(const std::string& uiName);
    static void DeclareKind();
};

// Clips its children to a circle (the shared material "Components/UICircleMask").
class UICircleMask : public UIRectTransform
{
public:
    UICircleMask();
    explicit UICircleMask(const std::string& uiName);
    [[nodiscard]] Stage::Image* NativeImage() const;
    static void DeclareKind();
};

// Clips its children to its rectangle.
class UIRectMask : public UIRectTransform
{
public:
    UIRectMask();
    explicit UIRectMask(const std::string& uiName);
    static void DeclareKind();
};
} // namespace Brannock::LuaSystem::GUI
