/*
 * Gives out empty mono clips in place of recordings.
 */
#include "stage/audio/Microphone.h"

#include "stage/audio/AudioClip.h"

#include <limits>

namespace Stage
{

AssetPtr<AudioClip> Microphone::Start(std::string_view deviceName, bool loop, int lengthSeconds, int frequency)
{
    (void)deviceName;
    (void)loop;
    // Dividing avoids overflow in the product below: at 44100 Hz the longest accepted length is
    // 48695 s.
    if (lengthSeconds <= 0 || frequency <= 0 || lengthSeconds > std::numeric_limits<int>::max() / frequency)
    {
        return nullptr;
    }
    return AudioClip::Create("Microphone", lengthSeconds * frequency, 1, frequency, false);
}

} // namespace Stage
