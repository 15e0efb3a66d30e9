/*
 * Starts GET and form POST requests for scripts and hands the response body to a Lua function. Get
 * and Post check the address first, then start a SimpleHttpTask with a callback built by
 * Completion. When the request ends, that callback asks FailureKind for the outcome: a failure is
 * logged as a script error and the Lua function is not called, while a success passes it the body
 * as one string.
 */
#include "script/api/LuaSystemAPI_HTTPService.h"

#include "foundation/http/HttpRequest.h"
#include "net/sdk/SimpleHttpTask.h"
#include "script/LuaSystemManager.h"
#include "script/api/LuaSystemAPI_Debug.h"
#include "script/lua/LuaBinding.h"

#include <algorithm>
#include <cctype>
#include <map>
#include <stdexcept>

namespace Brannock::LuaSystem::API
{
namespace
{
using Engine::Http::HttpRequest;
using Engine::Network::SDK::SimpleHttpTask;

// The scripts reach the network only: a file:// or other address would let them read the device's files.
void RequireWebAddress(const std::string& url)
{
    // Without "://" find gives npos and substr returns the whole address, so a bare "http" would
    // pass the scheme comparison; the npos test below is what refuses it.
    std::string scheme = url.substr(0, url.find("://"));
    // Lower-cased so that "HTTPS" is accepted too. The parameter is unsigned char because
    // std::tolower is undefined for negative values.
    std::transform(scheme.begin(), scheme.end(), scheme.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    if (url.find("://") == std::string::npos || (scheme != "http" && scheme != "https"))
    {
        throw std::runtime_error("only http and https addresses can be requested, not '" + url + "'");
    }
}

SimpleHttpTask::HttpCallback Completion(std::string url, Binding::LuaFunction callback)
{
    // The callback owns its address and function, since it may run after the caller's arguments
    // are gone.
    return [url = std::move(url), callback = std::move(callback)](const HttpRequest* request)
    {
        if (const char* failure = LuaSystemAPI_HTTPService::FailureKind(request))
        {
            const std::string args[] = {url, failure};
            LuaSystemAPI_Debug::LogError("Send request: {0} failed. Error: {1}", args);
            return;
        }
        const auto& body = request->ResponseBody();
        (void)LuaSystemManager::ExecuteFunction(callback, std::string(body.begin(), body.end()));
    };
}

// A key or value of the fields table as text: a string, or a number in the interpreter's own form.
std::string FieldText(lua_State* L, int index, const char* what)
{
    const int type = lua_type(L, index);
    if (type != LUA_TSTRING && type != LUA_TNUMBER)
    {
        throw std::runtime_error(std::string("the form's ") + what + " must be texts, got " + lua_typename(L, type));
    }
    lua_pushvalue(L, index); // lua_tolstring changes a number in place, which would upset lua_next
    std::size_t length = 0;
    const char* text = lua_tolstring(L, -1, &length);
    std::string out(text, length);
    lua_pop(L, 1);
    return out;
}

SimpleHttpTask::FormFields ReadFields(const Binding::LuaRef& fields)
{
    lua_State* L = fields.State();
    if (L == nullptr || fields.Type() != LUA_TTABLE)
    {
        throw std::runtime_error("the form fields must be a table");
    }
    Binding::StackGuard guard(L);
    fields.Push(L);
    const int table = lua_gettop(L);
    // lua_next visits keys in no fixed order, and the map sorts them. The number 1 and the string
    // "1" become the same key, and the one visited later wins.
    std::map<std::string, std::string> sorted;
    lua_pushnil(L);
    while (lua_next(L, table) != 0)
    {
        std::string key = FieldText(L, -2, "keys");
        sorted[std::move(key)] = FieldText(L, -1, "values");
        // Pops the value alone; the key has to stay on the stack for the next lua_next.
        lua_pop(L, 1);
    }
    return {sorted.begin(), sorted.end()};
}
} // namespace

const char* LuaSystemAPI_HTTPService::FailureKind(const HttpRequest* request)
{
    if (request == nullptr || request->HasTransportError())
    {
        return "ConnectionError";
    }
    // Codes from 400 up fail, so 404 is a ProtocolError while 304 still counts as success.
    if (request->ResponseCode() >= 400)
    {
        return "ProtocolError";
    }
    return nullptr;
}

void LuaSystemAPI_HTTPService::Get(const std::string& url, const Binding::LuaFunction& responseCallback)
{
    RequireWebAddress(url);
    SimpleHttpTask::HttpGet(url, std::nullopt, std::nullopt, Completion(url, responseCallback), TimeOut);
}

void LuaSystemAPI_HTTPService::Post(const std::string& url, const Binding::LuaRef& fields,
                                    const Binding::LuaFunction& responseCallback)
{
    RequireWebAddress(url);
    // The fields are read while the call's arguments are built, so a bad table throws before a
    // request starts.
    SimpleHttpTask::HttpPost(url, ReadFields(fields), std::nullopt, Completion(url, responseCallback), TimeOut);
}

void LuaSystemAPI_HTTPService::Register(lua_State* L)
{
    Binding::TableBuilder(L, "HTTPService")
        .Function<&LuaSystemAPI_HTTPService::Get>("Get")
        .Function<&LuaSystemAPI_HTTPService::Post>("Post")
        .SetGlobal();
}
} // namespace Brannock::LuaSystem::API
