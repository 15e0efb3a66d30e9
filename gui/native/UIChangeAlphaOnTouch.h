#pragma once

#include "stage/canvas/PointerHandler.h"
#include "stage/core/Ref.h"
#include "stage/scene/Component.h"

#include <vector>

namespace Stage
{
class Image;
}

namespace Brannock::Engine::Utilities::Native::UI
{
// Shows the images under its node at `MaxAlpha` while the node is pressed and at `MinAlpha` otherwise.
// The images are those of its node (unless `IncludeSelf` is off) and of its active descendants at start.
class UIChangeAlphaOnTouch : public Stage::Component, public Stage::PointerHandler
{
public:
    [[nodiscard]] float MinAlpha() const { return m_MinAlpha; }
    void SetMinAlpha(float alpha) { m_MinAlpha = alpha; }
    [[nodiscard]] float MaxAlpha() const { return m_MaxAlpha; }
    void SetMaxAlpha(float alpha) { m_MaxAlpha = alpha; }
    bool IncludeSelf = true;

    void Start() override;
    bool HandlesPointerEvent(Stage::PointerEventKind kind) const override;
    void OnPointerEvent(Stage::PointerEventKind kind, const Stage::PointerEvent& event) override;

private:
    void Apply(float alpha);

    float m_MinAlpha = 0.3f;
    float m_MaxAlpha = 1.0f;
    bool m_MouseDown = false;
    std::vector<Stage::Ref<Stage::Image>> m_Images;
};
} // namespace Brannock::Engine::Utilities::Native::UI
