#pragma once

#include "stage/anim/ClipState.h"
#include "stage/render/detail/Simulation.h"
#include "stage/scene/Component.h"

#include <memory>
#include <string_view>
#include <vector>

namespace Stage
{

// The engine's clip player: named clip states advanced in the simulation phase by the scaled frame
// time x their speed, and sampled onto the player's object. Once and Default stop at the end (the
// state is disabled and its time returns to 0), Loop wraps, PingPong reflects, ClampForever holds the
// last pose and keeps playing.
class ClipPlayer : public Component, public detail::Simulated
{
public:
    // Adding a name again replaces its clip.
    void AddClip(AssetPtr<AnimationClip> clip, std::string_view name);
    AssetPtr<AnimationClip> GetClip(std::string_view name) const;
    int ClipCount() const { return static_cast<int>(m_States.size()); }
    void RemoveClip(std::string_view name);

    // The default clip (its state is named after it, added when missing).
    const AssetPtr<AnimationClip>& Clip() const { return m_Clip; }
    void SetClip(AssetPtr<AnimationClip> clip);

    // Null for an unknown name.
    ClipState* operator[](std::string_view name);
    const ClipState* operator[](std::string_view name) const;
    std::vector<ClipState*> States();

    // Stop every other state and start this one at time 0; false for an unknown name (or no default).
    bool Play();
    bool Play(std::string_view name);
    void Stop();
    void Stop(std::string_view name);
    bool IsPlaying() const;
    bool IsPlaying(std::string_view name) const;
    // Applies the playing states' poses now.
    void Sample();

    bool PlayAutomatically() const { return m_PlayAutomatically; }
    void SetPlayAutomatically(bool play) { m_PlayAutomatically = play; }

    void OnEnable() override;
    void OnDisable() override;
    void Simulate() override;
    // Fields "clip" (the default), "clips" (a list of clip assets, named after them), "playAutomatically".
    void Deserialize(const FieldReader& reader);
    void CloneFrom(const ClipPlayer& original, CloneContext& context);

private:
    ClipState* Find(std::string_view name) const;

    std::vector<std::unique_ptr<ClipState>> m_States;
    AssetPtr<AnimationClip> m_Clip;
    bool m_PlayAutomatically = true;
};

} // namespace Stage
