/*
 * Keeps an overlay canvas's rect matched to the screen and picks the camera for pointer rays.
 * Changing the mode or scale factor, enabling the canvas and the frame pass in `CanvasLayout` all
 * lead to `FitToScreen`. That method compares before it writes, so repeated calls with an
 * unchanged screen set nothing.
 */
#include "stage/canvas/Canvas.h"

#include "stage/app/Screen.h"
#include "stage/canvas/detail/CanvasState.h"
#include "stage/render/Camera.h"
#include "stage/scene/CloneContext.h"
#include "stage/scene/FieldReader.h"

namespace Stage
{
void Canvas::SetRenderMode(Stage::RenderMode mode)
{
    m_RenderMode = mode;
    FitToScreen();
}

void Canvas::SetScaleFactor(float factor)
{
    // Zero, negative and NaN factors all fail the comparison and become 1, as `FitToScreen`
    // divides by the factor.
    m_ScaleFactor = factor > 0.0f ? factor : 1.0f;
    FitToScreen();
}

Camera* Canvas::EventCamera() const
{
    if (m_RenderMode == Stage::RenderMode::ScreenOverlay)
    {
        return nullptr;
    }
    if (Camera* camera = m_WorldCamera.Get())
    {
        return camera;
    }
    return Camera::Main();
}

void Canvas::FitToScreen()
{
    // World canvases, asset objects and canvases with a parent transform keep the rect they have.
    if (m_RenderMode != Stage::RenderMode::ScreenOverlay || GetSceneObject().IsAsset() ||
        GetTransform().Parent() != nullptr)
    {
        return;
    }
    auto* rect = dynamic_cast<RectTransform*>(&GetTransform());
    if (rect == nullptr)
    {
        return;
    }
    const Vector2 screen{static_cast<float>(Screen::Width()), static_cast<float>(Screen::Height())};
    // On a 1920 x 1080 screen with factor 2 the rect is 960 x 540, scaled by 2 and centred at
    // (960, 540), so it covers the screen exactly.
    const Vector2 size = screen / m_ScaleFactor;
    if (!(rect->AnchorMin() == Vector2::Zero()) || !(rect->AnchorMax() == Vector2::Zero()))
    {
        rect->SetAnchors(Vector2::Zero(), Vector2::Zero());
    }
    if (!(rect->Pivot() == Vector2(0.5f, 0.5f)))
    {
        rect->SetPivot({0.5f, 0.5f});
    }
    if (!(rect->SizeDelta() == size))
    {
        rect->SetSizeDelta(size);
    }
    const Vector2 centre = screen * 0.5f;
    if (!(rect->AnchoredPosition() == centre))
    {
        rect->SetAnchoredPosition(centre);
    }
    const Vector3 scale{m_ScaleFactor, m_ScaleFactor, 1.0f};
    if (!(rect->LocalScale() == scale))
    {
        rect->SetLocalScale(scale);
    }
    if (!(rect->LocalRotation() == Quaternion::Identity()))
    {
        rect->SetLocalRotation(Quaternion::Identity());
    }
}

void Canvas::Awake()
{
    // The index comes from the instance id; the list entry lets the frame pass find this canvas.
    m_CreationIndex = static_cast<std::uint64_t>(InstanceId());
    detail::CurrentCanvasState().Canvases.push_back(Ref<Canvas>(this));
}

void Canvas::OnEnable()
{
    FitToScreen();
}

void Canvas::Deserialize(const FieldReader& reader)
{
    if (auto mode = reader.Text("renderMode"))
    {
        // Any text other than exactly "World" selects the overlay mode.
        m_RenderMode = *mode == "World" ? Stage::RenderMode::World : Stage::RenderMode::ScreenOverlay;
    }
    reader.ReadInto(reader.Float("scaleFactor"), m_ScaleFactor);
    reader.ReadInto(reader.Int("sortingOrder"), m_SortingOrder);
    if (reader.Has("worldCamera"))
    {
        m_WorldCamera = RefCast<Camera>(reader.ComponentField("worldCamera"));
    }
}

void Canvas::CloneFrom(const Canvas& original, CloneContext& context)
{
    m_RenderMode = original.m_RenderMode;
    m_ScaleFactor = original.m_ScaleFactor;
    m_SortingOrder = original.m_SortingOrder;
    m_WorldCamera = context.Remap(original.m_WorldCamera);
}
} // namespace Stage
