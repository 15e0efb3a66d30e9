#pragma once

#include "stage/render/Renderer.h"

namespace Stage
{

// Draws the mesh of the object's mesh filter.
class MeshRenderer : public Renderer
{
public:
    void CloneFrom(const MeshRenderer& original, CloneContext& context) { Renderer::CloneFrom(original, context); }

protected:
    Stage::Bounds LocalBounds() const override;
};

} // namespace Stage
