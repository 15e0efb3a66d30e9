/*
 * Connects the world's seams to the renderers: Install puts one adapter without state in each of
 * three seams, and the world's calls are forwarded from there. The effect and frame-rate adapters
 * look their component up on each call, so Install needs no living renderer and no pointer to one
 * is kept; the name adapter calls static lookups.
 */
#include "world/seams/RenderSeams.h"

#include "render/FPSCounter.h"
#include "render/FXRenderer.h"
#include "render/creatures/GrowPointRenderer.h"
#include "render/creatures/MonsterRenderer.h"
#include "world/scene/WorldSeams.h"

#include <memory>

namespace Brannock::Game::Objects
{
namespace
{
using Renderers::FPSCounter;
using Renderers::FXRenderer;

class EffectSeam final : public IEffectFactory
{
public:
    void MakeShadow(Stage::SceneObject& object) override
    {
        if (FXRenderer* fx = FXRenderer::Instance())
        {
            fx->MakeShadow(object);
        }
    }
    void DestroyAllChainingLines(Stage::SceneObject& object) override
    {
        if (FXRenderer* fx = FXRenderer::Instance())
        {
            fx->DestroyAllChainingLines(object);
        }
    }
};

class CreatureNameSeam final : public ICreatureRenderers
{
public:
    [[nodiscard]] std::string GetMonsterName(std::int32_t templateID) const override
    {
        return Renderers::MonsterRenderer::GetMonsterName(templateID);
    }
    [[nodiscard]] std::string GetGrowPointName(std::int32_t templateID) const override
    {
        return Renderers::GrowPointRenderer::GetName(templateID);
    }
};

class ViewHelperSeam final : public IViewHelpers
{
public:
    [[nodiscard]] std::int32_t FPS() const override
    {
        const FPSCounter* counter = FPSCounter::Instance();
        return counter ? counter->FPS() : 0;
    }
};
} // namespace

// Leaves the other seams as they are. It has to run again after the WorldSeams store is reset,
// because the adapters live only there.
void RenderSeams::Install()
{
    WorldSeams& seams = WorldSeams::Get();
    seams.Effects = std::make_shared<EffectSeam>();
    seams.CreatureRenderers = std::make_shared<CreatureNameSeam>();
    seams.Views = std::make_shared<ViewHelperSeam>();
}

} // namespace Brannock::Game::Objects
