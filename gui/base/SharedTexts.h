#pragma once

#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace Brannock::LuaSystem::Base
{
// A list of texts that copies share as one object: a clone takes its source's list itself, and a
// write replaces the list rather than changing it in place. Null: no list given.
using SharedTexts = std::shared_ptr<const std::vector<std::string>>;

inline SharedTexts ShareTexts(std::vector<std::string> texts)
{
    return std::make_shared<const std::vector<std::string>>(std::move(texts));
}

// The texts given as a shared list; null when none are given.
inline SharedTexts ShareTexts(const std::optional<std::vector<std::string>>& texts)
{
    return texts ? ShareTexts(*texts) : nullptr;
}

// The texts of the list; none for a null list.
inline const std::vector<std::string>& TextsOf(const SharedTexts& list)
{
    static const std::vector<std::string> s_None;
    return list == nullptr ? s_None : *list;
}
} // namespace Brannock::LuaSystem::Base
