#pragma once

#include "stage/Fwd.h"
#include "stage/math/Color.h"
#include "stage/math/Matrix4x4.h"
#include "stage/math/Ray.h"
#include "stage/math/Rect.h"
#include "stage/math/Vector2.h"
#include "stage/math/Vector3.h"
#include "stage/scene/Component.h"

#include <vector>

namespace Stage
{
class RenderTexture;

enum class CameraClearFlags
{
    Skybox,
    SolidColor,
    Depth,
    Nothing,
};

// A view of the scene: projection settings and the conversions between world, viewport and screen
// points. Camera space is the object's position and rotation (its scale is ignored), looking along +Z.
// Screen points are pixels from the bottom-left corner of the target (the screen or `TargetTexture`);
// viewport points are 0-1 over the camera's own rect.
class Camera : public Component
{
public:
    float FieldOfView() const { return m_FieldOfView; }
    void SetFieldOfView(float degrees) { m_FieldOfView = degrees; }
    float NearClipPlane() const { return m_Near; }
    void SetNearClipPlane(float distance) { m_Near = distance; }
    float FarClipPlane() const { return m_Far; }
    void SetFarClipPlane(float distance) { m_Far = distance; }
    bool Orthographic() const { return m_Orthographic; }
    void SetOrthographic(bool orthographic) { m_Orthographic = orthographic; }
    // Half the view height in world units.
    float OrthographicSize() const { return m_OrthographicSize; }
    void SetOrthographicSize(float size) { m_OrthographicSize = size; }

    // Normalised viewport; (0, 0, 1, 1) is the whole target.
    Stage::Rect Rect() const { return m_Rect; }
    void SetRect(Stage::Rect rect) { m_Rect = rect; }
    const AssetPtr<RenderTexture>& TargetTexture() const { return m_TargetTexture; }
    void SetTargetTexture(AssetPtr<RenderTexture> texture) { m_TargetTexture = std::move(texture); }

    // The viewport in pixels of the target, the rect clamped to it.
    Stage::Rect PixelRect() const;
    int PixelWidth() const;
    int PixelHeight() const;
    // Width / height of the pixel rect, unless set.
    float Aspect() const;
    void SetAspect(float aspect) { m_AspectOverride = aspect; }
    void ResetAspect() { m_AspectOverride = 0.0f; }

    float Depth() const { return m_Depth; }
    void SetDepth(float depth) { m_Depth = depth; }
    int CullingMask() const { return m_CullingMask; }
    void SetCullingMask(int mask) { m_CullingMask = mask; }
    CameraClearFlags ClearFlags() const { return m_ClearFlags; }
    void SetClearFlags(CameraClearFlags flags) { m_ClearFlags = flags; }
    Color BackgroundColor() const { return m_BackgroundColor; }
    void SetBackgroundColor(Color color) { m_BackgroundColor = color; }

    // The first enabled camera, in creation order, on an active object tagged "MainCamera"; or null.
    static Camera* Main();
    // Enabled cameras on active objects, by depth, then creation order.
    static std::vector<Camera*> AllCameras();

    // World point to (screen x, screen y, distance along the view axis).
    Vector3 WorldToScreenPoint(Vector3 point) const;
    Vector3 WorldToViewportPoint(Vector3 point) const;
    // (x, y, distance along the view axis) to a world point.
    Vector3 ScreenToWorldPoint(Vector3 screen) const;
    Vector3 ViewportToWorldPoint(Vector3 viewport) const;
    Vector3 ScreenToViewportPoint(Vector3 screen) const;
    Vector3 ViewportToScreenPoint(Vector3 viewport) const;
    // From the near plane through the pixel: away from the camera (perspective) or along its forward
    // direction (orthographic). The screen z is ignored.
    Ray ScreenPointToRay(Vector3 screen) const;
    Ray ScreenPointToRay(Vector2 screen) const { return ScreenPointToRay(Vector3{screen.x, screen.y, 0.0f}); }
    Ray ViewportPointToRay(Vector3 viewport) const;

    Matrix4x4 WorldToCameraMatrix() const;
    Matrix4x4 ProjectionMatrix() const;

    void Awake() override;
    void OnDestroy() override;
    void Deserialize(const FieldReader& reader);
    void CloneFrom(const Camera& original, CloneContext& context);

private:
    // Camera-space point to normalised device x, y in -1..1 over the viewport.
    Vector2 ToNdc(Vector3 cameraPoint) const;
    Vector3 FromNdc(Vector2 ndc, float depth) const;
    float TanHalfFov() const;

    float m_FieldOfView = 60.0f;
    float m_Near = 0.3f;
    float m_Far = 1000.0f;
    bool m_Orthographic = false;
    float m_OrthographicSize = 5.0f;
    Stage::Rect m_Rect{0.0f, 0.0f, 1.0f, 1.0f};
    AssetPtr<RenderTexture> m_TargetTexture;
    float m_AspectOverride = 0.0f;
    float m_Depth = 0.0f;
    int m_CullingMask = -1;
    CameraClearFlags m_ClearFlags = CameraClearFlags::Skybox;
    Color m_BackgroundColor{0.19215687f, 0.3019608f, 0.4745098f, 0.0f};
};

} // namespace Stage
