/*
 * Turns swipes and pinches into motion of a two-part camera rig and moves the rig onto the leader
 * at the end of each frame. Awake registers the rig and gives the render layer a camera lookup,
 * and Start binds the gesture handlers. Swipes then rotate the rig itself, while pinches slide the
 * child camera along a fixed segment. The child is found through Camera(), and the setters skip
 * their work while there is none.
 */
#include "world/camera/MainCamera.h"

#include "data/session/Global.h"
#include "data/session/SessionData.h"
#include "data/settings/GameSetting.h"
#include "foundation/math/Math2DUtils.h"
#include "render/NativeHelper.h"
#include "render/input/SwipeHandler.h"
#include "render/input/ViewSeams.h"
#include "stage/render/Camera.h"
#include "stage/scene/Transform.h"
#include "stage/time/Time.h"
#include "world/scene/LayerMasks.h"
#include "world/spawn/SpawnKinds.h"

#include <algorithm>
#include <cmath>

namespace Brannock::Game::Components
{
namespace
{

using Engine::Logic::Global;
using Engine::Utilities::Math2DUtils;

// Looks the rig up at every call instead of holding a pointer, so calls made while no rig is
// registered do nothing.
class RigLeaderCamera final : public Objects::ILeaderCamera
{
public:
    void FollowTarget(Stage::SceneObject& leader) override
    {
        if (MainCamera* rig = MainCamera::Instance())
        {
            rig->SetFollowTarget(&leader);
        }
    }
    void ResetView(Stage::Vector3 cameraRotation, Stage::Vector3 cameraViewPosition) override
    {
        if (MainCamera* rig = MainCamera::Instance())
        {
            // The rig goes first because the camera's rotation is set in world space: turning the
            // rig afterwards would carry the child along and change the requested angles.
            rig->GetTransform().SetLocalRotation(Stage::Quaternion::Identity());
            rig->SetCameraRotation(cameraRotation);
            rig->SetCameraViewPosition(cameraViewPosition);
        }
    }
};

} // namespace

void MainCamera::InstallLeaderCamera()
{
    Objects::SpawnKinds::Get().Camera = std::make_shared<RigLeaderCamera>();
}

void MainCamera::Awake()
{
    SetInstance(this);
    (void)Camera();
    // The lambda captures nothing and asks for the rig at each call. Without a rig, or with one
    // that has no camera, it falls back to the engine's main camera.
    Renderers::ViewSeams::SetGameCamera(
        []() -> Stage::Camera*
        {
            const MainCamera* rig = MainCamera::Instance();
            Stage::Camera* camera = rig != nullptr ? rig->Camera() : nullptr;
            return camera != nullptr ? camera : Stage::Camera::Main();
        });
}

void MainCamera::OnDestroy()
{
    ClearInstance(this);
}

void MainCamera::Start()
{
    if (Renderers::SwipeHandler* gestures = Renderers::SwipeHandler::Instance())
    {
        gestures->OnSwipeDetected = [this](Stage::Vector2 axis) { OnSwipeDetected(axis); };
        gestures->OnPinchingDetected = [this](float distance) { OnPinchingDetected(distance); };
    }
}

void MainCamera::LateUpdate()
{
    if (Stage::SceneObject* target = m_FollowTarget.Get())
    {
        // Local position is copied to local position, so the two coincide only while both parents
        // share the same space. Rotation stays as the swipes left it.
        GetTransform().SetLocalPosition(target->GetTransform().LocalPosition());
    }
}

Stage::Camera* MainCamera::Camera() const
{
    // The child is searched for on first use and kept. While none is found, each call searches
    // again.
    if (m_Camera.Get() == nullptr)
    {
        m_Camera = Stage::Ref<Stage::Camera>(GetSceneObject().GetComponentInChildren<Stage::Camera>(true));
    }
    return m_Camera.Get();
}

bool MainCamera::IsTablet() const
{
    // -1 means not asked yet; afterwards the answer is held as 0 or 1.
    if (m_Tablet < 0)
    {
        m_Tablet = Renderers::NativeHelper::IsTablet() ? 1 : 0;
    }
    return m_Tablet == 1;
}

float MainCamera::FieldOfView() const
{
    const Stage::Camera* camera = Camera();
    return camera != nullptr ? camera->FarClipPlane() : 0.0f;
}

void MainCamera::SetFieldOfView(float distance)
{
    SetFarClipPlane(distance);
}

void MainCamera::SetFarClipPlane(float distance)
{
    if (Stage::Camera* camera = Camera())
    {
        camera->SetFarClipPlane(distance);
    }
}

void MainCamera::SetCullingMask(std::int32_t mask)
{
    if (Stage::Camera* camera = Camera())
    {
        camera->SetCullingMask(mask);
    }
}

Stage::Quaternion MainCamera::LocalRotation() const
{
    return GetTransform().LocalRotation();
}

void MainCamera::SetLocalRotation(const Stage::Quaternion& rotation)
{
    GetTransform().SetLocalRotation(rotation);
}

void MainCamera::SetCameraViewPosition(Stage::Vector3 position)
{
    if (Stage::Camera* camera = Camera())
    {
        camera->GetTransform().SetLocalPosition(position);
    }
}

Stage::Vector3 MainCamera::CameraRotation() const
{
    const Stage::Camera* camera = Camera();
    return camera != nullptr ? camera->GetTransform().Rotation().EulerAngles() : Stage::Vector3::Zero();
}

void MainCamera::SetCameraRotation(Stage::Vector3 euler)
{
    if (Stage::Camera* camera = Camera())
    {
        camera->GetTransform().SetRotation(Stage::Quaternion::Euler(euler));
    }
}

void MainCamera::ResetView()
{
    Stage::Transform& rig = GetTransform();
    // The follow target is kept, so the next LateUpdate moves a following rig back to its leader.
    rig.SetLocalPosition(Stage::Vector3::Zero());
    rig.SetLocalRotation(Stage::Quaternion::Identity());
    Stage::Camera* camera = Camera();
    if (camera == nullptr)
    {
        return;
    }
    camera->GetTransform().SetLocalPosition(Stage::Vector3::Zero());
    camera->GetTransform().SetLocalRotation(Stage::Quaternion::Identity());
    // The mask is replaced as a whole: a layer missing from this list is not drawn after a reset.
    camera->SetCullingMask(Objects::LayerMaskOf(
        {Global::MapFxLayer(), Global::EquipFxLayer(), Global::SkillFxLayer(), Global::ObjectFxLayer(),
         Global::OtherRolesLayer(), Global::NPCLayer(), Global::PetLayer(), Global::SceneNodeLayer(),
         Global::LeaderLayer(), Global::UILayer(), Global::TerrainObjectsLayer(), Global::ShadowLayer()}));
    camera->SetFarClipPlane(ResetFarClip);
}

void MainCamera::OnSwipeDetected(Stage::Vector2 axis)
{
    if (Engine::Logic::SessionData::Scene() == nullptr)
    {
        return;
    }
    const Stage::Vector3 euler = GetTransform().Rotation().EulerAngles();
    const float dt = Stage::Time::DeltaTime();
    // The clamp needs signed angles: -10 lies within -45 to 45 and stays, but the same angle
    // written as 350 would become 45.
    float pitch = Math2DUtils::ToEulerAngles(euler.x - axis.y * RotateVelocity * dt);
    pitch = std::clamp(pitch, VerticalRotateRange.x, VerticalRotateRange.y);
    const float yaw = euler.y + axis.x * RotateVelocity * dt;
    // The lock levels the pitch to 0 but lets the yaw through, so horizontal swipes still turn the
    // rig.
    if (Engine::Logic::GameSetting::LockCameraRotateXAxis())
    {
        pitch = 0.0f;
    }
    GetTransform().SetLocalRotation(Stage::Quaternion::Euler(pitch, yaw, 0.0f));
}

void MainCamera::OnPinchingDetected(float distance)
{
    Stage::Camera* camera = Camera();
    if (Engine::Logic::SessionData::Scene() == nullptr || camera == nullptr)
    {
        return;
    }
    const bool tablet = IsTablet();
    // These points hold the camera's local y in x and its local z in y.
    const Stage::Vector2 min = tablet ? TabletViewPositionMin : ViewPositionMin;
    const Stage::Vector2 max = tablet ? TabletViewPositionMax : ViewPositionMax;
    const float length = Stage::Vector2::Distance(max, min);
    const Stage::Vector3 local = camera->GetTransform().LocalPosition();
    Stage::Vector2 point = Math2DUtils::FindPointInVectorWithDistance(
        {local.y, local.z}, max - min, ZoomVelocity * distance * Stage::Time::DeltaTime());
    // On the segment the distances to both ends add up to its length; 1 is allowed for rounding.
    // On a phone the length is about 1200.7, and a point 10 past the far end sums to about 1220.7,
    // so it is pulled back.
    if (Stage::Vector2::Distance(point, min) + Stage::Vector2::Distance(point, max) > length + 1.0f)
    {
        // Off the segment: back to the nearer end, however far the pinch overshot.
        point = Stage::Vector2::Distance(point, min) < Stage::Vector2::Distance(point, max) ? min : max;
    }
    camera->GetTransform().SetLocalPosition({0.0f, point.x, point.y});
}

} // namespace Brannock::Game::Components
