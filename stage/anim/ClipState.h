#pragma once

#include "stage/Fwd.h"
#include "stage/anim/AnimationClip.h"
#include "stage/anim/ClipBinding.h"

#include <optional>
#include <string>

namespace Stage
{

// One named clip of a clip player and its playback position.
class ClipState
{
public:
    ClipState(std::string name, AssetPtr<AnimationClip> clip) : m_Name(std::move(name)), m_Clip(std::move(clip)) {}

    const std::string& Name() const { return m_Name; }
    const AssetPtr<AnimationClip>& Clip() const { return m_Clip; }
    void SetClip(AssetPtr<AnimationClip> clip) { m_Clip = std::move(clip); }
    float Speed() const { return m_Speed; }
    void SetSpeed(float speed) { m_Speed = speed; }
    // The clip's wrap mode unless set on the state.
    Stage::WrapMode WrapMode() const;
    void SetWrapMode(Stage::WrapMode mode) { m_WrapMode = mode; }
    // Seconds since the start, as advanced (not wrapped).
    float Time() const { return m_Time; }
    void SetTime(float time) { m_Time = time; }
    float NormalizedTime() const;
    void SetNormalizedTime(float normalized) { m_Time = normalized * Length(); }
    float Length() const;
    bool Enabled() const { return m_Enabled; }
    void SetEnabled(bool enabled) { m_Enabled = enabled; }

    // The clip time shown at the current time, after the wrap mode.
    float SampleTime() const;

private:
    friend class ClipPlayer;

    std::string m_Name;
    AssetPtr<AnimationClip> m_Clip;
    float m_Speed = 1.0f;
    std::optional<Stage::WrapMode> m_WrapMode;
    float m_Time = 0.0f;
    bool m_Enabled = false;
    // The clip's curves bound to the player's objects.
    ClipBinding m_Binding;
};

} // namespace Stage
