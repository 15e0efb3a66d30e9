/*
 * Converts points between world, viewport and screen space, builds the camera's matrices and rays,
 * and keeps the list of cameras. Conversions pass through camera space and normalised device
 * coordinates (-1 to 1), with ToNdc and FromNdc as the two directions and PixelRect and Aspect
 * supplying the size of the output. Awake enters a camera in the shared render state and OnDestroy
 * removes it; Main and AllCameras filter that list on each call.
 */
#include "stage/render/Camera.h"

#include "stage/app/Screen.h"
#include "stage/math/Mathf.h"
#include "stage/math/Quaternion.h"
#include "stage/render/RenderTexture.h"
#include "stage/render/detail/RenderState.h"
#include "stage/scene/CloneContext.h"
#include "stage/scene/FieldReader.h"
#include "stage/scene/Layers.h"

#include <algorithm>
#include <sstream>

namespace Stage
{

namespace
{
bool IsLive(const Camera& camera)
{
    // Cameras stay registered while disabled, so each lookup has to check their state; cameras on
    // asset objects are left out as well.
    return camera.IsActiveAndEnabled() && !camera.GetSceneObject().IsAsset();
}

std::vector<Camera*> LiveCameras()
{
    auto& cameras = detail::RenderState::Current().Cameras;
    // Prunes the shared list itself, not a copy.
    std::erase_if(cameras, [](const Ref<Camera>& ref) { return !IsAlive(ref); });
    std::vector<Camera*> out;
    for (const Ref<Camera>& ref : cameras)
    {
        if (Camera* camera = ref.Get(); camera != nullptr && IsLive(*camera))
        {
            out.push_back(camera);
        }
    }
    return out;
}

std::optional<CameraClearFlags> ParseClearFlags(const std::string& text)
{
    if (text == "Skybox")
    {
        return CameraClearFlags::Skybox;
    }
    if (text == "SolidColor" || text == "Color")
    {
        return CameraClearFlags::SolidColor;
    }
    if (text == "Depth")
    {
        return CameraClearFlags::Depth;
    }
    if (text == "Nothing")
    {
        return CameraClearFlags::Nothing;
    }
    // Unknown text gives no value, so Deserialize keeps the flags it had.
    return std::nullopt;
}
} // namespace

Stage::Rect Camera::PixelRect() const
{
    float width = 0.0f;
    float height = 0.0f;
    if (m_TargetTexture != nullptr)
    {
        width = static_cast<float>(m_TargetTexture->Width());
        height = static_cast<float>(m_TargetTexture->Height());
    }
    else
    {
        width = static_cast<float>(Screen::Width());
        height = static_cast<float>(Screen::Height());
    }
    // Clamps the edges and not the size, so a rect reaching past the target is cut off: x from 0.5
    // to 1.5 on a target 1920 wide gives 960 to 1920.
    const float xMin = Mathf::Clamp01(m_Rect.XMin());
    const float xMax = Mathf::Clamp01(m_Rect.XMax());
    const float yMin = Mathf::Clamp01(m_Rect.YMin());
    const float yMax = Mathf::Clamp01(m_Rect.YMax());
    return Stage::Rect::MinMaxRect(xMin * width, yMin * height, xMax * width, yMax * height);
}

int Camera::PixelWidth() const
{
    return Mathf::RoundToInt(PixelRect().width);
}

int Camera::PixelHeight() const
{
    return Mathf::RoundToInt(PixelRect().height);
}

float Camera::Aspect() const
{
    // An override of zero or less counts as not set.
    if (m_AspectOverride > 0.0f)
    {
        return m_AspectOverride;
    }
    Stage::Rect pixels = PixelRect();
    // An area without height gives 1 instead of a division by zero.
    return pixels.height > 0.0f ? pixels.width / pixels.height : 1.0f;
}

Camera* Camera::Main()
{
    // The list is ordered by instance id, so among several tagged cameras the one with the lowest
    // id wins.
    for (Camera* camera : LiveCameras())
    {
        if (camera->GetSceneObject().CompareTag("MainCamera"))
        {
            return camera;
        }
    }
    return nullptr;
}

std::vector<Camera*> Camera::AllCameras()
{
    std::vector<Camera*> cameras = LiveCameras();
    // Lower depth comes first, and the stable sort keeps id order among equal depths.
    std::stable_sort(cameras.begin(), cameras.end(),
                     [](const Camera* a, const Camera* b) { return a->Depth() < b->Depth(); });
    return cameras;
}

float Camera::TanHalfFov() const
{
    // The field of view is vertical and in degrees: 90 gives tan(45°) = 1, so at distance z half
    // the view's height is z.
    return Mathf::Tan(m_FieldOfView * 0.5f * Mathf::Deg2Rad);
}

Vector2 Camera::ToNdc(Vector3 c) const
{
    const float aspect = Aspect();
    if (m_Orthographic)
    {
        // The orthographic size is half the view's height: size 5 with aspect 2 covers 20 by 10
        // units.
        return {c.x / (m_OrthographicSize * aspect), c.y / m_OrthographicSize};
    }
    const float tanHalf = TanHalfFov();
    // With a 90 degree view and aspect 2, (4, 1, 4) gives x = 4 / (4 * 1 * 2) = 0.5 and y = 1 / 4
    // = 0.25. Behind the camera c.z is negative and mirrors x and y, so callers need the depth
    // that WorldToViewportPoint returns in z.
    return {c.x / (c.z * tanHalf * aspect), c.y / (c.z * tanHalf)};
}

Vector3 Camera::FromNdc(Vector2 ndc, float depth) const
{
    const float aspect = Aspect();
    Vector3 c;
    if (m_Orthographic)
    {
        c = {ndc.x * m_OrthographicSize * aspect, ndc.y * m_OrthographicSize, depth};
    }
    else
    {
        const float tanHalf = TanHalfFov();
        // depth is measured along the camera's forward axis, not along the ray to the point.
        c = {ndc.x * depth * tanHalf * aspect, ndc.y * depth * tanHalf, depth};
    }
    const Transform& transform = GetTransform();
    // Uses position and rotation only, as WorldToViewportPoint does, so the object's scale has no
    // effect and the two undo each other.
    return transform.Position() + transform.Rotation() * c;
}

Vector3 Camera::WorldToViewportPoint(Vector3 point) const
{
    const Transform& transform = GetTransform();
    const Vector3 c = Quaternion::Inverse(transform.Rotation()) * (point - transform.Position());
    const Vector2 ndc = ToNdc(c);
    // Maps -1 to 1 onto 0 to 1, so 0.5 becomes 0.75, and keeps z as the depth in world units.
    return {(ndc.x + 1.0f) * 0.5f, (ndc.y + 1.0f) * 0.5f, c.z};
}

Vector3 Camera::ViewportToScreenPoint(Vector3 viewport) const
{
    const Stage::Rect pixels = PixelRect();
    return {pixels.x + viewport.x * pixels.width, pixels.y + viewport.y * pixels.height, viewport.z};
}

Vector3 Camera::ScreenToViewportPoint(Vector3 screen) const
{
    const Stage::Rect pixels = PixelRect();
    // An empty pixel area divides by 1 instead of 0.
    const float width = pixels.width > 0.0f ? pixels.width : 1.0f;
    const float height = pixels.height > 0.0f ? pixels.height : 1.0f;
    return {(screen.x - pixels.x) / width, (screen.y - pixels.y) / height, screen.z};
}

Vector3 Camera::WorldToScreenPoint(Vector3 point) const
{
    return ViewportToScreenPoint(WorldToViewportPoint(point));
}

Vector3 Camera::ViewportToWorldPoint(Vector3 viewport) const
{
    return FromNdc({viewport.x * 2.0f - 1.0f, viewport.y * 2.0f - 1.0f}, viewport.z);
}

Vector3 Camera::ScreenToWorldPoint(Vector3 screen) const
{
    return ViewportToWorldPoint(ScreenToViewportPoint(screen));
}

Ray Camera::ViewportPointToRay(Vector3 viewport) const
{
    // The ray starts on the near plane, and the z passed in is ignored.
    const Vector3 nearPoint = ViewportToWorldPoint({viewport.x, viewport.y, m_Near});
    if (m_Orthographic)
    {
        return Ray(nearPoint, GetTransform().Forward());
    }
    // Perspective rays fan out from the camera's position, while orthographic ones are parallel to
    // its forward axis. The difference needs a non-zero near distance to have a direction.
    return Ray(nearPoint, nearPoint - GetTransform().Position());
}

Ray Camera::ScreenPointToRay(Vector3 screen) const
{
    return ViewportPointToRay(ScreenToViewportPoint(screen));
}

Matrix4x4 Camera::WorldToCameraMatrix() const
{
    const Transform& transform = GetTransform();
    // Unit scale keeps the object's own scale out of the view.
    return Matrix4x4::TRS(transform.Position(), transform.Rotation(), Vector3::One()).Inverse();
}

Matrix4x4 Camera::ProjectionMatrix() const
{
    if (m_Orthographic)
    {
        const float halfWidth = m_OrthographicSize * Aspect();
        return Matrix4x4::Ortho(-halfWidth, halfWidth, -m_OrthographicSize, m_OrthographicSize, m_Near, m_Far);
    }
    return Matrix4x4::Perspective(m_FieldOfView, Aspect(), m_Near, m_Far);
}

void Camera::Awake()
{
    auto& cameras = detail::RenderState::Current().Cameras;
    const int id = InstanceId();
    auto at = std::find_if(cameras.begin(), cameras.end(),
                           [id](const Ref<Camera>& ref)
                           {
                               const Camera* camera = ref.Get();
                               return camera != nullptr && camera->InstanceId() > id;
                           });
    // Inserted before the first higher id, which keeps the list in id order even when cameras wake
    // in another order.
    cameras.insert(at, Ref<Camera>::From(*this));
}

void Camera::OnDestroy()
{
    if (auto* state = detail::WorldExtension<detail::RenderState>::Find())
    {
        const Camera* self = this;
        std::erase_if(state->Cameras, [self](const Ref<Camera>& ref) { return ref.Get() == self; });
    }
}

void Camera::Deserialize(const FieldReader& reader)
{
    // Fields that are absent keep their current values.
    reader.ReadInto(reader.Float("fieldOfView"), m_FieldOfView);
    reader.ReadInto(reader.Float("nearClipPlane"), m_Near);
    reader.ReadInto(reader.Float("farClipPlane"), m_Far);
    reader.ReadInto(reader.Bool("orthographic"), m_Orthographic);
    reader.ReadInto(reader.Float("orthographicSize"), m_OrthographicSize);
    if (auto rect = reader.Vector4Field("rect"))
    {
        m_Rect = Stage::Rect{rect->x, rect->y, rect->z, rect->w};
    }
    reader.ReadInto(reader.Float("depth"), m_Depth);
    reader.ReadInto(reader.Int("cullingMask"), m_CullingMask);
    // Layers by name, comma-separated: "Default,Terrain Objects".
    if (auto names = reader.Text("cullingLayers"))
    {
        // Read after "cullingMask", so layer names replace a numeric mask. Text without a usable
        // name leaves the mask at 0.
        m_CullingMask = 0;
        std::istringstream in(*names);
        std::string name;
        while (std::getline(in, name, ','))
        {
            const auto first = name.find_first_not_of(' ');
            const auto last = name.find_last_not_of(' ');
            // Entries that are empty or only spaces are skipped.
            if (first != std::string::npos)
            {
                // Trims outer spaces and keeps inner ones: in "Default, Terrain Objects" the
                // second piece starts with a space, so first is 1 and the name is "Terrain
                // Objects".
                m_CullingMask |= LayerMask::GetMask(name.substr(first, last - first + 1));
            }
        }
    }
    if (auto flags = reader.Text("clearFlags"))
    {
        if (auto parsed = ParseClearFlags(*flags))
        {
            m_ClearFlags = *parsed;
        }
    }
    reader.ReadInto(reader.ColorField("backgroundColor"), m_BackgroundColor);
    // A missing asset or one of another type leaves the current target in place.
    if (auto target = std::dynamic_pointer_cast<RenderTexture>(reader.AssetField("targetTexture")))
    {
        m_TargetTexture = target;
    }
}

void Camera::CloneFrom(const Camera& original, CloneContext& context)
{
    (void)context;
    m_FieldOfView = original.m_FieldOfView;
    m_Near = original.m_Near;
    m_Far = original.m_Far;
    m_Orthographic = original.m_Orthographic;
    m_OrthographicSize = original.m_OrthographicSize;
    m_Rect = original.m_Rect;
    // Shares the render texture with the original, so both cameras have the same target.
    m_TargetTexture = original.m_TargetTexture;
    m_AspectOverride = original.m_AspectOverride;
    m_Depth = original.m_Depth;
    m_CullingMask = original.m_CullingMask;
    m_ClearFlags = original.m_ClearFlags;
    m_BackgroundColor = original.m_BackgroundColor;
}

} // namespace Stage
