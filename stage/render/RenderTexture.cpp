/*
 * Keeps a texture's content as one fill colour, expanding it to a pixel buffer on the first
 * SetPixel and collapsing it again on Fill or Release. GetTemporary and ReleaseTemporary recycle
 * textures through the free list in the current RenderState, which also holds the active target.
 * GetTemporary takes a texture off that list before handing it out.
 */
#include "stage/render/RenderTexture.h"

#include "stage/asset/AssetRegistry.h"
#include "stage/render/detail/RenderState.h"

#include <algorithm>

namespace Stage
{

RenderTexture::RenderTexture(int width, int height, int depthBits) : m_DepthBits(depthBits)
{
    // Negative sizes become 0, and Create then refuses the texture.
    SetSize(std::max(width, 0), std::max(height, 0));
    SetName("RenderTexture");
}

bool RenderTexture::Create()
{
    if (!IsAlive() || Width() == 0 || Height() == 0)
    {
        return false;
    }
    m_Created = true;
    return true;
}

void RenderTexture::Release()
{
    m_Created = false;
    m_Pixels.clear();
    m_Pixels.shrink_to_fit();
    m_Fill = Color::Clear();
}

void RenderTexture::OnKilled()
{
    Release();
    Texture::OnKilled();
}

AssetPtr<RenderTexture> RenderTexture::GetTemporary(int width, int height, int depthBits)
{
    auto& pool = detail::RenderState::Current().FreeTemporaries;
    auto it = std::find_if(pool.begin(), pool.end(),
                           [&](const AssetPtr<RenderTexture>& texture)
                           {
                               // Only a live texture with exactly the same width, height and depth
                               // is reused.
                               return texture->IsAlive() && texture->Width() == width && texture->Height() == height &&
                                      texture->Depth() == depthBits;
                           });
    if (it != pool.end())
    {
        // The handle is copied first, as erase destroys the pool's element and invalidates the
        // iterator.
        AssetPtr<RenderTexture> found = *it;
        pool.erase(it);
        found->Create();
        return found;
    }
    auto made = AssetRegistry::Create<RenderTexture>(width, height, depthBits);
    made->SetName("TempBuffer");
    made->Create();
    return made;
}

void RenderTexture::ReleaseTemporary(const AssetPtr<RenderTexture>& texture)
{
    if (texture == nullptr)
    {
        return;
    }
    auto& state = detail::RenderState::Current();
    // The check keeps a texture released twice from entering the pool twice, which would hand it
    // to two callers at once.
    if (std::find(state.FreeTemporaries.begin(), state.FreeTemporaries.end(), texture) == state.FreeTemporaries.end())
    {
        texture->Release();
        state.FreeTemporaries.push_back(texture);
    }
    if (state.Active == texture)
    {
        state.Active = nullptr;
    }
}

AssetPtr<RenderTexture> RenderTexture::Active()
{
    return detail::RenderState::Current().Active;
}

void RenderTexture::SetActive(AssetPtr<RenderTexture> texture)
{
    detail::RenderState::Current().Active = std::move(texture);
}

Color RenderTexture::GetPixel(int x, int y) const
{
    if (m_Pixels.empty() || Width() == 0 || Height() == 0)
    {
        return m_Fill;
    }
    x = std::clamp(x, 0, Width() - 1);
    y = std::clamp(y, 0, Height() - 1);
    // Rows are stored one after another: at width 4, pixel (1, 2) is element 2 * 4 + 1 = 9.
    return m_Pixels[static_cast<std::size_t>(y) * static_cast<std::size_t>(Width()) + static_cast<std::size_t>(x)];
}

void RenderTexture::SetPixel(int x, int y, Color color)
{
    if (x < 0 || y < 0 || x >= Width() || y >= Height())
    {
        return;
    }
    if (m_Pixels.empty())
    {
        // The first write spreads the fill colour over the buffer, so untouched pixels still read
        // as before.
        m_Pixels.assign(static_cast<std::size_t>(Width()) * static_cast<std::size_t>(Height()), m_Fill);
    }
    m_Created = true;
    m_Pixels[static_cast<std::size_t>(y) * static_cast<std::size_t>(Width()) + static_cast<std::size_t>(x)] = color;
}

void RenderTexture::Fill(Color color)
{
    m_Pixels.clear();
    m_Pixels.shrink_to_fit();
    m_Fill = color;
    m_Created = true;
}

} // namespace Stage
