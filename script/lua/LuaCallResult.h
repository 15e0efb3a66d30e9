#pragma once

#include <optional>
#include <string>
#include <utility>

namespace Brannock::LuaSystem::Binding
{
// The outcome of a call into Lua: the value, or the error text with its traceback.
template <class T> class [[nodiscard]] LuaCallResult
{
public:
    static LuaCallResult Success(T value)
    {
        LuaCallResult result;
        result.m_Value.emplace(std::move(value));
        return result;
    }
    static LuaCallResult Failure(std::string message, std::string traceback = {})
    {
        LuaCallResult result;
        result.m_Error = std::move(message);
        result.m_Traceback = std::move(traceback);
        return result;
    }

    bool Ok() const { return m_Value.has_value(); }
    explicit operator bool() const { return Ok(); }
    const T& Value() const { return *m_Value; }
    T& Value() { return *m_Value; }
    // The interpreter's message, with the chunk name and line where it knows them.
    const std::string& Error() const { return m_Error; }
    // "stack traceback:" and the frames, empty when the failure came before the call.
    const std::string& Traceback() const { return m_Traceback; }

private:
    std::optional<T> m_Value;
    std::string m_Error;
    std::string m_Traceback;
};

template <> class [[nodiscard]] LuaCallResult<void>
{
public:
    static LuaCallResult Success() { return LuaCallResult(true, {}, {}); }
    static LuaCallResult Failure(std::string message, std::string traceback = {})
    {
        return LuaCallResult(false, std::move(message), std::move(traceback));
    }

    bool Ok() const { return m_Ok; }
    explicit operator bool() const { return Ok(); }
    const std::string& Error() const { return m_Error; }
    const std::string& Traceback() const { return m_Traceback; }

private:
    LuaCallResult(bool ok, std::string message, std::string traceback)
        : m_Ok(ok), m_Error(std::move(message)), m_Traceback(std::move(traceback))
    {
    }

    bool m_Ok;
    std::string m_Error;
    std::string m_Traceback;
};
} // namespace Brannock::LuaSystem::Binding
