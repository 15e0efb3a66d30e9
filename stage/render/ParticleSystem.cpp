/*
 * Runs an emitter's logical clock and derives its emitting and alive states from that clock, a few
 * flags and the settings. Play starts the clock, Simulate advances it between OnEnable's Join and
 * OnDisable's Leave, and Stop records when emission ended. IsAlive measures the remaining lifetime
 * from that moment, and Simulate clears the flags once it reports false.
 */
#include "stage/render/ParticleSystem.h"

#include "stage/render/ParticleSystemRenderer.h"
#include "stage/scene/FieldReader.h"
#include "stage/time/Time.h"

#include <limits>

namespace Stage
{

void ParticleSystem::Play()
{
    // Resuming keeps m_Time, so the clock goes on from where it was paused.
    if (m_Paused)
    {
        m_Paused = false;
        m_Playing = true;
        return;
    }
    if (m_Playing)
    {
        return;
    }
    m_Playing = true;
    m_StoppedEmitting = false;
    m_HasParticles = true;
    m_Time = 0.0;
}

void ParticleSystem::Stop(bool clear)
{
    if (m_Playing && !m_StoppedEmitting)
    {
        // Computed before the flags change, because IsEmitting reads them. With a duration of 5,
        // stopping at 2 stores 2; a non-looping system stopped at 7 stores 5, since its emission
        // had already ended then.
        m_EmissionEnd = IsEmitting() ? m_Time : m_EmissionEnd;
        if (!m_Loop && m_Time >= m_Duration)
        {
            m_EmissionEnd = m_Duration;
        }
        m_StoppedEmitting = true;
    }
    m_Playing = false;
    m_Paused = false;
    if (clear)
    {
        Clear();
    }
}

void ParticleSystem::Pause()
{
    if (m_Playing || m_HasParticles)
    {
        m_Paused = true;
    }
}

void ParticleSystem::Clear()
{
    m_HasParticles = false;
}

bool ParticleSystem::IsEmitting() const
{
    return m_Playing && !m_StoppedEmitting && (m_Loop || m_Time < m_Duration);
}

bool ParticleSystem::IsAlive() const
{
    if (IsEmitting())
    {
        return true;
    }
    if (!m_HasParticles)
    {
        return false;
    }
    // With duration 5 and lifetime 5, a non-looping system that runs out lives until 10; stopped
    // at 2, it lives until 7.
    const double end = m_StoppedEmitting ? m_EmissionEnd : static_cast<double>(m_Duration);
    return m_Time - end < static_cast<double>(m_StartLifetime);
}

void ParticleSystem::OnEnable()
{
    detail::SimulationState::Join(*this);
    if (m_PlayOnEnable)
    {
        // Both flags are cleared so that Play restarts the clock at zero instead of resuming or
        // returning early.
        m_Paused = false;
        m_Playing = false;
        Play();
    }
}

void ParticleSystem::OnDisable()
{
    Stop(true);
    m_Time = 0.0;
    detail::SimulationState::Leave(*this);
}

void ParticleSystem::Simulate()
{
    // A stopped system with particles left keeps its clock running so that they age out.
    if (m_Paused || (!m_Playing && !m_HasParticles))
    {
        return;
    }
    m_Time += static_cast<double>(Time::DeltaTime()) * static_cast<double>(m_SimulationSpeed);
    if (!IsAlive())
    {
        m_Playing = false;
        m_HasParticles = false;
    }
}

void ParticleSystem::Deserialize(const FieldReader& reader)
{
    reader.ReadInto(reader.Float("duration"), m_Duration);
    reader.ReadInto(reader.Bool("loop"), m_Loop);
    reader.ReadInto(reader.Float("startLifetime"), m_StartLifetime);
    reader.ReadInto(reader.ColorField("startColor"), m_StartColor);
    reader.ReadInto(reader.Float("simulationSpeed"), m_SimulationSpeed);
    reader.ReadInto(reader.Bool("playOnEnable"), m_PlayOnEnable);
    // Fills the same setting as playOnEnable and is read after it.
    reader.ReadInto(reader.Bool("playOnAwake"), m_PlayOnEnable);
    if (auto mode = reader.Text("scalingMode"))
    {
        // Unrecognised text selects Local; a missing field leaves the mode as it is.
        m_ScalingMode = *mode == "Hierarchy"
                            ? ParticleSystemScalingMode::Hierarchy
                            : (*mode == "Shape" ? ParticleSystemScalingMode::Shape : ParticleSystemScalingMode::Local);
    }
    if (auto mode = reader.Text("emitterVelocityMode"))
    {
        m_EmitterVelocityMode = *mode == "Rigidbody" ? ParticleSystemEmitterVelocityMode::Rigidbody
                                                     : ParticleSystemEmitterVelocityMode::Transform;
    }
    reader.ReadInto(reader.Bool("shapeEnabled"), m_Shape.Enabled);
    reader.ReadInto(reader.Float("randomPositionAmount"), m_Shape.RandomPositionAmount);
    reader.ReadInto(reader.Bool("textureSheetAnimation"), m_TextureSheet.Enabled);
}

// Copies the settings only; the clock and the playback flags stay the clone's own.
void ParticleSystem::CloneFrom(const ParticleSystem& original, CloneContext& context)
{
    (void)context;
    m_Duration = original.m_Duration;
    m_Loop = original.m_Loop;
    m_StartLifetime = original.m_StartLifetime;
    m_StartColor = original.m_StartColor;
    m_SimulationSpeed = original.m_SimulationSpeed;
    m_PlayOnEnable = original.m_PlayOnEnable;
    m_ScalingMode = original.m_ScalingMode;
    m_EmitterVelocityMode = original.m_EmitterVelocityMode;
    m_Shape = original.m_Shape;
    m_TextureSheet = original.m_TextureSheet;
}

} // namespace Stage
