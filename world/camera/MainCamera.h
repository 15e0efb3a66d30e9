#pragma once

#include "data/session/MainCameraBase.h"
#include "stage/core/Ref.h"
#include "stage/math/Vector2.h"
#include "stage/math/Vector3.h"
#include "stage/scene/Component.h"
#include "stage/scene/SceneObject.h"

namespace Stage
{
class Camera;
}

namespace Brannock::Game::Components
{

// The world camera rig: this object follows the leader and carries the yaw and pitch; the child camera's
// local position is its distance from the leader, which pinches move along a segment that differs
// between phones and tablets. Swipes turn the rig. A start-scene singleton.
class MainCamera : public Stage::Component, public MainCameraBase
{
public:
    static constexpr Stage::FrameHooks WantedHooks = Stage::FrameHooks::LateUpdate;
    static constexpr float ResetFarClip = 10000.0f;

    // Tuning of the start scene.
    Stage::Vector2 ViewPositionMin{105.0f, -110.0f};
    Stage::Vector2 ViewPositionMax{705.0f, -1150.0f};
    Stage::Vector2 TabletViewPositionMin{105.0f, -110.0f};
    Stage::Vector2 TabletViewPositionMax{1000.0f, -1650.0f};
    Stage::Vector2 VerticalRotateRange{-45.0f, 45.0f};
    float RotateVelocity = 30.0f;
    float ZoomVelocity = 30.0f;

    // The rig registered as the data layer's camera, or null.
    [[nodiscard]] static MainCamera* Instance() { return dynamic_cast<MainCamera*>(MainCameraBase::Instance()); }

    [[nodiscard]] Stage::Camera* Camera() const;
    [[nodiscard]] Stage::SceneObject* FollowTarget() const { return m_FollowTarget.Get(); }
    void SetFollowTarget(Stage::SceneObject* target) { m_FollowTarget = Stage::Ref<Stage::SceneObject>(target); }
    // The view range: the camera's far clip distance.
    [[nodiscard]] float FieldOfView() const;
    void SetFieldOfView(float distance);
    void SetCameraViewPosition(Stage::Vector3 position);
    // The camera's world rotation in Euler degrees, each in [0, 360).
    [[nodiscard]] Stage::Vector3 CameraRotation() const;
    void SetCameraRotation(Stage::Vector3 euler);
    void ResetView();
    // Whether the pinch segment is the tablet's; asked of the screen once.
    [[nodiscard]] bool IsTablet() const;

    void OnSwipeDetected(Stage::Vector2 axis);
    void OnPinchingDetected(float distance);

    // Fills the leader spawner's camera (SpawnKinds::Camera) with the rig alive at each call: the rig
    // follows the leader, and the first map's view resets the rig's turn and sets the camera's rotation
    // and distance.
    static void InstallLeaderCamera();

    // The data layer's camera seam.
    void SetFarClipPlane(float distance) override;
    void SetCullingMask(std::int32_t mask) override;
    [[nodiscard]] Stage::Quaternion LocalRotation() const override;
    void SetLocalRotation(const Stage::Quaternion& rotation) override;

    void Awake() override;
    void Start() override;
    void LateUpdate() override;
    void OnDestroy() override;

private:
    Stage::Ref<Stage::SceneObject> m_FollowTarget;
    mutable Stage::Ref<Stage::Camera> m_Camera;
    mutable int m_Tablet = -1;
};

} // namespace Brannock::Game::Components
