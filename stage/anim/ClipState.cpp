/*
 * Works out from the unwrapped playback time which time of the clip to show, with a wrap mode set
 * on the state taking precedence over the clip's.
 */
#include "stage/anim/ClipState.h"

#include "stage/math/Mathf.h"

#include <cmath>

namespace Stage
{

WrapMode ClipState::WrapMode() const
{
    if (m_WrapMode)
    {
        return *m_WrapMode;
    }
    return m_Clip != nullptr ? m_Clip->WrapMode() : Stage::WrapMode::Default;
}

float ClipState::Length() const
{
    return m_Clip != nullptr ? m_Clip->Length() : 0.0f;
}

float ClipState::NormalizedTime() const
{
    const float length = Length();
    // Not wrapped either: 5 seconds into a clip of length 2 gives 2.5.
    return length > 0.0f ? m_Time / length : 0.0f;
}

float ClipState::SampleTime() const
{
    const float length = Length();
    if (length <= 0.0f)
    {
        return 0.0f;
    }
    switch (WrapMode())
    {
    case Stage::WrapMode::Loop:
        return Mathf::Repeat(m_Time, length);
    case Stage::WrapMode::PingPong:
    {
        // With length 2, a time of 3 gives cycle 3 and so 4 - 3 = 1, on the way back.
        const float cycle = Mathf::Repeat(m_Time, length * 2.0f);
        return cycle <= length ? cycle : length * 2.0f - cycle;
    }
    default:
        return Mathf::Clamp(m_Time, 0.0f, length);
    }
}

} // namespace Stage
