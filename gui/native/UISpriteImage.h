#pragma once

#include "stage/math/Color.h"
#include "stage/scene/Component.h"

#include <string>

namespace Stage
{
class CloneContext;
class FieldReader;
class Image;
} // namespace Stage

namespace Brannock::Engine::Utilities::Native::UI
{
// Binds the canvas image on its own node to a sprite of a UI sprite bundle ("Interface/{BundleDir}"),
// and holds one use of that bundle in the UI sprite cache while it is enabled. The use it holds is the
// bundle named by `LastBundleDir()`; it holds none while that is empty.
class UISpriteImage : public Stage::Component
{
public:
    [[nodiscard]] const std::string& BundleDir() const { return m_BundleDir; }
    void SetBundleDir(const std::string& value) { m_BundleDir = value; }
    [[nodiscard]] const std::string& AtlasName() const { return m_AtlasName; }
    void SetAtlasName(const std::string& value) { m_AtlasName = value; }
    [[nodiscard]] const std::string& SpriteName() const { return m_SpriteName; }
    void SetSpriteName(const std::string& value) { m_SpriteName = value; }
    [[nodiscard]] bool PixelPerfect() const { return m_PixelPerfect; }
    void SetPixelPerfect(bool value) { m_PixelPerfect = value; }
    [[nodiscard]] bool PixelPerfectOnPlay() const { return m_PixelPerfectOnPlay; }
    void SetPixelPerfectOnPlay(bool value) { m_PixelPerfectOnPlay = value; }
    [[nodiscard]] float Scale() const { return m_Scale; }
    void SetScale(float value) { m_Scale = value; }
    [[nodiscard]] const std::string& LastBundleDir() const { return m_LastBundleDir; }

    // The colour of the canvas image on this node; (0, 0, 0, 0) and ignored writes without one.
    [[nodiscard]] Stage::Color Color() const;
    void SetColor(Stage::Color color);
    [[nodiscard]] float Alpha() const;
    void SetAlpha(float alpha);

    // Shows the bound sprite: gives back the use held so far, takes one of the named bundle and sets
    // the sprite (sized to it when pixel-perfect). Does nothing while a name is empty.
    void Load();
    // Removes the sprite from the image.
    void ClearSprite();

    // The path of a bundle directory in the UI sprite cache.
    [[nodiscard]] static std::string BundlePath(const std::string& bundleDir);

    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;
    void Deserialize(const Stage::FieldReader& reader);
    void CloneFrom(const UISpriteImage& original, Stage::CloneContext& context);
    static void RegisterType();

private:
    [[nodiscard]] Stage::Image* Image() const;
    void Release();

    std::string m_BundleDir;
    std::string m_AtlasName;
    std::string m_SpriteName;
    bool m_PixelPerfect = false;
    bool m_PixelPerfectOnPlay = false;
    float m_Scale = 1.0f;
    std::string m_LastBundleDir;
};
} // namespace Brannock::Engine::Utilities::Native::UI
