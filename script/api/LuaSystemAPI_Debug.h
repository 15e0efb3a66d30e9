#pragma once

#include <cstddef>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <string_view>

struct lua_State;

namespace Brannock::LuaSystem::API
{
// The scripts' global "Debug": the client log with the script prefixes. Client code that reports on
// behalf of the scripts uses the same members.
class LuaSystemAPI_Debug
{
public:
    // "[LUA] {0}" at the log level.
    static void Log(std::string_view message, std::span<const std::string> args = {});
    // "[LUA ERROR] {0}" as a script error.
    static void LogError(std::string_view message, std::span<const std::string> args = {});
    // "[LUA WARNING] {0}" as a warning.
    static void LogWarning(std::string_view message, std::span<const std::string> args = {});

    // Places the arguments into the numbered placeholders ({0}, {1,-8}, {{ and }} for braces); nothing
    // when the text is not a valid format for that many arguments, with the reason in `problem`.
    static std::optional<std::string> Format(std::string_view format, std::span<const std::string> args,
                                             std::string& problem);
    // The same with each argument's text made by `formatter` from its number and the placeholder's format
    // string ("N2" of "{0:N2}"; empty without one). The formatter may throw to refuse a format string.
    using ArgumentFormatter = std::function<std::string(std::size_t index, std::string_view formatString)>;
    static std::optional<std::string> Format(std::string_view format, std::size_t argumentCount,
                                             const ArgumentFormatter& formatter, std::string& problem);

    // Sets the global "Debug".
    static void Register(lua_State* L);
};
} // namespace Brannock::LuaSystem::API
