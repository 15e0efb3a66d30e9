/*
 * Keeps the size and sampling settings common to the texture kinds. Only derived classes can
 * change the size, so they can keep it in step with their pixels.
 */
#pragma once

#include "stage/asset/Asset.h"

namespace Stage
{

enum class TextureWrapMode
{
    Repeat,
    Clamp,
    Mirror,
    MirrorOnce,
};

enum class FilterMode
{
    Point,
    Bilinear,
    Trilinear,
};

// Base of the texture kinds: size and the recorded sampling settings.
class Texture : public Asset
{
public:
    // Matches every kind that derives from this base, so a lookup by Texture accepts either;
    // Texture2D narrows it to itself.
    static constexpr bool MatchesType(AssetType type)
    {
        return type == AssetType::Texture2D || type == AssetType::Cubemap;
    }

    int Width() const { return m_Width; }
    int Height() const { return m_Height; }
    TextureWrapMode WrapMode() const { return m_WrapMode; }
    void SetWrapMode(TextureWrapMode mode) { m_WrapMode = mode; }
    Stage::FilterMode FilterMode() const { return m_FilterMode; }
    void SetFilterMode(Stage::FilterMode mode) { m_FilterMode = mode; }

protected:
    void SetSize(int width, int height)
    {
        m_Width = width;
        m_Height = height;
    }
    // With a size of zero, Texture2D::GetPixel returns clear and SetPixel rejects every
    // coordinate, so neither touches pixel storage afterwards.
    void OnKilled() override { SetSize(0, 0); }

private:
    int m_Width = 0;
    int m_Height = 0;
    TextureWrapMode m_WrapMode = TextureWrapMode::Repeat;
    Stage::FilterMode m_FilterMode = Stage::FilterMode::Bilinear;
};

} // namespace Stage
