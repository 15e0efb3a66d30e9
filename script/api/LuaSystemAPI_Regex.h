#pragma once

#include "foundation/text/Regex.h"

#include <memory>
#include <string>
#include <vector>

struct lua_State;

namespace Brannock::LuaSystem::API
{
// One group of a match as scripts see it: positions count from 1, in bytes, so that
// string.sub(text, Index, Index + Length - 1) is the group's text.
class LuaRegexGroup
{
public:
    explicit LuaRegexGroup(Engine::Utilities::Regex::Group group) : m_Group(std::move(group)) {}

    [[nodiscard]] int Index() const { return m_Group.Success ? static_cast<int>(m_Group.Index) + 1 : 1; }
    [[nodiscard]] int Length() const { return static_cast<int>(m_Group.Length); }
    [[nodiscard]] const std::string& Value() const { return m_Group.Value; }
    [[nodiscard]] bool Success() const { return m_Group.Success; }
    [[nodiscard]] const Engine::Utilities::Regex::Group& SystemGroup() const { return m_Group; }

private:
    Engine::Utilities::Regex::Group m_Group;
};

// One match as scripts see it (Index 1, Length 0 and an empty Value when it failed).
class LuaRegexMatch
{
public:
    explicit LuaRegexMatch(Engine::Utilities::Regex::Match match);

    [[nodiscard]] int Index() const { return m_Match.Success ? static_cast<int>(m_Match.Index) + 1 : 1; }
    [[nodiscard]] int Length() const { return static_cast<int>(m_Match.Length); }
    [[nodiscard]] const std::string& Value() const { return m_Match.Value; }
    [[nodiscard]] bool Success() const { return m_Match.Success; }
    // Groups 1 to n; the whole match is not among them.
    [[nodiscard]] const std::vector<std::shared_ptr<LuaRegexGroup>>& Groups() const { return m_Groups; }
    [[nodiscard]] const Engine::Utilities::Regex::Match& SystemMatch() const { return m_Match; }

private:
    Engine::Utilities::Regex::Match m_Match;
    std::vector<std::shared_ptr<LuaRegexGroup>> m_Groups;
};

// The scripts' global "Regex": IsMatch, Match and Matches over PCRE2 patterns.
class LuaSystemAPI_Regex
{
public:
    // LuaRegexMatch and LuaRegexGroup, once per interpreter.
    static void RegisterClasses(lua_State* L);
    // Sets the global "Regex".
    static void Register(lua_State* L);
};
} // namespace Brannock::LuaSystem::API
