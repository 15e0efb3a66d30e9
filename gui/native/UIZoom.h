#pragma once

#include "stage/core/Ref.h"
#include "stage/scene/Component.h"

namespace Stage
{
class CloneContext;
class FieldReader;
class RichText;
} // namespace Stage

namespace Brannock::Engine::Utilities::Native::UI
{
// A pulse from 1 to `ZoomScale` over half of `Duration`, a frame's pause, back to exactly 1 over the
// other half and a frame's pause, repeated while `Loop` is on. It runs only while its node is active.
// A duration of 0 or less jumps to each end value. What the factor drives is the kind's.
class ZoomPulse : public Stage::Component
{
public:
    float Duration = 0.0f;
    bool Loop = false;
    float ZoomScale = 0.0f;
    bool AutoPlay = true;

    // Starts the pulse from its beginning (nothing while the node is inactive).
    void Play();
    // Stops the pulse; the factor stays where it was.
    void Stop();
    [[nodiscard]] bool IsPlaying() const { return m_Pulse.IsRunning(); }

    void Start() override;
    void OnEnable() override;
    void OnDisable() override;

protected:
    virtual void ApplyFactor(float factor) = 0;
    void CopySettings(const ZoomPulse& original);
    void ReadSettings(const Stage::FieldReader& reader);

private:
    Stage::Routine Cycle();
    Stage::Routine Scale(float from, float to, float duration);

    bool m_IsStarted = false;
    Stage::RoutineHandle m_Pulse;
};

// The "Zoom" animation: the pulse as the node's local scale, the same factor on all three axes.
class UIZoom : public ZoomPulse
{
public:
    // Template settings: "_Duration", "_Loop", "_ZoomScale", "_AutoPlay".
    void Deserialize(const Stage::FieldReader& reader);
    void CloneFrom(const UIZoom& original, Stage::CloneContext& context);
    static void RegisterType();

protected:
    void ApplyFactor(float factor) override;
};

// The pulse as the font size of the world-space text on the node: factor x its size when created.
class UIZoomText : public ZoomPulse
{
public:
    void Awake() override;
    // Template settings: "_Duration", "_Loop", "_ZoomScale", "_AutoPlay".
    void Deserialize(const Stage::FieldReader& reader);
    void CloneFrom(const UIZoomText& original, Stage::CloneContext& context);
    static void RegisterType();

protected:
    void ApplyFactor(float factor) override;

private:
    Stage::Ref<Stage::RichText> m_Text;
    float m_InitFontSize = 0.0f;
};
} // namespace Brannock::Engine::Utilities::Native::UI
