#include "stage/anim/AnimationClip.h"

#include "stage/asset/AssetRegistry.h"
#include "stage/core/Console.h"
#include "stage/math/Mathf.h"
#include "stage/render/detail/WorldExtension.h"
#include "stage/scene/SceneObject.h"
#include "stage/time/Time.h"

#include <algorithm>
#include <map>

namespace Stage
{

namespace
{
struct SampleLogs
{
    // By the root's instance id. The log of a destroyed root is never read again: such entries are dropped
    // each time the map has doubled since the last sweep, so they never outnumber the live ones (or 32).
    std::map<int, std::pair<Ref<SceneObject>, SampleLog>> Logs;
    std::size_t SweepAt = 32;
};

constexpr std::string_view Properties[] = {
    "localPosition.x",    "localPosition.y", "localPosition.z", "localEulerAngles.x", "localEulerAngles.y",
    "localEulerAngles.z", "localScale.x",    "localScale.y",    "localScale.z",
};

void AppendLog(SceneObject& root, const std::string& clipName, float time)
{
    auto& held = detail::WorldExtension<SampleLogs>::Get();
    auto& logs = held.Logs;
    auto [it, added] = logs.try_emplace(root.InstanceId());
    if (added)
    {
        it->second.first = Ref<SceneObject>::From(root);
        if (logs.size() >= held.SweepAt)
        {
            std::erase_if(logs, [](const auto& entry) { return !IsAlive(entry.second.first); });
            held.SweepAt = std::max<std::size_t>(32, 2 * logs.size());
        }
    }
    SampleLog& log = it->second.second;
    if (log.Entries.size() == SampleLog::Capacity)
    {
        log.Entries.erase(log.Entries.begin());
    }
    log.Entries.push_back({clipName, time, Time::FrameCount()});
    ++log.TotalCount;
}
} // namespace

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
    std::stable_sort(keys.begin(), keys.end(), [](const Keyframe& a, const Keyframe& b) { return a.Time < b.Time; });
    for (AnimationCurveBinding& curve : m_Curves)
    {
        if (curve.Path == path && curve.Property == property)
        {
            curve.Keys = std::move(keys);
            return;
        }
    }
    m_Curves.push_back({std::move(path), std::move(property), std::move(keys)});
}

void AnimationClip::SampleAnimation(SceneObject& root, float time) const
{
    const float t = Mathf::Clamp(time, 0.0f, m_Length);
    // Curves of one object are applied together, so that Euler angles are read and written once.
    std::vector<const AnimationCurveBinding*> pending;
    for (const AnimationCurveBinding& curve : m_Curves)
    {
        pending.push_back(&curve);
    }
    while (!pending.empty())
    {
        const std::string path = pending.front()->Path;
        Transform* target = path.empty() ? &root.GetTransform() : root.GetTransform().Find(path);
        Vector3 position;
        Vector3 euler;
        Vector3 scale;
        bool movePosition = false;
        bool moveEuler = false;
        bool moveScale = false;
        if (target != nullptr)
        {
            position = target->LocalPosition();
            euler = target->LocalEulerAngles();
            scale = target->LocalScale();
        }
        for (auto it = pending.begin(); it != pending.end();)
        {
            const AnimationCurveBinding& curve = **it;
            if (curve.Path != path)
            {
                ++it;
                continue;
            }
            if (target != nullptr)
            {
                const std::string_view property = curve.Property;
                const char axis = property.back();
                const int index = axis == 'x' ? 0 : (axis == 'y' ? 1 : 2);
                const float value = curve.Evaluate(t);
                if (property.starts_with("localPosition"))
                {
                    position[index] = value;
                    movePosition = true;
                }
                else if (property.starts_with("localEulerAngles"))
                {
                    euler[index] = value;
                    moveEuler = true;
                }
                else
                {
                    scale[index] = value;
                    moveScale = true;
                }
            }
            it = pending.erase(it);
        }
        if (movePosition)
        {
            target->SetLocalPosition(position);
        }
        if (moveEuler)
        {
            target->SetLocalEulerAngles(euler);
        }
        if (moveScale)
        {
            target->SetLocalScale(scale);
        }
    }
    AppendLog(root, Name(), t);
}

} // namespace Stage
