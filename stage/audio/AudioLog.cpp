/*
 * Keeps one audio log per World by storing it as a World extension.
 */
#include "stage/audio/AudioLog.h"

#include "stage/render/detail/WorldExtension.h"

namespace Stage
{

AudioLog& AudioLog::Current()
{
    return detail::WorldExtension<AudioLog>::Get();
}

} // namespace Stage
