#pragma once

#include "stage/canvas/RectTransform.h"
#include "stage/scene/Component.h"

namespace Stage
{
class Camera;

enum class RenderMode
{
    ScreenOverlay,
    World,
};

// The root of a 2D interface. An overlay canvas's rect follows the screen (size = screen / scale
// factor, world units = screen pixels); a world canvas is placed by its transform and takes pointer rays
// from its camera. Only canvases with a `CanvasRaycaster` take pointer hits.
class Canvas : public Component
{
public:
    using RequiredComponents = ComponentList<RectTransform>;

    Stage::RenderMode RenderMode() const { return m_RenderMode; }
    void SetRenderMode(Stage::RenderMode mode);
    float ScaleFactor() const { return m_ScaleFactor; }
    void SetScaleFactor(float factor);
    int SortingOrder() const { return m_SortingOrder; }
    void SetSortingOrder(int order) { m_SortingOrder = order; }
    // The camera of a world canvas's pointer rays; empty means the main camera.
    Ref<Camera> WorldCamera() const { return m_WorldCamera; }
    void SetWorldCamera(Ref<Camera> camera) { m_WorldCamera = camera; }
    // The camera pointer rays of this canvas use: null for an overlay canvas.
    Camera* EventCamera() const;

    // Creation order among canvases, for draw-order ties.
    std::uint64_t CreationIndex() const { return m_CreationIndex; }

    // Overlay: size and place the rect from the screen now.
    void FitToScreen();

    void Awake() override;
    void OnEnable() override;
    void Deserialize(const FieldReader& reader);
    void CloneFrom(const Canvas& original, CloneContext& context);

private:
    Stage::RenderMode m_RenderMode = Stage::RenderMode::ScreenOverlay;
    float m_ScaleFactor = 1.0f;
    int m_SortingOrder = 0;
    Ref<Camera> m_WorldCamera;
    std::uint64_t m_CreationIndex = 0;
};
} // namespace Stage
