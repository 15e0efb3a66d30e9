/*
 * Shows an atlas sprite on the node's image and holds a use of its bundle meanwhile. OnEnable runs
 * Load, which takes the bundle, notes its directory in m_LastBundleDir and sets the sprite;
 * Release gives the use back on disable, on destruction or before the next load. An empty
 * m_LastBundleDir means that no use is held, so a repeated Release does nothing.
 */
#include "gui/native/UISpriteImage.h"

#include "data/cache/UIResourcesManager.h"
#include "foundation/runtime/BKDebug.h"
#include "stage/canvas/Image.h"
#include "stage/scene/ComponentRegistry.h"
#include "stage/scene/FieldReader.h"
#include "stage/scene/SceneObject.h"

namespace Brannock::Engine::Utilities::Native::UI
{
using Managers::UIResourcesManager;

std::string UISpriteImage::BundlePath(const std::string& bundleDir)
{
    return "Interface/" + bundleDir;
}

Stage::Image* UISpriteImage::Image() const
{
    return GetComponent<Stage::Image>();
}

Stage::Color UISpriteImage::Color() const
{
    const Stage::Image* image = Image();
    // Without an image the colour is fully transparent, in line with the 0 that Alpha returns.
    return image == nullptr ? Stage::Color(0.0f, 0.0f, 0.0f, 0.0f) : image->Color();
}

void UISpriteImage::SetColor(Stage::Color color)
{
    if (Stage::Image* image = Image())
    {
        image->SetColor(color);
    }
}

float UISpriteImage::Alpha() const
{
    const Stage::Image* image = Image();
    return image == nullptr ? 0.0f : image->Color().a;
}

void UISpriteImage::SetAlpha(float alpha)
{
    if (Stage::Image* image = Image())
    {
        Stage::Color color = image->Color();
        color.a = alpha;
        image->SetColor(color);
    }
}

void UISpriteImage::Load()
{
    // Tested ahead of Release, so incomplete settings leave the present sprite and its bundle use
    // as they were.
    if (m_BundleDir.empty() || m_AtlasName.empty() || m_SpriteName.empty())
    {
        return;
    }
    Release();
    const std::string path = BundlePath(m_BundleDir);
    UIResourcesManager::LoadBundle(path);
    // Only a use the cache took is recorded, so nothing is given back that was never taken.
    if (UIResourcesManager::GetBundle(path) != nullptr)
    {
        m_LastBundleDir = m_BundleDir;
    }
    Stage::Image* image = Image();
    if (image == nullptr)
    {
        return;
    }
    Stage::AssetPtr<Stage::Sprite> sprite = UIResourcesManager::GetSprite(path, m_AtlasName, m_SpriteName);
    // Set before the null test, so a failed lookup clears the old sprite instead of leaving it on
    // show.
    image->SetSprite(sprite);
    if (sprite == nullptr)
    {
        Utilities::BKDebug::LogError("Sprite not found -> " + GetSceneObject().Name());
        return;
    }
    if (m_PixelPerfect)
    {
        const Stage::Rect rect = sprite->Rect();
        // A 64 by 32 sprite at m_Scale 0.5 gets a size delta of 32 by 16.
        image->GetRectTransform().SetSizeDelta(Stage::Vector2(rect.width * m_Scale, rect.height * m_Scale));
    }
}

void UISpriteImage::ClearSprite()
{
    if (Stage::Image* image = Image())
    {
        // Clears the picture only; the bundle use stays held until Release.
        image->SetSprite(nullptr);
    }
}

void UISpriteImage::Release()
{
    if (m_LastBundleDir.empty())
    {
        return;
    }
    const std::string path = BundlePath(m_LastBundleDir);
    // Cleared after the path is built from it, and before the cache test, so the record is dropped
    // even if the cache no longer has the bundle.
    m_LastBundleDir.clear();
    // A cache that was emptied since (a reset) has nothing left to give back to.
    if (UIResourcesManager::GetBundle(path) != nullptr)
    {
        UIResourcesManager::UnloadAssetBundle(path);
    }
}

void UISpriteImage::OnEnable()
{
    // Replaced on each enable, so the value read from "_PixelPerfect" does not reach this Load.
    m_PixelPerfect = m_PixelPerfectOnPlay;
    Load();
}

void UISpriteImage::OnDisable()
{
    Release();
}

void UISpriteImage::OnDestroy()
{
    Release();
}

void UISpriteImage::Deserialize(const Stage::FieldReader& reader)
{
    reader.ReadInto(reader.Text("_BundleDir"), m_BundleDir);
    reader.ReadInto(reader.Text("_AtlasName"), m_AtlasName);
    reader.ReadInto(reader.Text("_SpriteName"), m_SpriteName);
    reader.ReadInto(reader.Bool("_PixelPerfect"), m_PixelPerfect);
    reader.ReadInto(reader.Bool("_PixelPerfectOnPlay"), m_PixelPerfectOnPlay);
    reader.ReadInto(reader.Float("_Scale"), m_Scale);
}

void UISpriteImage::CloneFrom(const UISpriteImage& original, Stage::CloneContext& context)
{
    (void)context;
    // m_LastBundleDir is left out on purpose of the count: the clone has taken no use yet, and a
    // copied record would make it give back the original's.
    m_BundleDir = original.m_BundleDir;
    m_AtlasName = original.m_AtlasName;
    m_SpriteName = original.m_SpriteName;
    m_PixelPerfect = original.m_PixelPerfect;
    m_PixelPerfectOnPlay = original.m_PixelPerfectOnPlay;
    m_Scale = original.m_Scale;
}

void UISpriteImage::RegisterType()
{
    Stage::ComponentRegistry::Register<UISpriteImage>("UISpriteImage");
}
} // namespace Brannock::Engine::Utilities::Native::UI
