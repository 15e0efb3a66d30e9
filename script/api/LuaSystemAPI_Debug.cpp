/*
 * Writes script messages to the client log at three levels and supplies the placeholder formatter
 * they use. Calls from Lua enter through Member, which turns the arguments into text, and calls
 * from C++ enter through the Log, LogError and LogWarning members; both meet in Entry. Entry adds
 * the level's prefix, runs Format when there are arguments, and passes the result to Write, which
 * picks the BKDebug call. Format keeps no state and reports failure through its return value and
 * the problem text.
 */
#include "script/api/LuaSystemAPI_Debug.h"

#include "foundation/runtime/BKDebug.h"
#include "script/detail/TableText.h"
#include "script/lua/LuaTableBuilder.h"

#include <lua.hpp>

#include <fmt/format.h>

#include <vector>

namespace Brannock::LuaSystem::API
{
namespace
{
using Engine::Utilities::BKDebug;

enum class Level
{
    Log,
    Error,
    Warning,
};

// Gives the script-visible function name for a level, so that the warning about a bad format can
// say which call caused it.
const char* MemberName(Level level)
{
    switch (level)
    {
    case Level::Error:
        return "LogError";
    case Level::Warning:
        return "LogWarning";
    case Level::Log:
        break;
    }
    return "Log";
}

std::string Prefixed(Level level, std::string_view message)
{
    switch (level)
    {
    case Level::Error:
        return "[LUA ERROR] " + std::string(message);
    case Level::Warning:
        return "[LUA WARNING] " + std::string(message);
    case Level::Log:
        break;
    }
    return "[LUA] " + std::string(message);
}

// Script errors have their own sink, LogLuaError, while the other two levels use the general log
// calls.
void Write(Level level, const std::string& text)
{
    switch (level)
    {
    case Level::Error:
        BKDebug::LogLuaError(text);
        return;
    case Level::Warning:
        BKDebug::LogWarning(text);
        return;
    case Level::Log:
        BKDebug::Log(text);
        return;
    }
}

void Entry(Level level, std::string_view message, std::span<const std::string> args)
{
    const std::string text = Prefixed(level, message);
    // Member makes the same check, but the public C++ members come straight here without it.
    if (!BKDebug::Enable())
    {
        return;
    }
    // With no arguments the text is not parsed at all, so a message holding a lone brace is logged
    // as it stands, and "{{" stays two braces.
    if (args.empty())
    {
        Write(level, text);
        return;
    }
    // The prefix is formatted along with the message. It holds no braces, so it comes through
    // unchanged, but positions in the problem text count it: "a}" with one argument becomes "[LUA]
    // a}" and is reported at position 8.
    std::string problem;
    if (auto formatted = LuaSystemAPI_Debug::Format(text, args, problem))
    {
        Write(level, *formatted);
        return;
    }
    // A message that does not fit its arguments is still logged, unformatted, with the reason.
    Write(level, text);
    // The message is already in the log by now, and this adds a second entry at warning level,
    // whatever the level of the first.
    BKDebug::LogWarning(fmt::format("Debug.{0}: the message is not a valid format for {1} argument(s): {2}",
                                    MemberName(level), args.size(), problem));
}

// The text form of a script argument, as the log shows it.
std::string ArgumentText(const Binding::VarArgs& args, int i)
{
    lua_State* L = args.State();
    switch (args.Type(i))
    {
    case LUA_TNIL:
    case LUA_TNONE:
        return {};
    case LUA_TBOOLEAN:
        // Capitalised, unlike the true and false of Lua's own tostring.
        return lua_toboolean(L, args.Index(i)) != 0 ? "True" : "False";
    case LUA_TNUMBER:
    {
        const double number = lua_tonumber(L, args.Index(i));
        std::string text = detail::NumberText(number);
        // An empty text from NumberText is treated as a number that is not finite. NaN is the only
        // value unequal to itself, so that test comes first, and the sign then separates the two
        // infinities.
        if (text.empty())
        {
            return number != number ? "NaN" : (number > 0 ? "Infinity" : "-Infinity");
        }
        return text;
    }
    case LUA_TSTRING:
    {
        std::size_t length = 0;
        // The length is taken along with the pointer because a Lua string may contain zero bytes,
        // which would cut a plain C string short.
        const char* text = lua_tolstring(L, args.Index(i), &length);
        return std::string(text, length);
    }
    default:
        // Other values through tostring() and their __tostring.
        return args.Text(i);
    }
}

// Debug.Log(message, ...) and its siblings. While logging is off nothing is read, not even a
// __tostring; a failing __tostring is the script's own error. Logging itself never fails a script.
template <Level level> void Member(Binding::VarArgs args)
{
    if (!BKDebug::Enable())
    {
        return;
    }
    // The texts are built outside the try block, so an error from a __tostring reaches the script,
    // while exceptions from formatting or writing are swallowed below.
    std::vector<std::string> texts;
    texts.reserve(static_cast<std::size_t>(args.Count()));
    for (int i = 0; i < args.Count(); ++i)
    {
        texts.push_back(ArgumentText(args, i));
    }
    try
    {
        // The first argument is the message and the rest are numbered from 0: Log("{0}-{1}", "a",
        // "b") logs "[LUA] a-b". With no arguments the message is empty and just the prefix is
        // logged.
        const std::string message = texts.empty() ? std::string() : texts.front();
        Entry(level, message, texts.empty() ? std::span<const std::string>() : std::span(texts).subspan(1));
    }
    catch (...)
    {
    }
}
} // namespace

void LuaSystemAPI_Debug::Log(std::string_view message, std::span<const std::string> args)
{
    Entry(Level::Log, message, args);
}

void LuaSystemAPI_Debug::LogError(std::string_view message, std::span<const std::string> args)
{
    Entry(Level::Error, message, args);
}

void LuaSystemAPI_Debug::LogWarning(std::string_view message, std::span<const std::string> args)
{
    Entry(Level::Warning, message, args);
}

std::optional<std::string> LuaSystemAPI_Debug::Format(std::string_view format, std::span<const std::string> args,
                                                      std::string& problem)
{
    // The placeholder's format string is ignored here, so "{0:N2}" inserts argument 0 unchanged.
    // Indexing args needs no check, because the other overload compares the number with the count
    // before it calls the formatter.
    return Format(
        format, args.size(), [args](std::size_t index, std::string_view) { return args[index]; }, problem);
}

// Scans the text once from left to right, with i at the next unread character. Plain characters
// are copied, doubled braces become single ones, and each placeholder is parsed, checked and
// replaced before the scan goes on. For example "{0,-4}|" with "ab" gives "ab", two spaces and
// "|". The first mistake ends the scan and the partial output is dropped.
std::optional<std::string> LuaSystemAPI_Debug::Format(std::string_view format, std::size_t argumentCount,
                                                      const ArgumentFormatter& formatter, std::string& problem)
{
    std::string out;
    std::size_t i = 0;
    const auto fail = [&](std::string reason) -> std::optional<std::string>
    {
        // i is captured by reference, so the position is where the scan stood at the failure,
        // counted from 1.
        problem = "position " + std::to_string(i + 1) + ": " + std::move(reason);
        return std::nullopt;
    };
    const auto isDigit = [](char c) { return c >= '0' && c <= '9'; };
    while (i < format.size())
    {
        const char c = format[i];
        if (c == '}')
        {
            if (i + 1 < format.size() && format[i + 1] == '}')
            {
                out += '}';
                i += 2;
                continue;
            }
            return fail("a '}' without its '{'");
        }
        if (c != '{')
        {
            out += c;
            ++i;
            continue;
        }
        // Tested before placeholder parsing, so "{{0}}" comes out as the literal "{0}" and uses no
        // argument.
        if (i + 1 < format.size() && format[i + 1] == '{')
        {
            out += '{';
            i += 2;
            continue;
        }
        ++i;
        if (i >= format.size() || !isDigit(format[i]))
        {
            return fail("a placeholder needs an argument number");
        }
        std::size_t index = 0;
        while (i < format.size() && isDigit(format[i]))
        {
            index = index * 10 + static_cast<std::size_t>(format[i] - '0');
            // Tested after each digit, so a long run of digits is refused long before the index
            // could overflow.
            if (index > 1000000)
            {
                return fail("the argument number is too large");
            }
            ++i;
        }
        // Spaces are accepted after the number, after the comma and after the width, so "{0 , -8
        // }" means the same as "{0,-8}". A space between the minus sign and its digits is refused.
        while (i < format.size() && format[i] == ' ')
        {
            ++i;
        }
        long width = 0;
        bool left = false;
        if (i < format.size() && format[i] == ',')
        {
            ++i;
            while (i < format.size() && format[i] == ' ')
            {
                ++i;
            }
            if (i < format.size() && format[i] == '-')
            {
                left = true;
                ++i;
            }
            if (i >= format.size() || !isDigit(format[i]))
            {
                return fail("an alignment needs a number");
            }
            while (i < format.size() && isDigit(format[i]))
            {
                width = width * 10 + (format[i] - '0');
                // Limits the padding one placeholder can ask for and keeps the sum well inside the
                // range of long.
                if (width > 1000000)
                {
                    return fail("the alignment is too large");
                }
                ++i;
            }
            while (i < format.size() && format[i] == ' ')
            {
                ++i;
            }
        }
        std::string_view formatString;
        if (i < format.size() && format[i] == ':')
        {
            ++i;
            const std::size_t start = i;
            // The format string runs to the first '}', so it cannot contain a brace of either
            // kind; "{0:N2}" yields "N2", and "{0:}" yields an empty one.
            while (i < format.size() && format[i] != '}')
            {
                if (format[i] == '{')
                {
                    return fail("a '{' inside a format string");
                }
                ++i;
            }
            formatString = format.substr(start, i - start);
        }
        // Catches both text that ends inside a placeholder and stray characters, such as the x in
        // "{0x}".
        if (i >= format.size() || format[i] != '}')
        {
            return fail("a placeholder is not closed");
        }
        ++i;
        // Has to come before the formatter call, which relies on a valid number; with two
        // arguments, {0} and {1} pass and {2} fails.
        if (index >= argumentCount)
        {
            return fail("the placeholder {" + std::to_string(index) + "} has no argument");
        }
        const std::string value = formatter(index, formatString);
        // Compared before subtracting because the sizes are unsigned and would wrap. "{0,5}" with
        // "abc" gets 2 spaces in front, and a value longer than the width is inserted whole. The
        // width counts bytes, not displayed characters.
        const std::size_t pad =
            static_cast<std::size_t>(width) > value.size() ? static_cast<std::size_t>(width) - value.size() : 0;
        if (!left)
        {
            out.append(pad, ' ');
        }
        out += value;
        if (left)
        {
            out.append(pad, ' ');
        }
    }
    return out;
}

void LuaSystemAPI_Debug::Register(lua_State* L)
{
    Binding::TableBuilder(L, "Debug")
        .Function<&Member<Level::Log>>("Log")
        .Function<&Member<Level::Error>>("LogError")
        .Function<&Member<Level::Warning>>("LogWarning")
        .SetGlobal();
}
} // namespace Brannock::LuaSystem::API
