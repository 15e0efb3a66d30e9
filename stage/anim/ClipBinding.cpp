/*
 * Applies a clip's curves to the transforms under a root and remembers which object each curve
 * drives. Sample calls Bind again when the clip, its curve stamp, the root or the hierarchy stamp
 * differs from the last binding. Bind groups the curves into one target per object, each with a
 * run of channels. Sample then reads the object's current values, overwrites the driven axes and
 * writes the result back. Channels name curves by index, so they hold only for the curve stamp
 * they were bound with.
 */
#include "stage/anim/ClipBinding.h"

#include "stage/anim/AnimationClip.h"
#include "stage/math/Mathf.h"
#include "stage/scene/SceneObject.h"
#include "stage/scene/Transform.h"

#include <string_view>

namespace Stage
{

bool ClipBinding::IsBoundTo(const AnimationClip& clip, const SceneObject& root) const
{
    // m_Clip is only compared, never dereferenced, so it may outlast its clip; a new clip at the
    // same address has another stamp.
    return m_Clip == &clip && m_CurveStamp == clip.CurveStamp() && m_Root.Get() == &root &&
           m_HierarchyStamp == root.GetTransform().HierarchyStamp();
}

void ClipBinding::Bind(const AnimationClip& clip, SceneObject& root)
{
    m_Clip = &clip;
    m_CurveStamp = clip.CurveStamp();
    m_Root = Ref<SceneObject>::From(root);
    m_HierarchyStamp = root.GetTransform().HierarchyStamp();
    m_Targets.clear();
    m_Channels.clear();
    ++m_Binds;
    // The curves of one object are applied together, so that its Euler angles are read and written once;
    // the objects in the order their first curve comes.
    const std::vector<AnimationCurveBinding>& curves = clip.Curves();
    // Curves with the paths A, B, A give target A channels 0 and 1 (curves 0 and 2) and target B
    // channel 2 (curve 1).
    std::vector<bool> taken(curves.size(), false);
    for (std::size_t first = 0; first < curves.size(); ++first)
    {
        if (taken[first])
        {
            continue;
        }
        const std::string& path = curves[first].Path;
        Transform* object = path.empty() ? &root.GetTransform() : root.GetTransform().Find(path);
        Target target;
        target.FirstChannel = static_cast<std::uint32_t>(m_Channels.size());
        for (std::size_t i = first; i < curves.size(); ++i)
        {
            if (taken[i] || curves[i].Path != path)
            {
                continue;
            }
            // Marked even when the object is missing, so that the path is looked up once and its
            // curves get no channels.
            taken[i] = true;
            if (object == nullptr)
            {
                continue;
            }
            const std::string_view property = curves[i].Property;
            // SetCurve admits only the known names, so the last letter is x, y or z, and a name
            // with neither prefix below is a scale.
            const char axis = property.back();
            Channel channel;
            channel.Curve = static_cast<std::uint32_t>(i);
            channel.Axis = axis == 'x' ? 0 : (axis == 'y' ? 1 : 2);
            if (property.starts_with("localPosition"))
            {
                channel.Kind = Property::Position;
                target.Position = true;
            }
            else if (property.starts_with("localEulerAngles"))
            {
                channel.Kind = Property::Euler;
                target.Euler = true;
            }
            else
            {
                channel.Kind = Property::Scale;
                target.Scale = true;
            }
            m_Channels.push_back(channel);
        }
        if (object != nullptr)
        {
            target.Object = Ref<Transform>::From(*object);
            target.ChannelCount = static_cast<std::uint32_t>(m_Channels.size()) - target.FirstChannel;
            m_Targets.push_back(target);
        }
    }
}

void ClipBinding::Sample(const AnimationClip& clip, SceneObject& root, float time)
{
    if (!IsBoundTo(clip, root))
    {
        Bind(clip, root);
    }
    const float t = Mathf::Clamp(time, 0.0f, clip.Length());
    const std::vector<AnimationCurveBinding>& curves = clip.Curves();
    for (const Target& target : m_Targets)
    {
        Transform* object = target.Object.Get();
        // The object is gone since the binding; the other targets are still sampled.
        if (object == nullptr)
        {
            continue;
        }
        // Starting from the current values keeps the axes that have no curve: with only
        // localPosition.y driven, x and z are written back as read.
        Vector3 position = target.Position ? object->LocalPosition() : Vector3();
        Vector3 euler = target.Euler ? object->LocalEulerAngles() : Vector3();
        Vector3 scale = target.Scale ? object->LocalScale() : Vector3();
        for (std::uint32_t i = target.FirstChannel; i < target.FirstChannel + target.ChannelCount; ++i)
        {
            const Channel& channel = m_Channels[i];
            const float value = curves[channel.Curve].Evaluate(t);
            switch (channel.Kind)
            {
            case Property::Position:
                position[channel.Axis] = value;
                break;
            case Property::Euler:
                euler[channel.Axis] = value;
                break;
            case Property::Scale:
                scale[channel.Axis] = value;
                break;
            }
        }
        if (target.Position)
        {
            object->SetLocalPosition(position);
        }
        if (target.Euler)
        {
            object->SetLocalEulerAngles(euler);
        }
        if (target.Scale)
        {
            object->SetLocalScale(scale);
        }
    }
    // The clamped time is logged, even when no path was found: 3.5 on a clip of length 2 is logged
    // as 2.
    SampleLog::Record(root, clip.Name(), t);
}

} // namespace Stage
