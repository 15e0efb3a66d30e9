// Opening a chain of nested widgets: each rect stretches over its parent, so its size follows from every
// rect above it. Building the chain and then resizing its top must cost time linear in the depth.
#include "stage/canvas/Canvas.h"
#include "stage/canvas/CanvasComponents.h"
#include "stage/canvas/RectTransform.h"
#include "stage/core/World.h"
#include "stage/scene/Scene.h"

#include <benchmark/benchmark.h>

namespace
{
using namespace Stage;

void OpenNestedRects(benchmark::State& state)
{
    WorldOptions options;
    options.EchoConsole = false;
    World world(options);
    CanvasComponents::Register();
    const auto depth = static_cast<int>(state.range(0));
    for (auto _ : state)
    {
        SceneObject& canvas = Scene::CreateObject("Canvas");
        canvas.AddComponent<Canvas>();
        Transform* parent = &canvas.GetTransform();
        RectTransform* deepest = nullptr;
        for (int i = 0; i < depth; ++i)
        {
            SceneObject& object = Scene::CreateObject("Widget");
            RectTransform& rect = object.AddComponent<RectTransform>();
            rect.SetParent(parent, false);
            rect.SetAnchors(Vector2::Zero(), Vector2::One());
            rect.SetSizeDelta({-1.0f, -1.0f});
            parent = &rect;
            deepest = &rect;
        }
        auto& top = static_cast<RectTransform&>(canvas.GetTransform().GetChild(0));
        top.SetSizeDelta({500.0f, 500.0f});
        benchmark::DoNotOptimize(deepest->Rect());
        state.PauseTiming();
        DestroyImmediate(canvas);
        state.ResumeTiming();
    }
    state.SetComplexityN(state.range(0));
}
} // namespace

BENCHMARK(OpenNestedRects)->RangeMultiplier(2)->Range(1250, 10000)->Unit(benchmark::kMillisecond)->Complexity();
