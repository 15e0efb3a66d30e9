#pragma once

#include "stage/core/Ref.h"
#include "stage/scene/Component.h"

#include <string>

namespace Stage
{
class Transform;
class SceneObject;
} // namespace Stage

namespace Brannock
{

// The client's entry, a start-scene component: on creation it prepares the process-wide services in a
// fixed order. It holds the client version and the start scene's pool holder and preview camera.
class MainGame : public Stage::Component
{
public:
    static constexpr int CoreVersion = 95;

    [[nodiscard]] static MainGame* Instance() { return s_Instance; }
    // "95".
    [[nodiscard]] static std::string Version();

    [[nodiscard]] Stage::Ref<Stage::Transform> ObjectPools() const { return m_ObjectPools; }
    void SetObjectPools(Stage::Ref<Stage::Transform> pools) { m_ObjectPools = pools; }
    [[nodiscard]] Stage::Ref<Stage::SceneObject> PreviewCamera() const { return m_PreviewCamera; }
    void SetPreviewCamera(Stage::Ref<Stage::SceneObject> camera) { m_PreviewCamera = camera; }
    [[nodiscard]] bool IsTablet() const { return m_IsTablet; }

    void Awake() override;
    void OnDestroy() override;

private:
    static inline MainGame* s_Instance = nullptr;
    Stage::Ref<Stage::Transform> m_ObjectPools;
    Stage::Ref<Stage::SceneObject> m_PreviewCamera;
    bool m_IsTablet = false;
};

} // namespace Brannock
