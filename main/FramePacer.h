#pragma once

// The pace of the client's frames. A device runs the game at 60 frames a second, so while the client waits
// on the network (an HTTP transfer, a download with its retry pauses, the login connection, the game
// connection) a frame lasts at least 1/60 s of wall time: the game time that passes while an answer is on
// its way, and the client's clock in the game, stay those of a device. Otherwise the frames run as fast as
// they are computed.

#include <chrono>
#include <functional>

namespace Brannock::Client
{
class FramePacer
{
public:
    using Clock = std::chrono::steady_clock;
    using Now = std::function<Clock::time_point()>;

    // The shortest frame while the network is waited on: a device's 60 frames a second.
    static constexpr Clock::duration FrameLength =
        std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(1.0 / 60.0));

    // `now` reads the wall clock (the steady clock when empty).
    explicit FramePacer(Now now = {});

    // Marks the start of a frame.
    void BeginFrame();
    // At the end of the frame: how long the client waits before the next one, so that the frame lasts
    // FrameLength when `networkWaits`; zero when it does not, or when the frame already took that long.
    [[nodiscard]] Clock::duration EndFrame(bool networkWaits) const;

    // Whether the client waits on the network now: an HTTP transfer runs, a download is under way, or a
    // login or game connection is open (connecting, or waiting for or open to the server's commands).
    [[nodiscard]] static bool NetworkWaits();

private:
    Now m_Now;
    Clock::time_point m_FrameStart{};
};
} // namespace Brannock::Client
