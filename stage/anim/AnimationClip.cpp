/*
 * Stores an animation clip's curves, evaluates them and keeps logs of the samples taken on watched
 * roots. SetCurve checks the property and sorts the keys, an order Evaluate needs for its binary
 * search. Each change of the curves takes a fresh stamp, by which a ClipBinding notices that the
 * curve indices it holds are out of date. Sampling goes through a ClipBinding, which ends in
 * SampleLog::Record; that returns at once while no log is kept.
 */
#include "stage/anim/AnimationClip.h"

#include "stage/anim/ClipBinding.h"

#include "stage/asset/AssetRegistry.h"
#include "stage/core/Console.h"
#include "stage/math/Mathf.h"
#include "stage/render/detail/WorldExtension.h"
#include "stage/scene/SceneObject.h"
#include "stage/time/Time.h"

#include <algorithm>
#include <atomic>
#include <map>

namespace Stage
{

namespace
{
struct SampleLogs
{
    // By the root's instance id, only for the roots whose log is kept. The log of a destroyed root is never
    // read again: such entries are dropped each time the map has doubled since the last sweep, so they never
    // outnumber the live ones (or 32).
    std::map<int, std::pair<Ref<SceneObject>, SampleLog>> Logs;
    bool All = false;
    std::size_t SweepAt = 32;

    SampleLog& Add(const SceneObject& root)
    {
        auto [it, added] = Logs.try_emplace(root.InstanceId());
        if (added)
        {
            it->second.first = Ref<SceneObject>::From(root);
            if (Logs.size() >= SweepAt)
            {
                std::erase_if(Logs, [](const auto& entry) { return !IsAlive(entry.second.first); });
                SweepAt = std::max<std::size_t>(32, 2 * Logs.size());
                it = Logs.find(root.InstanceId());
            }
        }
        return it->second.second;
    }
};

// ClipBinding::Bind reads the axis from the last letter and the kind from the prefix, and takes
// what is neither position nor Euler as scale, so a name of another kind added here needs its own
// branch there.
constexpr std::string_view Properties[] = {
    "localPosition.x",    "localPosition.y", "localPosition.z", "localEulerAngles.x", "localEulerAngles.y",
    "localEulerAngles.z", "localScale.x",    "localScale.y",    "localScale.z",
};
} // namespace

void SampleLog::Append(const std::string& clipName, float time, std::int64_t frame)
{
    if (m_Entries.size() < Capacity)
    {
        m_Entries.push_back({clipName, time, frame});
    }
    else
    {
        // The 65th sample overwrites slot 0 and moves m_Oldest to 1, so At(0) reads slot 1 and
        // Last reads slot (1 + 63) % 64 = 0.
        m_Entries[m_Oldest] = {clipName, time, frame};
        m_Oldest = (m_Oldest + 1) % Capacity;
    }
    ++m_TotalCount;
}

void SampleLog::Keep(const SceneObject& root)
{
    (void)detail::WorldExtension<SampleLogs>::Get().Add(root);
}

void SampleLog::KeepAll(bool keep)
{
    // Turning it off only stops new roots from being added: Record still finds and extends the
    // logs already in the map.
    detail::WorldExtension<SampleLogs>::Get().All = keep;
}

void SampleLog::Record(const SceneObject& root, const std::string& clipName, float time)
{
    SampleLogs* logs = detail::WorldExtension<SampleLogs>::Find();
    if (logs == nullptr || (logs->Logs.empty() && !logs->All))
    {
        return;
    }
    if (const auto it = logs->Logs.find(root.InstanceId()); it != logs->Logs.end())
    {
        it->second.second.Append(clipName, time, Time::FrameCount());
    }
    else if (logs->All)
    {
        logs->Add(root).Append(clipName, time, Time::FrameCount());
    }
}

float AnimationCurveBinding::Evaluate(float time) const
{
    if (Keys.empty())
    {
        return 0.0f;
    }
    if (time <= Keys.front().Time)
    {
        return Keys.front().Value;
    }
    if (time >= Keys.back().Time)
    {
        return Keys.back().Value;
    }
    // The returns above leave a time strictly between the first and last key, so next is neither
    // begin nor end. Where keys share a time, the last of them is previous at exactly that time.
    // Keys (0, 10) and (2, 20) at 0.5 give t = 0.25 and the value 12.5.
    auto next =
        std::upper_bound(Keys.begin(), Keys.end(), time, [](float t, const Keyframe& key) { return t < key.Time; });
    auto previous = next - 1;
    const float span = next->Time - previous->Time;
    const float t = span > 0.0f ? (time - previous->Time) / span : 1.0f;
    return Mathf::LerpUnclamped(previous->Value, next->Value, t);
}

const SampleLog& SampleLog::Of(const SceneObject& root)
{
    static const SampleLog s_Empty;
    auto* logs = detail::WorldExtension<SampleLogs>::Find();
    if (logs == nullptr)
    {
        return s_Empty;
    }
    auto it = logs->Logs.find(root.InstanceId());
    return it == logs->Logs.end() || it->second.first.Get() != &root ? s_Empty : it->second.second;
}

AssetPtr<AnimationClip> AnimationClip::Create(std::string name, float length, float frameRate)
{
    auto clip = AssetRegistry::Create<AnimationClip>();
    clip->SetName(std::move(name));
    clip->SetLength(length);
    clip->SetFrameRate(frameRate);
    return clip;
}

bool AnimationClip::IsKnownProperty(std::string_view property)
{
    return std::find(std::begin(Properties), std::end(Properties), property) != std::end(Properties);
}

void AnimationClip::SetCurve(std::string path, std::string property, std::vector<Keyframe> keys)
{
    if (!IsKnownProperty(property))
    {
        Console::LogError("Animation clip \"" + Name() + "\": unknown property \"" + property + "\"");
        return;
    }
    // Stable, so keys at the same time keep the order given, which decides the values on the two
    // sides of a jump.
    std::stable_sort(keys.begin(), keys.end(), [](const Keyframe& a, const Keyframe& b) { return a.Time < b.Time; });
    for (AnimationCurveBinding& curve : m_Curves)
    {
        if (curve.Path == path && curve.Property == property)
        {
            curve.Keys = std::move(keys);
            m_CurveStamp = NextCurveStamp();
            return;
        }
    }
    m_Curves.push_back({std::move(path), std::move(property), std::move(keys)});
    m_CurveStamp = NextCurveStamp();
}

void AnimationClip::ClearCurves()
{
    m_Curves.clear();
    // Without a new stamp a binding would go on using curve indices past the end of the emptied
    // list.
    m_CurveStamp = NextCurveStamp();
}

void AnimationClip::OnReleasePayload()
{
    // Swapping with an empty vector lets the memory go, where clear would keep the capacity.
    std::vector<AnimationCurveBinding>().swap(m_Curves);
    m_CurveStamp = NextCurveStamp();
}

std::uint64_t AnimationClip::NextCurveStamp()
{
    // Process-wide so that a stamp never repeats, not even on a clip made where another one was.
    static std::atomic<std::uint64_t> s_Stamps{0};
    // The first stamp is 1, so the 0 of a fresh ClipBinding matches no clip. Relaxed order is
    // enough, since only the uniqueness of the number matters.
    return s_Stamps.fetch_add(1, std::memory_order_relaxed) + 1;
}

void AnimationClip::SampleAnimation(SceneObject& root, float time) const
{
    ClipBinding binding;
    binding.Sample(*this, root, time);
}

} // namespace Stage
