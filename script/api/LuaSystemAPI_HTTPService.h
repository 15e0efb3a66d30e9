#pragma once

#include "script/lua/LuaFunction.h"
#include "script/lua/LuaRef.h"

#include <string>

struct lua_State;

namespace Brannock::Engine::Http
{
class HttpRequest;
}

namespace Brannock::LuaSystem::API
{
// The scripts' global "HTTPService": GET and form POST requests whose response body goes to a script
// function. Each call starts one request (10 seconds at most) and returns at once.
class LuaSystemAPI_HTTPService
{
public:
    static constexpr float TimeOut = 10.0f;

    static void Get(const std::string& url, const Binding::LuaFunction& responseCallback);
    // `fields`: text keys to text values (numbers are taken as their text), posted in key order.
    static void Post(const std::string& url, const Binding::LuaRef& fields,
                     const Binding::LuaFunction& responseCallback);

    // The HTTP client's name of a failed request's kind ("ConnectionError", "ProtocolError"), or
    // nothing for a request that succeeded.
    [[nodiscard]] static const char* FailureKind(const Engine::Http::HttpRequest* request);

    static void Register(lua_State* L);
};
} // namespace Brannock::LuaSystem::API
