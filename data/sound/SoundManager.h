#pragma once

#include "data/cache/ResourcesManager.h"
#include "data/sound/CreatureSound.h"
#include "data/sound/UISound.h"
#include "foundation/bundles/AssetBundleUtils.h"
#include "stage/core/Ref.h"

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace pugi
{
class xml_node;
}

namespace Stage
{
class SceneObject;
}

namespace Brannock::Game::Components
{
class AudioPlayerBase;
}

namespace Brannock::Engine::Managers
{

// Turns sound names into playing sounds: reads the creature and interface sound templates, caches the
// clips of the sound bundle by name, hands out pooled audio players and applies the sound volume to
// every live player. Main thread only.
class SoundManager
{
public:
    using AudioPlayer = Game::Components::AudioPlayerBase;
    // Adds the audio player (and its audio source) to the pool's template object.
    using AudioPlayerType = std::function<AudioPlayer&(Stage::SceneObject& templateObject)>;

    static constexpr std::string_view CreatureSoundsDocument = "CreatureSounds";
    static constexpr std::string_view UISoundsDocument = "UISounds";
    // The name the sound bundle is kept under in the bundle cache.
    static constexpr std::string_view SoundBundleName = "Sound";
    static constexpr std::string_view TemplateName = "AudioPlayer Template";
    // Seconds of life of the short sounds of LoadFromCache.
    static constexpr float SoundMaxLifeTime = 10.0f;

    SoundManager() = delete;

    // Reads "CreatureSounds" then "UISounds" (maps not emptied first), then makes the pool's template.
    static void ReadData(const Utilities::AssetBundlePtr& assetBundle);
    static void ReadCreatureSounds(const pugi::xml_node& root);
    static void ReadUISounds(const pugi::xml_node& root);

    // The renderers' audio player type for the pool (before ReadData); empty restores the base player.
    static void SetAudioPlayerType(AudioPlayerType type);

    // A short sound from the "Sound" bundle, with the sound volume and a 10-second life; null when the
    // clip is missing (remembered as missing until CollectGarbages).
    static AudioPlayer* LoadFromCache(const std::string& cachedSoundName);
    // A sound whose clip lies alone in the bundle at that path (music); null when it is missing.
    static AudioPlayer* LoadFromAssetBundle(const std::string& assetBundle, ResourcesManager::CacheType cacheType);
    // The action's sounds with their start delays; empty when the creature, the action or every clip
    // is missing.
    static std::vector<AudioPlayer*> LoadCreatureSounds(std::string_view resName, std::string_view actionName);
    // The interface sound of that type, or null.
    static AudioPlayer* LoadUISound(std::string_view uiType);
    // Plays the interface sound of that type once; the player destroys itself after it stops.
    static void PlayUISound(const std::string& uiType);

    // A pooled player, active, recorded as playing, at volume 1.
    static AudioPlayer* MakeAudioPlayer();
    // Forgets the player and parks its object in the pool.
    static void ReturnAudioPlayer(AudioPlayer& audioPlayer);
    // Every live player takes GameSetting::SoundVolume.
    static void ChangeVolume();
    // Unloads and forgets the cached clips; a clip a live player still holds is only forgotten.
    static void CollectGarbages();

    [[nodiscard]] static const CreatureSound* GetCreatureSound(std::string_view resName);
    [[nodiscard]] static const UISound* GetUISound(std::string_view type);
    // The live players, in the order they were handed out.
    [[nodiscard]] static std::vector<AudioPlayer*> PlayingSounds();
    // Whether a clip name is in the cache (found or remembered as missing).
    [[nodiscard]] static bool IsCached(std::string_view soundName);
};

} // namespace Brannock::Engine::Managers
