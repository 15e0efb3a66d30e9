/*
 * Plays recorded voice through hidden, reusable audio sources and converts clips to and from one
 * byte per sample. PlayClipAtPoint takes a free source, moves it, swaps its clip and starts it
 * after a delay; the replaced clip can go to the clip pool, where BytesToAudioClip may find it
 * again through GetOrCreateAudioClip. Both pools sit in one VoiceStore. A source stays in its pool
 * while it plays, whereas a clip leaves its pool when it is handed out.
 */
#include "render/audio/VocalaAudioManager.h"

#include "foundation/runtime/ClientState.h"
#include "stage/render/Camera.h"
#include "stage/scene/Scene.h"
#include "stage/scene/SceneObject.h"
#include "stage/scene/Transform.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace Brannock::Game::Components
{
namespace
{

struct VoiceStore
{
    std::vector<Stage::Ref<Stage::AudioSource>> AudioPool;
    std::vector<Stage::AssetPtr<Stage::AudioClip>> ClipPool;
};

VoiceStore& Store()
{
    return Engine::Utilities::ClientState::Store<VoiceStore>();
}

// Sources whose objects went are dropped.
void Cleanup()
{
    // The loops over the pool dereference Get() unchecked, so this has to run before them.
    auto& pool = Store().AudioPool;
    std::erase_if(pool, [](const Stage::Ref<Stage::AudioSource>& source) { return source.Get() == nullptr; });
}

} // namespace

Stage::AssetPtr<Stage::AudioClip> VocalaAudioManager::GetOrCreateAudioClip(int lenSamples, int channels, int frequency,
                                                                           bool threeD)
{
    // lenSamples counts the values of all channels together: 3200 values in 2 channels make 1600
    // samples per channel. A channel count of zero or less gives 0 instead of a division by zero.
    const int samples = channels > 0 ? lenSamples / channels : 0;
    auto& pool = Store().ClipPool;
    const auto found = std::find_if(pool.begin(), pool.end(),
                                    [&](const Stage::AssetPtr<Stage::AudioClip>& clip)
                                    { return clip && clip->Channels() == channels && clip->Samples() == samples; });
    if (found != pool.end())
    {
        Stage::AssetPtr<Stage::AudioClip> clip = *found;
        // The handle is copied out first because erase invalidates the iterator.
        pool.erase(found);
        return clip;
    }
    return Stage::AudioClip::Create("clip", samples, channels, frequency, threeD, false);
}

Stage::AudioSource* VocalaAudioManager::FindInactiveAudioFromPool()
{
    Cleanup();
    for (const Stage::Ref<Stage::AudioSource>& source : Store().AudioPool)
    {
        if (!source.Get()->IsPlaying())
        {
            return source.Get();
        }
    }
    return nullptr;
}

// The source is not marked as taken: until it plays, a second call can return the same one.
Stage::AudioSource& VocalaAudioManager::GetAudioSource()
{
    if (Stage::AudioSource* free = FindInactiveAudioFromPool())
    {
        return *free;
    }
    Stage::SceneObject& object = Stage::Scene::CreateObject("");
    object.SetHideInHierarchy(true);
    Stage::AudioSource& source = object.AddComponent<Stage::AudioSource>();
    Store().AudioPool.push_back(Stage::Ref<Stage::AudioSource>::From(source));
    return source;
}

Stage::AudioSource* VocalaAudioManager::PlayClipAtPoint(const Stage::AssetPtr<Stage::AudioClip>& clip,
                                                        Stage::Vector3 position, std::uint64_t delay, bool calcPan,
                                                        bool usePooledClips)
{
    Stage::AudioSource& source = GetAudioSource();
    source.GetTransform().SetPosition(position);
    // A reused source still holds the clip of its last use, which must be pooled or destroyed
    // before SetClip replaces it.
    if (Stage::AssetPtr<Stage::AudioClip> previous = source.Clip())
    {
        if (usePooledClips)
        {
            PoolAudioClip(std::move(previous));
        }
        else
        {
            Stage::DestroyImmediate(previous, true);
        }
    }
    source.SetClip(clip);
    if (calcPan)
    {
        if (const Stage::Camera* camera = Stage::Camera::Main())
        {
            const Stage::Transform& view = camera->GetTransform();
            // With forward (0,0,1) and up (0,1,0) this cross product is (-1,0,0), so a sound
            // towards +x has a dot product of -1. The negation below turns that into a pan of +1;
            // a sound straight ahead gives 0.
            const Stage::Vector3 right = Stage::Vector3::Cross(view.Forward(), Stage::Vector3::Up()).Normalized();
            const Stage::Vector3 toSound = (position - view.Position()).Normalized();
            source.SetPanStereo(-Stage::Vector3::Dot(right, toSound));
        }
    }
    // The delay is taken in milliseconds.
    source.PlayDelayed(static_cast<float>(delay) / 1000.0f);
    return &source;
}

// Stopped sources stay in the pool with their clips and can be picked again by GetAudioSource.
void VocalaAudioManager::StopAll()
{
    Cleanup();
    for (const Stage::Ref<Stage::AudioSource>& source : Store().AudioPool)
    {
        source.Get()->Stop();
    }
}

void VocalaAudioManager::PoolAudioClip(Stage::AssetPtr<Stage::AudioClip> clip)
{
    Store().ClipPool.push_back(std::move(clip));
}

std::size_t VocalaAudioManager::PooledClipCount()
{
    return Store().ClipPool.size();
}

std::size_t VocalaAudioManager::PooledSourceCount()
{
    Cleanup();
    return Store().AudioPool.size();
}

std::vector<std::uint8_t> AudioClipExtensions::AudioClipToBytes(const Stage::AudioClip& clip)
{
    std::vector<float> samples(static_cast<std::size_t>(clip.Samples()) * static_cast<std::size_t>(clip.Channels()));
    (void)clip.GetData(samples, 0);
    std::vector<std::uint8_t> bytes;
    bytes.reserve(samples.size());
    for (const float sample : samples)
    {
        // Silence becomes 127, 0.5 becomes 191 and 1.0 becomes 255. A sample of -1.0 gives -1, so
        // the clamp must come before the cast to a byte.
        const double value = std::nearbyint(static_cast<double>(sample) * 128.0) + 127.0;
        bytes.push_back(static_cast<std::uint8_t>(std::clamp(value, 0.0, 255.0)));
    }
    return bytes;
}

Stage::AssetPtr<Stage::AudioClip> AudioClipExtensions::BytesToAudioClip(const std::vector<std::uint8_t>& data,
                                                                        int channels, int frequency, bool threeD,
                                                                        float gain)
{
    // The whole sample count: the pool divides it by the channel count.
    const int length = static_cast<int>(data.size());
    Stage::AssetPtr<Stage::AudioClip> clip =
        VocalaAudioManager::GetOrCreateAudioClip(length, channels, frequency, threeD);
    std::vector<float> samples;
    samples.reserve(data.size());
    for (const std::uint8_t byte : data)
    {
        // Reverses AudioClipToBytes before the gain: 127 gives 0 and 191 gives 0.5, while 0 gives
        // -127/128, just short of -1. The product is not clamped, so byte 255 with a gain of 2
        // yields 2.0.
        samples.push_back((static_cast<float>(byte) - 127.0f) / 128.0f * gain);
    }
    (void)clip->SetData(samples, 0);
    return clip;
}

} // namespace Brannock::Game::Components
