/*
 * Turns an animation clip's XML entry into a new clip, or refills an existing clip from it. Parse
 * reads and checks the whole entry into a plain ClipData, and only then does Apply write it
 * through the clip's setters. Make hands out both ways as the callbacks of an AssetReader.
 */
#include "stage/anim/AnimationClipReader.h"

#include "stage/anim/AnimationClip.h"
#include "stage/asset/AssetRegistry.h"
#include "stage/render/detail/Descriptor.h"

namespace Stage
{

namespace
{
struct ClipData
{
    float Length = 0.0f;
    float FrameRate = 30.0f;
    WrapMode Wrap = WrapMode::Default;
    std::vector<AnimationCurveBinding> Curves;
};

ClipData Parse(const AssetReadContext& context)
{
    detail::Descriptor descriptor(context, "AnimationClip", "animation clip");
    ClipData clip;
    clip.Length = descriptor.FloatOr(descriptor.Root, "length", 0.0f);
    clip.FrameRate = descriptor.FloatOr(descriptor.Root, "frameRate", 30.0f);
    if (clip.Length < 0.0f || clip.FrameRate <= 0.0f)
    {
        descriptor.Fail("length must be 0 or more and frameRate positive");
    }
    // A missing attribute reads as Default; the names are compared with their case.
    const std::string wrap = descriptor.Root.attribute("wrap").as_string("Default");
    if (wrap == "Default")
    {
        clip.Wrap = WrapMode::Default;
    }
    else if (wrap == "Once")
    {
        clip.Wrap = WrapMode::Once;
    }
    else if (wrap == "Loop")
    {
        clip.Wrap = WrapMode::Loop;
    }
    else if (wrap == "PingPong")
    {
        clip.Wrap = WrapMode::PingPong;
    }
    else if (wrap == "ClampForever")
    {
        clip.Wrap = WrapMode::ClampForever;
    }
    else
    {
        descriptor.Fail("unknown wrap mode \"" + wrap + "\"");
    }
    for (pugi::xml_node node : descriptor.Root.children("Curve"))
    {
        AnimationCurveBinding curve;
        curve.Path = node.attribute("path").as_string("");
        curve.Property = node.attribute("property").as_string("");
        // Checked here because SetCurve would only log an unknown property and leave the curve
        // out.
        if (!AnimationClip::IsKnownProperty(curve.Property))
        {
            descriptor.Fail("unknown curve property \"" + curve.Property + "\"");
        }
        for (pugi::xml_node key : node.children("Key"))
        {
            auto t = InvariantText::ParseFloat(key.attribute("t").value());
            auto v = InvariantText::ParseFloat(key.attribute("v").value());
            // A NaN time compares false with everything, which would leave the sort below and the
            // search in Evaluate without a consistent order.
            if (!t || !v || !std::isfinite(*t) || !std::isfinite(*v))
            {
                descriptor.Fail("curve \"" + curve.Path + "\" " + curve.Property + ": a key needs numbers t and v");
            }
            curve.Keys.push_back({*t, *v});
        }
        std::stable_sort(curve.Keys.begin(), curve.Keys.end(),
                         [](const Keyframe& a, const Keyframe& b) { return a.Time < b.Time; });
        clip.Curves.push_back(std::move(curve));
    }
    return clip;
}

void Apply(AnimationClip& clip, ClipData data)
{
    clip.SetLength(data.Length);
    clip.SetFrameRate(data.FrameRate);
    clip.SetWrapMode(data.Wrap);
    // A refilled clip must not keep curves its entry no longer has. If the entry lists one path
    // and property twice, SetCurve lets the later one replace the earlier.
    clip.ClearCurves();
    for (AnimationCurveBinding& curve : data.Curves)
    {
        clip.SetCurve(std::move(curve.Path), std::move(curve.Property), std::move(curve.Keys));
    }
}
} // namespace

AssetReader AnimationClipReader::Make()
{
    AssetReader reader;
    reader.Read = [](const AssetReadContext& context)
    {
        ClipData data = Parse(context);
        auto clip = AssetRegistry::Create<AnimationClip>();
        clip->SetName(std::string(context.ShortName));
        Apply(*clip, std::move(data));
        return AssetReadResult{clip, {}};
    };
    // Parse finishes before Apply's body runs, so an exception out of it leaves the existing clip
    // as it was. Holders keep the same object, and its new stamps make bindings look up their
    // objects again. The cast is unchecked: the asset must be an AnimationClip.
    reader.Restore = [](const AssetReadContext& context, Asset& existing)
    { Apply(static_cast<AnimationClip&>(existing), Parse(context)); };
    return reader;
}

} // namespace Stage
