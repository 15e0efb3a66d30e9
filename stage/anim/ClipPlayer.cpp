/*
 * Plays named clips on one object. Simulate advances the enabled states and samples each through
 * its own ClipBinding at the time its wrap mode gives. Play and Stop only change enabled flags and
 * times, so the pose follows at the next Simulate or Sample. States are owned by the player and
 * found by name, and the default clip plays through the state that bears its name. OnEnable joins
 * the simulation and OnDisable leaves it.
 */
#include "stage/anim/ClipPlayer.h"

#include "stage/scene/FieldReader.h"
#include "stage/time/Time.h"

namespace Stage
{

ClipState* ClipPlayer::Find(std::string_view name) const
{
    for (const auto& state : m_States)
    {
        if (state->Name() == name)
        {
            return state.get();
        }
    }
    return nullptr;
}

void ClipPlayer::AddClip(AssetPtr<AnimationClip> clip, std::string_view name)
{
    if (ClipState* existing = Find(name))
    {
        // The state keeps its time, speed and enabled flag; its binding notices the other clip at
        // the next sample.
        existing->SetClip(std::move(clip));
        return;
    }
    // Held by pointer, so a ClipState handed out keeps its address while others are added, until
    // it is removed or CloneFrom clears the list.
    m_States.push_back(std::make_unique<ClipState>(std::string(name), std::move(clip)));
}

AssetPtr<AnimationClip> ClipPlayer::GetClip(std::string_view name) const
{
    const ClipState* state = Find(name);
    return state != nullptr ? state->Clip() : nullptr;
}

void ClipPlayer::RemoveClip(std::string_view name)
{
    std::erase_if(m_States, [name](const std::unique_ptr<ClipState>& state) { return state->Name() == name; });
}

void ClipPlayer::SetClip(AssetPtr<AnimationClip> clip)
{
    m_Clip = std::move(clip);
    // A state already of this name keeps its own clip, and that is the one Play starts.
    if (m_Clip != nullptr && Find(m_Clip->Name()) == nullptr)
    {
        AddClip(m_Clip, m_Clip->Name());
    }
}

ClipState* ClipPlayer::operator[](std::string_view name)
{
    return Find(name);
}

const ClipState* ClipPlayer::operator[](std::string_view name) const
{
    return Find(name);
}

std::vector<ClipState*> ClipPlayer::States()
{
    std::vector<ClipState*> out;
    for (const auto& state : m_States)
    {
        out.push_back(state.get());
    }
    return out;
}

bool ClipPlayer::Play()
{
    return m_Clip != nullptr && Play(m_Clip->Name());
}

bool ClipPlayer::Play(std::string_view name)
{
    ClipState* target = Find(name);
    // Looked up before anything is stopped, so an unknown name leaves the current playback
    // running.
    if (target == nullptr)
    {
        return false;
    }
    for (const auto& state : m_States)
    {
        state->m_Enabled = false;
    }
    target->m_Enabled = true;
    target->m_Time = 0.0f;
    return true;
}

void ClipPlayer::Stop()
{
    for (const auto& state : m_States)
    {
        state->m_Enabled = false;
        state->m_Time = 0.0f;
    }
}

void ClipPlayer::Stop(std::string_view name)
{
    if (ClipState* state = Find(name))
    {
        state->m_Enabled = false;
        state->m_Time = 0.0f;
    }
}

bool ClipPlayer::IsPlaying() const
{
    for (const auto& state : m_States)
    {
        if (state->m_Enabled)
        {
            return true;
        }
    }
    return false;
}

bool ClipPlayer::IsPlaying(std::string_view name) const
{
    const ClipState* state = Find(name);
    return state != nullptr && state->m_Enabled;
}

void ClipPlayer::Sample()
{
    for (const auto& state : m_States)
    {
        if (state->m_Enabled && IsAlive(state->Clip()))
        {
            state->m_Binding.Sample(*state->Clip(), GetSceneObject(), state->SampleTime());
        }
    }
}

void ClipPlayer::OnEnable()
{
    detail::SimulationState::Join(*this);
    // Each enabling restarts the default from 0 and stops the other states. With automatic play
    // off, states keep the flag and time they had, as OnDisable resets neither.
    if (m_PlayAutomatically && m_Clip != nullptr)
    {
        Play();
    }
}

void ClipPlayer::OnDisable()
{
    detail::SimulationState::Leave(*this);
}

void ClipPlayer::Simulate()
{
    const float delta = Time::DeltaTime();
    for (const auto& holder : m_States)
    {
        ClipState& state = *holder;
        if (!state.m_Enabled)
        {
            continue;
        }
        if (!IsAlive(state.Clip()))
        {
            state.m_Enabled = false;
            state.m_Time = 0.0f;
            continue;
        }
        // Not wrapped here: under Loop and PingPong the time runs on past the length, and
        // SampleTime folds it.
        state.m_Time += delta * state.m_Speed;
        const WrapMode mode = state.WrapMode();
        const bool ends = mode == WrapMode::Once || mode == WrapMode::Default;
        const float length = state.Length();
        // With length 1, a step of 0.1 from 0.95 reaches 1.05, so the pose at 1 is applied. A
        // negative speed ends below 0 with the pose at 0, and a clip of length 0 ends at its first
        // step.
        if (ends && (state.m_Time >= length || state.m_Time < 0.0f))
        {
            // The last pose of the pass, then the state stops.
            state.m_Binding.Sample(*state.Clip(), GetSceneObject(), state.m_Time < 0.0f ? 0.0f : length);
            state.m_Enabled = false;
            state.m_Time = 0.0f;
            continue;
        }
        // States run in list order, so where two enabled ones drive the same property the later
        // one wins.
        state.m_Binding.Sample(*state.Clip(), GetSceneObject(), state.SampleTime());
    }
}

void ClipPlayer::Deserialize(const FieldReader& reader)
{
    for (std::size_t i = 0; i < reader.ListSize("clips"); ++i)
    {
        auto item = reader.ListItem("clips", i);
        if (auto clip = item != nullptr
                            ? std::dynamic_pointer_cast<AnimationClip>(item->AssetField(FieldReader::ValueField))
                            : nullptr)
        {
            AddClip(clip, clip->Name());
        }
    }
    // Read after the list, so the default adds a state only when no listed clip has its name.
    if (auto clip = std::dynamic_pointer_cast<AnimationClip>(reader.AssetField("clip")))
    {
        SetClip(clip);
    }
    reader.ReadInto(reader.Bool("playAutomatically"), m_PlayAutomatically);
}

void ClipPlayer::CloneFrom(const ClipPlayer& original, CloneContext& context)
{
    (void)context;
    m_States.clear();
    for (const auto& state : original.m_States)
    {
        // The new state starts disabled, at time 0 and unbound, and shares the clip. A wrap mode
        // left unset stays unset, so the copy goes on following the clip's.
        auto copy = std::make_unique<ClipState>(state->Name(), state->Clip());
        copy->m_Speed = state->m_Speed;
        copy->m_WrapMode = state->m_WrapMode;
        m_States.push_back(std::move(copy));
    }
    m_Clip = original.m_Clip;
    m_PlayAutomatically = original.m_PlayAutomatically;
}

} // namespace Stage
