#pragma once

#include "stage/Fwd.h"
#include "stage/math/Color.h"

namespace Stage
{
class Texture;
class RenderTexture;

// The few drawing operations the client asks for, applied to render textures (or recorded for the
// screen, which has no pixels).
class Graphics
{
public:
    // Fills the active target (`RenderTexture::Active()`, or the screen when null) with the colour
    // when `clearColor` is set. Depth is not kept, so `clearDepth` only counts.
    static void ClearActive(bool clearDepth, bool clearColor, Color color);
    // Copies the source's pixels into the destination with nearest sampling (sizes may differ).
    // A null destination is the screen: only its fill colour changes, to the source's centre pixel.
    static void Blit(const AssetPtr<Texture>& source, const AssetPtr<RenderTexture>& destination);
    // What the screen was last cleared to.
    static Color ScreenColor();
    static int ClearCount();
};

} // namespace Stage
