#pragma once

#include "stage/bundle/AssetReaders.h"

namespace Stage
{

// Reads texture entries: <Texture width height encoding readable> with optional
// <Sprite name rect="x,y,w,h" pivot="px,py" ppu border="l,b,r,t"/> children, then the image bytes
// (png, jpeg, rgba8 bottom row first, or none). The pivot is normalised to the sprite's rect (default
// 0.5, 0.5). A texture without a sprite table gets one sprite covering it, named like the texture.
struct TextureReader
{
    static AssetReader Make();
};

} // namespace Stage
