/*
 * Offers scripts the client's checks for text, passwords and colours through one global table.
 * Each wrapper takes its text as an optional so that it can decide what nil means for that check,
 * and passes a present text on to the client's FormValidator.
 */
#include "script/api/LuaSystemAPI_FormValidator.h"

#include "foundation/validation/FormValidator.h"
#include "script/lua/LuaTableBuilder.h"

#include <optional>
#include <stdexcept>
#include <string_view>

namespace Brannock::LuaSystem::API
{
namespace
{
using Engine::Utilities::FormValidator;

// nil fails the empty-text check when empty text is not allowed; any other check needs a text.
bool IsValidString(std::optional<std::string_view> inputString, bool isAllowEmptyString, bool isAllowNumber,
                   bool isAllowWhiteSpace, bool isAllowParagraphInteruptor)
{
    if (!inputString)
    {
        if (!isAllowEmptyString)
        {
            return false;
        }
        // Reached when empty text is allowed: nil then has no text to test against the other
        // rules, so the call fails instead of giving an answer.
        throw std::invalid_argument("inputString is nil");
    }
    return FormValidator::IsValidString(*inputString, isAllowEmptyString, isAllowNumber, isAllowWhiteSpace,
                                        isAllowParagraphInteruptor);
}

bool IsValidPassword(std::optional<std::string_view> password, bool needOneLowerCase, bool needOneUppercase,
                     bool needOneSpecialChar)
{
    // Nil is an error as soon as one character rule is on; with all three off it is checked as an
    // empty text.
    if (!password && (needOneLowerCase || needOneUppercase || needOneSpecialChar))
    {
        throw std::invalid_argument("password is nil");
    }
    return FormValidator::IsValidPassword(password.value_or(std::string_view()), needOneLowerCase, needOneUppercase,
                                          needOneSpecialChar);
}

bool IsValidColor(std::optional<std::string_view> inputString)
{
    // The first operand guards the dereference, and nil simply counts as not being a colour.
    return inputString && FormValidator::IsValidColor(*inputString);
}
} // namespace

void LuaSystemAPI_FormValidator::Register(lua_State* L)
{
    Binding::TableBuilder(L, "FormValidator")
        .Function<&IsValidString>("IsValidString")
        .Function<&IsValidPassword>("IsValidPassword")
        .Function<&IsValidColor>("IsValidColor")
        .SetGlobal();
}
} // namespace Brannock::LuaSystem::API
