#pragma once

#include <functional>
#include <string_view>

namespace Brannock::Engine::Network::detail
{

using NetLogSink = std::function<void(std::string_view message)>;

// Logs a failure caught at a network boundary (socket completion, codec). Safe from any thread; never throws.
void LogException(std::string_view message) noexcept;
// Replaces where failures go (tests capture them); an empty sink restores the default.
void SetLogSink(NetLogSink sink);

} // namespace Brannock::Engine::Network::detail
