#pragma once

#include <cstddef>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace Brannock::LuaSystem::detail
{
// Tables nested deeper than this are refused by the table-text reader and writer and by the object
// conversions, so that neither a hostile text nor a table holding itself can exhaust the C++ stack.
inline constexpr int MaxTableDepth = 200;

// A refused conversion or table text: the message says what and where.
class TableTextError : public std::runtime_error
{
public:
    using std::runtime_error::runtime_error;
};

struct TextField;

// One value of table text, as read: nil, a boolean, a number, a string or a constructor.
struct TextValue
{
    enum class Kind : unsigned char
    {
        Nil,
        Boolean,
        Number,
        String,
        Table,
    };

    Kind Type = Kind::Nil;
    bool Boolean = false;
    double Number = 0;
    std::string String;
    // Table fields in their order in the text, positional ones already keyed 1, 2, 3 ...; fields
    // whose value is nil are left out.
    std::vector<TextField> Fields;
};

struct TextField
{
    TextValue Key;
    TextValue Value;
};

// Reads exactly one table constructor whose fields are literals or nested constructors. Never runs
// anything. Throws TableTextError naming the 1-based byte position of the fault.
TextValue ReadTableText(std::string_view text);

// The number text of the table-text writer: the shortest decimal text that reads back as the same
// number, plain or with a two-digit 'E' exponent. Not finite: empty.
std::string NumberText(double value);

// True when the text is an optional '-' and decimal digits within the 32-bit signed range.
bool IsInt32Text(std::string_view text);
// A Lua name that is not a reserved word.
bool IsPlainName(std::string_view text);
} // namespace Brannock::LuaSystem::detail
