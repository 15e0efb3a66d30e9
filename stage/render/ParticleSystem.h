#pragma once

#include "stage/math/Color.h"
#include "stage/render/detail/Simulation.h"
#include "stage/scene/Component.h"

namespace Stage
{
class ParticleSystemRenderer;

enum class ParticleSystemScalingMode
{
    Hierarchy,
    Local,
    Shape,
};

enum class ParticleSystemEmitterVelocityMode
{
    Transform,
    Rigidbody,
};

// An emitter's settings and its logical clock; no particles are simulated. While playing, the system
// time advances by the scaled frame time x `SimulationSpeed`. It emits while looping or while the
// system time is below `Duration`, and is alive while emitting or for `StartLifetime` after emission
// stopped. A non-looping system that is no longer alive stops in the simulation phase.
class ParticleSystem : public Component, public detail::Simulated
{
public:
    using RequiredComponents = ComponentList<ParticleSystemRenderer>;

    struct ShapeModule
    {
        bool Enabled = true;
        float RandomPositionAmount = 0.0f;
    };
    struct TextureSheetAnimationModule
    {
        bool Enabled = false;
    };

    float Duration() const { return m_Duration; }
    void SetDuration(float seconds) { m_Duration = seconds; }
    bool Loop() const { return m_Loop; }
    void SetLoop(bool loop) { m_Loop = loop; }
    float StartLifetime() const { return m_StartLifetime; }
    void SetStartLifetime(float seconds) { m_StartLifetime = seconds; }
    Color StartColor() const { return m_StartColor; }
    void SetStartColor(Color color) { m_StartColor = color; }
    float SimulationSpeed() const { return m_SimulationSpeed; }
    void SetSimulationSpeed(float speed) { m_SimulationSpeed = speed; }
    bool PlayOnEnable() const { return m_PlayOnEnable; }
    void SetPlayOnEnable(bool play) { m_PlayOnEnable = play; }
    ParticleSystemScalingMode ScalingMode() const { return m_ScalingMode; }
    void SetScalingMode(ParticleSystemScalingMode mode) { m_ScalingMode = mode; }
    ParticleSystemEmitterVelocityMode EmitterVelocityMode() const { return m_EmitterVelocityMode; }
    void SetEmitterVelocityMode(ParticleSystemEmitterVelocityMode mode) { m_EmitterVelocityMode = mode; }
    ShapeModule& Shape() { return m_Shape; }
    const ShapeModule& Shape() const { return m_Shape; }
    TextureSheetAnimationModule& TextureSheetAnimation() { return m_TextureSheet; }
    const TextureSheetAnimationModule& TextureSheetAnimation() const { return m_TextureSheet; }

    // From the start unless paused (then it resumes).
    void Play();
    void Stop(bool clear = false);
    void Pause();
    void Clear();
    bool IsPlaying() const { return m_Playing && !m_Paused; }
    bool IsPaused() const { return m_Paused; }
    bool IsEmitting() const;
    bool IsAlive() const;
    float SystemTime() const { return static_cast<float>(m_Time); }

    void OnEnable() override;
    void OnDisable() override;
    void Simulate() override;
    void Deserialize(const FieldReader& reader);
    void CloneFrom(const ParticleSystem& original, CloneContext& context);

private:
    float m_Duration = 5.0f;
    bool m_Loop = true;
    float m_StartLifetime = 5.0f;
    Color m_StartColor = Color::White();
    float m_SimulationSpeed = 1.0f;
    bool m_PlayOnEnable = true;
    ParticleSystemScalingMode m_ScalingMode = ParticleSystemScalingMode::Local;
    ParticleSystemEmitterVelocityMode m_EmitterVelocityMode = ParticleSystemEmitterVelocityMode::Transform;
    ShapeModule m_Shape;
    TextureSheetAnimationModule m_TextureSheet;

    bool m_Playing = false;
    bool m_Paused = false;
    // Stopped by `Stop`: no emission, particles age out.
    bool m_StoppedEmitting = false;
    // Whether particles may still be alive (cleared by `Clear`).
    bool m_HasParticles = false;
    double m_Time = 0.0;
    // System time at which emission ended.
    double m_EmissionEnd = 0.0;
};

} // namespace Stage
