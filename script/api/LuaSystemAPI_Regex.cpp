/*
 * Runs regular expressions for scripts and wraps the results in objects they can read. IsMatch,
 * Match and Matches each build a Regex from the pattern on every call, and the last two turn its
 * matches into shared LuaRegexMatch objects that carry their groups.
 */
#include "script/api/LuaSystemAPI_Regex.h"

#include "script/lua/LuaBinding.h"
#include "script/lua/LuaProtectedCall.h"

#include <optional>
#include <string_view>

namespace Brannock::LuaSystem::API
{
namespace
{
using Engine::Utilities::Regex;

bool IsMatch(std::optional<std::string_view> inputString, std::string_view pattern)
{
    // Nil and empty input answer false before the pattern is looked at, so even "a*", which can
    // match an empty text, gives false here.
    if (!inputString || inputString->empty())
    {
        return false;
    }
    return Regex(pattern).IsMatch(*inputString);
}

std::shared_ptr<LuaRegexMatch> Match(std::optional<std::string_view> inputString, std::string_view pattern)
{
    if (!inputString || inputString->empty())
    {
        return nullptr;
    }
    // Non-empty input gives an object whether or not something matched, so scripts have to look at
    // Success and not just test for nil.
    return std::make_shared<LuaRegexMatch>(Regex(pattern).FirstMatch(*inputString));
}

Binding::LuaRef Matches(lua_State* L, std::optional<std::string_view> inputString, std::string_view pattern)
{
    if (!inputString || inputString->empty())
    {
        // Nil is the answer for missing or empty input; other text without a match goes on to
        // produce an empty list.
        return {};
    }
    std::vector<std::shared_ptr<LuaRegexMatch>> out;
    for (Regex::Match& match : Regex(pattern).Matches(*inputString))
    {
        out.push_back(std::make_shared<LuaRegexMatch>(std::move(match)));
    }
    Binding::StackGuard guard(L);
    Binding::Push(L, out);
    // The reference is taken from the stack top before the guard's scope ends, so the list
    // outlives its stack slot.
    return Binding::LuaRef::FromStack(L, -1);
}
} // namespace

LuaRegexMatch::LuaRegexMatch(Regex::Match match) : m_Match(std::move(match))
{
    // Reads m_Match because the parameter has already been moved from. The groups keep their
    // order, so a position in m_Groups is the same group as in the match.
    for (const Regex::Group& group : m_Match.Groups)
    {
        m_Groups.push_back(std::make_shared<LuaRegexGroup>(group));
    }
}

void LuaSystemAPI_Regex::RegisterClasses(lua_State* L)
{
    Binding::Class<LuaRegexGroup>(L, "LuaRegexGroup")
        .Property<&LuaRegexGroup::Index>("Index")
        .Property<&LuaRegexGroup::Length>("Length")
        .Property<&LuaRegexGroup::Value>("Value")
        .Property<&LuaRegexGroup::Success>("Success");
    Binding::Class<LuaRegexMatch>(L, "LuaRegexMatch")
        .Property<&LuaRegexMatch::Index>("Index")
        .Property<&LuaRegexMatch::Length>("Length")
        .Property<&LuaRegexMatch::Value>("Value")
        .Property<&LuaRegexMatch::Success>("Success")
        .Property<&LuaRegexMatch::Groups>("Groups");
}

void LuaSystemAPI_Regex::Register(lua_State* L)
{
    Binding::TableBuilder(L, "Regex")
        .Function<&IsMatch>("IsMatch")
        .Function<&Match>("Match")
        .Function<&Matches>("Matches")
        .SetGlobal();
}
} // namespace Brannock::LuaSystem::API
