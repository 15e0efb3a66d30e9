/*
 * Hands out pooled audio players loaded with clips and keeps the tables that say which sounds
 * belong to creature actions and interface events. ReadData fills the tables and builds the player
 * template; the Load methods find a clip, take a player through MakeAudioPlayer and return it
 * configured but not started. While out, a player is listed in PlayingSounds, which volume changes
 * and clip clean-up walk; AudioPlayerBase::Destroy takes it off again through ReturnAudioPlayer.
 * All of this state sits in one SoundStore reached through Store().
 */
#include "data/sound/SoundManager.h"

#include "data/cache/CacheNames.h"
#include "data/settings/GameSetting.h"
#include "data/sound/AudioPlayerBase.h"
#include "data/templates/TemplateReader.h"
#include "foundation/runtime/ClientState.h"
#include "foundation/runtime/ObjectPool.h"
#include "stage/asset/BuiltinResources.h"
#include "stage/audio/AudioClip.h"
#include "stage/scene/Scene.h"

#include <pugixml.hpp>

#include <algorithm>
#include <map>
#include <memory>
#include <optional>

namespace Brannock::Engine::Managers
{
namespace
{

using Game::Components::AudioPlayerBase;
using Utilities::TemplateReader;
using ClipPtr = Stage::AssetPtr<Stage::AudioClip>;

struct SoundStore
{
    std::map<std::string, CreatureSound, std::less<>> CreatureSounds;
    std::map<std::string, UISound, std::less<>> UISounds;
    // A name whose clip was not found is kept with no clip.
    std::map<std::string, ClipPtr, std::less<>> CachedSounds;
    // Players taken from the pool and not yet returned; entries of destroyed objects can linger
    // until the next ReturnAudioPlayer.
    std::vector<Stage::Ref<AudioPlayerBase>> PlayingSounds;
    // Empty until MakePoolTemplate has run; MakeAudioPlayer and ReturnAudioPlayer both check for
    // that.
    std::optional<Utilities::ObjectPool> AudioPlayerPool;
    SoundManager::AudioPlayerType PlayerType;
};

SoundStore& Store()
{
    return Utilities::ClientState::Store<SoundStore>();
}

// Every element child of the root, whatever its name.
template <class F> void ForEachElement(const pugi::xml_node& root, F&& read)
{
    // Text nodes can be children in pugixml too, so only element nodes reach the reader.
    for (const pugi::xml_node& element : root.children())
    {
        if (element.type() == pugi::node_element)
        {
            read(element);
        }
    }
}

void MakePoolTemplate()
{
    SoundStore& store = Store();
    Stage::SceneObject& model = Stage::Scene::CreateTemplateObject(std::string(SoundManager::TemplateName));
    model.SetActive(false);
    if (store.PlayerType)
    {
        (void)store.PlayerType(model);
    }
    else
    {
        (void)model.AddComponent<AudioPlayerBase>();
    }
    // A second call replaces the earlier pool, and with it the player type it was built for.
    store.AudioPlayerPool.emplace(Stage::Ref<Stage::SceneObject>::From(model));
}

} // namespace

// Entries are added to the tables or replace those of the same key; nothing read earlier is
// removed.
void SoundManager::ReadData(const Utilities::AssetBundlePtr& assetBundle)
{
    const Utilities::XmlDocumentPtr creatures =
        TemplateReader::ReadDocument(assetBundle, std::string(CreatureSoundsDocument));
    ReadCreatureSounds(creatures->document_element());
    const Utilities::XmlDocumentPtr ui = TemplateReader::ReadDocument(assetBundle, std::string(UISoundsDocument));
    ReadUISounds(ui->document_element());
    MakePoolTemplate();
}

void SoundManager::ReadCreatureSounds(const pugi::xml_node& root)
{
    TemplateReader::RequireDocument(root, CreatureSoundsDocument);
    ForEachElement(root,
                   [](const pugi::xml_node& element)
                   {
                       CreatureSound creature;
                       creature.ResName = TemplateReader::Text(element, "ResName");
                       for (const pugi::xml_node& action : element.children("ActionSounds"))
                       {
                           CreatureSound::SoundData data;
                           data.ActionType = TemplateReader::Text(action, "ActionType");
                           for (const pugi::xml_node& sound : action.children("Sounds"))
                           {
                               CreatureSound::SoundData::SoundProperty property;
                               property.SoundName = TemplateReader::Text(sound, "SoundName");
                               property.Delay = TemplateReader::Float(sound, "AttachTime");
                               data.Sounds.push_back(std::move(property));
                           }
                           std::string key = data.ActionType;
                           creature.ActionSounds[std::move(key)] = std::move(data);
                       }
                       // A later creature of the same name replaces the whole earlier one; their
                       // actions are not merged.
                       std::string key = creature.ResName;
                       Store().CreatureSounds[std::move(key)] = std::move(creature);
                   });
}

void SoundManager::ReadUISounds(const pugi::xml_node& root)
{
    TemplateReader::RequireDocument(root, UISoundsDocument);
    ForEachElement(root,
                   [](const pugi::xml_node& element)
                   {
                       UISound sound;
                       sound.Type = TemplateReader::Text(element, "Type");
                       sound.SoundName = TemplateReader::Text(element, "SoundName");
                       std::string key = sound.Type;
                       Store().UISounds[std::move(key)] = std::move(sound);
                   });
}

// The type is read only when the pool template is built, so it must be set before ReadData or the
// first MakeAudioPlayer; a pool that exists keeps its old type.
void SoundManager::SetAudioPlayerType(AudioPlayerType type)
{
    Store().PlayerType = std::move(type);
}

SoundManager::AudioPlayer* SoundManager::MakeAudioPlayer()
{
    SoundStore& store = Store();
    if (!store.AudioPlayerPool)
    {
        MakePoolTemplate();
    }
    Stage::SceneObject* object = store.AudioPlayerPool->Take();
    if (object == nullptr)
    {
        return nullptr;
    }
    auto* player = object->GetComponent<AudioPlayerBase>();
    if (player == nullptr)
    {
        return nullptr;
    }
    // Registered here, so a loaded player is reached by ChangeVolume and CollectGarbages even
    // before it plays.
    store.PlayingSounds.push_back(Stage::Ref<AudioPlayerBase>::From(*player));
    object->SetActive(true);
    player->SetVolume(1.0f);
    return player;
}

void SoundManager::ReturnAudioPlayer(AudioPlayer& audioPlayer)
{
    SoundStore& store = Store();
    auto& playing = store.PlayingSounds;
    // Dead references go in the same pass, so the list doesn't grow with players whose objects
    // vanished without a call to Destroy.
    playing.erase(std::remove_if(playing.begin(), playing.end(),
                                 [&audioPlayer](const Stage::Ref<AudioPlayerBase>& each)
                                 { return each.Get() == nullptr || each.Get() == &audioPlayer; }),
                  playing.end());
    if (store.AudioPlayerPool)
    {
        store.AudioPlayerPool->Return(audioPlayer.GetSceneObject());
    }
}

// Looks the name up in the clip cache and reads the sound bundle only on the first request. A
// failed read is stored as well, so later calls for that name return nullptr without touching the
// bundle until CollectGarbages clears the cache.
SoundManager::AudioPlayer* SoundManager::LoadFromCache(const std::string& cachedSoundName)
{
    auto& cached = Store().CachedSounds;
    auto found = cached.find(cachedSoundName);
    if (found == cached.end())
    {
        const Utilities::AssetBundlePtr bundle =
            Utilities::AssetBundleUtils::GetFromCache(std::string(SoundBundleName));
        ClipPtr clip =
            bundle ? Utilities::AssetBundleUtils::ReadAsset<Stage::AudioClip>(bundle, cachedSoundName) : nullptr;
        found = cached.emplace(cachedSoundName, std::move(clip)).first;
    }
    // Covers both a name stored with no clip and a clip unloaded since it was cached.
    if (!Stage::IsAlive(found->second))
    {
        return nullptr;
    }
    AudioPlayer* player = MakeAudioPlayer();
    if (player == nullptr)
    {
        return nullptr;
    }
    player->GetSceneObject().SetName(cachedSoundName);
    player->SetClip(found->second);
    player->SetVolume(Logic::GameSetting::SoundVolume());
    // Takes effect at the next Play. LoadFromAssetBundle sets no life time, so its players keep
    // the default of -1 and can loop without end, as the map music does.
    player->SetMaxLifeTime(SoundMaxLifeTime);
    return player;
}

SoundManager::AudioPlayer* SoundManager::LoadFromAssetBundle(const std::string& assetBundle,
                                                             ResourcesManager::CacheType cacheType)
{
    const std::string assetName(detail::FileNameWithoutExtension(assetBundle));
    const ClipPtr clip = ResourcesManager::LoadAsset<Stage::AudioClip>(assetBundle, assetName, cacheType);
    if (!clip)
    {
        return nullptr;
    }
    AudioPlayer* player = MakeAudioPlayer();
    if (player == nullptr)
    {
        return nullptr;
    }
    player->GetSceneObject().SetName(assetName);
    player->SetClip(clip);
    player->SetVolume(Logic::GameSetting::SoundVolume());
    return player;
}

// Returns one player for each sound of the action whose clip loads, so the list can be shorter
// than the table's. The players are not started: the caller calls Play, and each then waits its
// own Delay.
std::vector<SoundManager::AudioPlayer*> SoundManager::LoadCreatureSounds(std::string_view resName,
                                                                         std::string_view actionName)
{
    std::vector<AudioPlayer*> players;
    const CreatureSound* creature = GetCreatureSound(resName);
    if (creature == nullptr)
    {
        return players;
    }
    const auto action = creature->ActionSounds.find(actionName);
    if (action == creature->ActionSounds.end())
    {
        return players;
    }
    // Copied: loading a clip may not keep a reference into the registry.
    const std::vector<CreatureSound::SoundData::SoundProperty> sounds = action->second.Sounds;
    for (const auto& property : sounds)
    {
        AudioPlayer* player = LoadFromCache(property.SoundName);
        if (player == nullptr)
        {
            continue;
        }
        player->SetDelay(property.Delay);
        player->SetVolume(Logic::GameSetting::SoundVolume());
        players.push_back(player);
    }
    return players;
}

SoundManager::AudioPlayer* SoundManager::LoadUISound(std::string_view uiType)
{
    const UISound* sound = GetUISound(uiType);
    if (sound == nullptr)
    {
        return nullptr;
    }
    const std::string soundName = sound->SoundName;
    AudioPlayer* player = LoadFromCache(soundName);
    if (player == nullptr)
    {
        return nullptr;
    }
    player->SetVolume(Logic::GameSetting::SoundVolume());
    return player;
}

void SoundManager::PlayUISound(const std::string& uiType)
{
    if (AudioPlayer* player = LoadUISound(uiType))
    {
        // No one keeps the pointer, so the player must return itself: at the clip's end Update
        // calls Stop, which with this flag calls Destroy.
        player->SetDestroyAfterStop(true);
        player->Play();
    }
}

void SoundManager::ChangeVolume()
{
    const float volume = Logic::GameSetting::SoundVolume();
    // Map music is in this list too and takes the sound volume here; Map::ResetVolume gives it the
    // music volume again.
    for (AudioPlayer* player : PlayingSounds())
    {
        player->SetVolume(volume);
    }
}

// Unloads cached clips that no listed player holds, then forgets every name. A clip in use is not
// unloaded but leaves the cache too, so the next LoadFromCache reads it through the bundle; names
// stored without a clip get a new try.
void SoundManager::CollectGarbages()
{
    auto& cached = Store().CachedSounds;
    std::vector<const Stage::AudioClip*> inUse;
    for (AudioPlayer* player : PlayingSounds())
    {
        if (player->Clip())
        {
            inUse.push_back(player->Clip().get());
        }
    }
    for (const auto& [name, clip] : cached)
    {
        if (clip && std::find(inUse.begin(), inUse.end(), clip.get()) == inUse.end())
        {
            Stage::BuiltinResources::UnloadAsset(clip);
        }
    }
    cached.clear();
}

// The pointer leads into the table; reading a creature of the same name again writes over what it
// shows.
const CreatureSound* SoundManager::GetCreatureSound(std::string_view resName)
{
    const auto& creatures = Store().CreatureSounds;
    const auto found = creatures.find(resName);
    return found == creatures.end() ? nullptr : &found->second;
}

const UISound* SoundManager::GetUISound(std::string_view type)
{
    const auto& sounds = Store().UISounds;
    const auto found = sounds.find(type);
    return found == sounds.end() ? nullptr : &found->second;
}

// Returns a separate list of the live players, so a caller may destroy players while walking it,
// though ReturnAudioPlayer changes the stored one.
std::vector<SoundManager::AudioPlayer*> SoundManager::PlayingSounds()
{
    std::vector<AudioPlayer*> players;
    for (const auto& ref : Store().PlayingSounds)
    {
        if (AudioPlayer* player = ref.Get())
        {
            players.push_back(player);
        }
    }
    return players;
}

// Also true for a name that was tried and has no clip.
bool SoundManager::IsCached(std::string_view soundName)
{
    return Store().CachedSounds.contains(soundName);
}

} // namespace Brannock::Engine::Managers
