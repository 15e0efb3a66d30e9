#pragma once

#include "stage/canvas/RectTransform.h"
#include "stage/core/Ref.h"
#include "stage/scene/Component.h"

namespace Stage
{
class CloneContext;
class FieldReader;
} // namespace Stage

namespace Brannock::Engine::Managers
{

// The start-scene component that exposes the three UI roots of the interface canvas. The roots come
// with the start scene; code never creates them.
class CanvasManager : public Stage::Component
{
public:
    // The rectangle type of the roots.
    using UIRoot = Stage::RectTransform;

    static constexpr float DefaultNotchSize = 95.0f;

    // The component, or null while none exists.
    [[nodiscard]] static CanvasManager* Instance() { return s_Instance; }

    // Root for interface drawn under the main interface.
    [[nodiscard]] UIRoot* UnderLayUIRoot() const { return m_UnderLayUIRoot.Get(); }
    // Root of the screens.
    [[nodiscard]] UIRoot* MainUIRoot() const { return m_MainUIRoot.Get(); }
    // Root of what must stay above every screen.
    [[nodiscard]] UIRoot* AlwaysOnTopUIRoot() const { return m_AlwaysOnTopUIRoot.Get(); }
    [[nodiscard]] float NotchSize() const { return m_NotchSize; }

    // Registers the component type under its name, for the start scene.
    static void RegisterType();

    // The three roots, as the start scene's fields give them (for a start scene built in code).
    void SetRoots(UIRoot& underLay, UIRoot& main, UIRoot& alwaysOnTop);

    // Start-scene fields: "underLayUIRoot", "mainUIRoot", "alwaysOnTopUIRoot" (objects) and "notchSize".
    void Deserialize(const Stage::FieldReader& reader);
    void CloneFrom(const CanvasManager& original, Stage::CloneContext& context);

    void Awake() override;
    void OnDestroy() override;

private:
    static inline CanvasManager* s_Instance = nullptr;

    Stage::Ref<UIRoot> m_UnderLayUIRoot;
    Stage::Ref<UIRoot> m_MainUIRoot;
    Stage::Ref<UIRoot> m_AlwaysOnTopUIRoot;
    float m_NotchSize = DefaultNotchSize;
};

} // namespace Brannock::Engine::Managers
