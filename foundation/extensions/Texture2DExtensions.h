#pragma once

#include "stage/asset/Asset.h"
#include "stage/math/Color.h"
#include "stage/math/Color32.h"
#include "stage/math/Vector3.h"
#include "stage/math/Vector3Int.h"

namespace Stage
{
class Texture2D;
}

namespace Brannock::Engine::Utilities::Extensions
{
// Colour distances (over r, g and b; alpha ignored), colour replacement and copies of textures.
class Texture2DExtensions
{
public:
    // dstColor - srcColor.
    static Stage::Vector3 DiffTo(Stage::Color srcColor, Stage::Color dstColor);
    static bool IsCloseTo(Stage::Color srcColor, Stage::Color dstColor, float threshold);
    static Stage::Vector3Int DiffTo32(Stage::Color32 srcColor, Stage::Color32 dstColor);
    static bool IsCloseTo32(Stage::Color32 srcColor, Stage::Color32 dstColor, int threshold);

    // A new texture in which each pixel within `threshold` of `fromColor` becomes `toColor` shifted by
    // its own difference from `fromColor` (toColor + (pixel - fromColor)), with toColor's alpha; the
    // source is not changed.
    static Stage::AssetPtr<Stage::Texture2D> ReplaceColor(const Stage::Texture2D& texture, Stage::Color fromColor,
                                                          Stage::Color toColor, float threshold);
    // The same over 32-bit colours: `threshold` on the 0-1 scale (scaled by 255 and truncated), each
    // channel clamped to 0-255.
    static Stage::AssetPtr<Stage::Texture2D> ReplaceColor32(const Stage::Texture2D& texture, Stage::Color32 fromColor,
                                                            Stage::Color32 toColor, float threshold);
    // A readable copy through a temporary render target, also of textures the CPU cannot read.
    static Stage::AssetPtr<Stage::Texture2D> Duplicate(const Stage::AssetPtr<Stage::Texture2D>& source);
};
} // namespace Brannock::Engine::Utilities::Extensions
