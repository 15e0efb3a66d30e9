#include "render/audio/AudioPlayer.h"

#include "data/sound/SoundManager.h"
#include "stage/scene/SceneObject.h"

namespace Brannock::Game::Components
{

// The delay is set after the base class has cleaned up, so the default is what remains for the
// next use.
void AudioPlayer::Destroy()
{
    AudioPlayerBase::Destroy();
    SetLoopDelay(DefaultLoopDelay);
}

void AudioPlayer::UseForSoundManager()
{
    // The manager gets a factory that adds this component to the object it is handed.
    Engine::Managers::SoundManager::SetAudioPlayerType([](Stage::SceneObject& templateObject) -> AudioPlayerBase&
                                                       { return templateObject.AddComponent<AudioPlayer>(); });
}

} // namespace Brannock::Game::Components
