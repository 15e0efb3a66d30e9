#pragma once

// The current World's rendering state: cameras in creation order, the active render target, the
// temporary-texture pool and what the screen shows. Not API.

#include "stage/core/Ref.h"
#include "stage/math/Color.h"
#include "stage/render/detail/WorldExtension.h"

#include <memory>
#include <vector>

namespace Stage
{
class Camera;
class RenderTexture;
} // namespace Stage

namespace Stage::detail
{
struct RenderState
{
    // By instance id, which grows with creation.
    std::vector<Ref<Camera>> Cameras;
    std::shared_ptr<RenderTexture> Active;
    std::vector<std::shared_ptr<RenderTexture>> FreeTemporaries;
    Color ScreenColor = Color::Black();
    int ClearCount = 0;

    static RenderState& Current() { return WorldExtension<RenderState>::Get(); }
};
} // namespace Stage::detail
