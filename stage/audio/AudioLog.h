#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace Stage
{

enum class AudioEventKind
{
    Start,
    Stop,
    Pause,
    Resume,
    End,
    ClipChange,
};

// One thing an audio source did that would have been heard (or stopped being heard).
struct AudioEvent
{
    std::int64_t Frame = 0;
    // Unscaled seconds.
    double Time = 0.0;
    std::string ObjectPath;
    // Empty without a clip.
    std::string ClipName;
    float Volume = 1.0f;
    bool Loop = false;
    AudioEventKind Kind = AudioEventKind::Start;
};

// The current World's audio events, in the order they happened.
class AudioLog
{
public:
    static AudioLog& Current();

    const std::vector<AudioEvent>& Events() const { return m_Events; }
    void Clear() { m_Events.clear(); }
    void Append(AudioEvent event) { m_Events.push_back(std::move(event)); }

private:
    std::vector<AudioEvent> m_Events;
};

} // namespace Stage
