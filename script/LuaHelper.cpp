/*
 * Converts client values into script values and back by walking run-time type descriptions, with
 * no code per client type. Outward, PushValue runs Push, which recurses through records and
 * containers and leaves one value on the script stack; inward, ReadValue runs Read, which opens a
 * nullable wrapper if there is one and hands over to ReadInner. Both directions carry one Walk
 * that limits nesting, and both skip the members marked in a shared ignore table. Problems travel
 * up as exceptions: PushValue and ReadValue restore the stack and pass them on, while ObjectToLua
 * and Fill log them and give an empty result.
 */
#include "script/LuaHelper.h"

#include "foundation/runtime/BKDebug.h"
#include "script/LuaExtensions.h"
#include "script/detail/TableText.h"
#include "script/lua/LuaProtectedCall.h"
#include "script/lua/LuaTraits.h"

#include <lua.hpp>

#include <cstdio>
#include <map>
#include <set>
#include <vector>

namespace Brannock::LuaSystem
{
namespace
{
using detail::TableTextError;
using Engine::Reflection::MemberInfo;
using Engine::Reflection::RecordInfo;
using Engine::Reflection::TypeInfo;
using Engine::Reflection::ValueKind;
using Engine::Utilities::BKDebug;
using Engine::Utilities::DateTime;

// Marks are keyed by the address of the RecordInfo, so Add and Has must be given the same
// description object, not an equal copy. The transparent comparison lets a string_view be looked
// up without building a string.
std::map<const RecordInfo*, std::set<std::string, std::less<>>>& IgnoredMembers()
{
    // Built on first use, so marks may be added while other static objects are still being
    // initialized.
    static std::map<const RecordInfo*, std::set<std::string, std::less<>>> s_Members;
    return s_Members;
}

// The state of one top-level conversion; PushValue and ReadValue each start a fresh one. It is not
// reused after an exception, because PushRecord leaves its entry in Records when a nested Push
// throws.
struct Walk
{
    int Depth = 0;
    std::vector<const void*> Records;
};

// Counts one open table level for as long as it lives. It is created before the table is built or
// read, so both the level and the stack slots are secured before anything is pushed for it.
class DepthScope
{
public:
    DepthScope(lua_State* L, Walk& walk) : m_Walk(walk)
    {
        // Counts first and compares after: with a limit of 200, the 200th open level passes and
        // the 201st throws.
        if (++m_Walk.Depth > detail::MaxTableDepth)
        {
            // A constructor that throws gets no destructor call, so the count is taken back here
            // by hand; the same holds for the stack check below.
            --m_Walk.Depth;
            throw TableTextError("values nested deeper than " + std::to_string(detail::MaxTableDepth) +
                                 " levels are not converted");
        }
        // Asks for the slots of one level up front (a table, a key, a value and some spare).
        // lua_checkstack reports failure by its result, which lets it become an ordinary exception
        // here.
        if (!lua_checkstack(L, 6))
        {
            --m_Walk.Depth;
            throw TableTextError("the script stack is exhausted");
        }
    }
    ~DepthScope() { --m_Walk.Depth; }
    DepthScope(const DepthScope&) = delete;
    DepthScope& operator=(const DepthScope&) = delete;

private:
    Walk& m_Walk;
};

void PushNumberOf(lua_State* L, const TypeInfo& type, const void* inner)
{
    if (type.IsReal())
    {
        lua_pushnumber(L, type.GetReal(inner));
    }
    else if (type.Kind == ValueKind::UInt64)
    {
        // GetInteger hands the 64 bits back as a signed number. Without the cast to unsigned,
        // 18446744073709551615 would reach the scripts as -1.
        lua_pushnumber(L, static_cast<double>(static_cast<std::uint64_t>(type.GetInteger(inner))));
    }
    else
    {
        // Script numbers are doubles here, so whole numbers beyond 2^53 in magnitude may be
        // rounded.
        lua_pushnumber(L, static_cast<double>(type.GetInteger(inner)));
    }
}

void Push(lua_State* L, const TypeInfo& type, const void* address, Walk& walk);

void PushRecord(lua_State* L, const RecordInfo& record, const void* inner, Walk& walk)
{
    for (const void* open : walk.Records)
    {
        if (open == inner)
        {
            throw TableTextError("a " + std::string(record.Name) + " that holds itself is not converted");
        }
    }
    walk.Records.push_back(inner);
    lua_createtable(L, 0, static_cast<int>(record.Members.size()));
    for (const MemberInfo& member : record.Members)
    {
        if (LuaHelper::LuaIgnore::Has(record, member.Name))
        {
            continue;
        }
        Push(L, *member.Type, member.ConstAddress(inner), walk);
        // A member that gives nothing gets no key at all. The nil is popped so that the table is
        // on top again for the next member.
        if (lua_isnil(L, -1))
        {
            lua_pop(L, 1);
            continue;
        }
        // The value was pushed before its name, so the stack is table, value, name; lua_insert
        // turns that into table, name, value, the order lua_rawset expects.
        lua_pushlstring(L, member.Name.data(), member.Name.size());
        lua_insert(L, -2);
        lua_rawset(L, -3);
    }
    // Records lists only the records open on the current path, so one record reached through two
    // sibling members is converted twice, into two separate tables.
    walk.Records.pop_back();
}

void Push(lua_State* L, const TypeInfo& type, const void* address, Walk& walk)
{
    // Inner gives the address of the actual value behind a nullable wrapper; a null address means
    // there is no value, which the scripts see as nil.
    const void* inner = type.Inner(address);
    if (inner == nullptr)
    {
        lua_pushnil(L);
        return;
    }
    switch (type.Kind)
    {
    case ValueKind::Bool:
        lua_pushboolean(L, type.GetInteger(inner) != 0 ? 1 : 0);
        return;
    case ValueKind::Int8:
    case ValueKind::UInt8:
    case ValueKind::Int16:
    case ValueKind::UInt16:
    case ValueKind::Int32:
    case ValueKind::UInt32:
    case ValueKind::Int64:
    case ValueKind::UInt64:
    case ValueKind::Float:
    case ValueKind::Double:
        PushNumberOf(L, type, inner);
        return;
    // Enumerations reach the scripts as text. A value without a described name becomes its decimal
    // digits: 7 gives "7", still a string and not a number.
    case ValueKind::Enum:
    {
        const std::int64_t value = type.GetInteger(inner);
        const auto name = type.Enum != nullptr ? type.Enum->NameOf(value) : std::nullopt;
        if (name)
        {
            lua_pushlstring(L, name->data(), name->size());
        }
        else
        {
            const std::string text = std::to_string(value);
            lua_pushlstring(L, text.data(), text.size());
        }
        return;
    }
    case ValueKind::String:
    {
        const auto& text = *static_cast<const std::string*>(inner);
        lua_pushlstring(L, text.data(), text.size());
        return;
    }
    // A byte vector becomes a plain array of numbers from key 1: the bytes 5 and 9 give {5, 9},
    // not a string.
    case ValueKind::Bytes:
    {
        const auto& bytes = *static_cast<const std::vector<std::uint8_t>*>(inner);
        lua_createtable(L, static_cast<int>(bytes.size()), 0);
        int key = 1;
        for (const std::uint8_t byte : bytes)
        {
            lua_pushnumber(L, byte);
            lua_rawseti(L, -2, key++);
        }
        return;
    }
    case ValueKind::DateTime:
    {
        const std::string text = static_cast<const DateTime*>(inner)->ToString();
        lua_pushlstring(L, text.data(), text.size());
        return;
    }
    case ValueKind::Record:
    {
        DepthScope scope(L, walk);
        PushRecord(L, type.Record(), inner, walk);
        return;
    }
    case ValueKind::List:
    case ValueKind::Set:
    {
        DepthScope scope(L, walk);
        lua_createtable(L, static_cast<int>(type.Size(inner)), 0);
        int key = 1;
        type.Visit(inner,
                   [&](const void*, const void* element)
                   {
                       Push(L, *type.Element, element, walk);
                       if (lua_isnil(L, -1))
                       {
                           lua_pop(L, 1);
                           return;
                       }
                       // The key advances only when an element is stored, so elements that give
                       // nothing leave no holes: a, nothing, b becomes {a, b} with b at key 2.
                       // Positions may therefore differ from those in the client list.
                       lua_rawseti(L, -2, key++);
                   });
        return;
    }
    case ValueKind::Map:
    {
        DepthScope scope(L, walk);
        lua_createtable(L, 0, static_cast<int>(type.Size(inner)));
        type.Visit(inner,
                   [&](const void* key, const void* element)
                   {
                       Push(L, *type.Key, key, walk);
                       // A nil key would raise a script error in lua_rawset, so such an entry is
                       // dropped before its value is converted.
                       if (lua_isnil(L, -1))
                       {
                           lua_pop(L, 1);
                           return;
                       }
                       Push(L, *type.Element, element, walk);
                       if (lua_isnil(L, -1))
                       {
                           // Both the key and the nil value have to go, or the table would no
                           // longer be where the next entry's lua_rawset looks for it.
                           lua_pop(L, 2);
                           return;
                       }
                       lua_rawset(L, -3);
                   });
        return;
    }
    }
    // Reached for a kind without a case above. Callers count on exactly one pushed value, so nil
    // stands in for it.
    lua_pushnil(L);
}

// "dd/MM/yyyy HH:mm:ss", strictly.
DateTime ParseDate(std::string_view text)
{
    // Throws on each call; the DateTime return type is there only so that it can be used in a
    // return statement.
    const auto fail = [&]() -> DateTime
    { throw TableTextError("the text '" + std::string(text) + "' is not a date of the form dd/MM/yyyy HH:mm:ss"); };
    // The length is tested first, which keeps the fixed positions below within the text. The
    // separators are tested here and the digits by the field reader.
    if (text.size() != 19 || text[2] != '/' || text[5] != '/' || text[10] != ' ' || text[13] != ':' || text[16] != ':')
    {
        return fail();
    }
    const auto field = [&](std::size_t start, std::size_t count)
    {
        int value = 0;
        for (std::size_t i = start; i < start + count; ++i)
        {
            // Accepts the ten plain digits and nothing else, so signs and padding blanks such as "
            // 1" are refused.
            if (text[i] < '0' || text[i] > '9')
            {
                fail();
            }
            value = value * 10 + (text[i] - '0');
        }
        return value;
    };
    const int day = field(0, 2);
    const int month = field(3, 2);
    const int year = field(6, 4);
    const int hour = field(11, 2);
    const int minute = field(14, 2);
    const int second = field(17, 2);
    static constexpr int DaysInMonth[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    const bool leap = (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
    // The month range is tested before the month is used as an index, so the order of these tests
    // matters. For 29/02/2024 the limit is 28 + 1 and the date passes; for 29/02/2023 it is 28 and
    // the date is refused.
    if (year < 1 || month < 1 || month > 12 || day < 1 || day > DaysInMonth[month - 1] + (month == 2 && leap ? 1 : 0) ||
        hour > 23 || minute > 59 || second > 59)
    {
        return fail();
    }
    return DateTime::FromCivil(year, month, day, hour, minute, second);
}

// Narrows to the member's own width first and then widens to the 64 bits SetInteger takes. For a
// 32-bit unsigned member 3000000000 stays positive, which going through a signed 32-bit value
// would not allow.
template <class K> std::int64_t Truncated(double number)
{
    return static_cast<std::int64_t>(Binding::TruncateNumber<K>(number));
}

bool SetNumber(const TypeInfo& type, void* inner, double number)
{
    switch (type.Kind)
    {
    case ValueKind::Int8:
        type.SetInteger(inner, Truncated<std::int8_t>(number));
        return true;
    case ValueKind::UInt8:
        type.SetInteger(inner, Truncated<std::uint8_t>(number));
        return true;
    case ValueKind::Int16:
        type.SetInteger(inner, Truncated<std::int16_t>(number));
        return true;
    case ValueKind::UInt16:
        type.SetInteger(inner, Truncated<std::uint16_t>(number));
        return true;
    case ValueKind::Int32:
        type.SetInteger(inner, Truncated<std::int32_t>(number));
        return true;
    case ValueKind::UInt32:
        type.SetInteger(inner, Truncated<std::uint32_t>(number));
        return true;
    case ValueKind::Int64:
        type.SetInteger(inner, Binding::TruncateNumber<std::int64_t>(number));
        return true;
    case ValueKind::UInt64:
        // The unsigned value travels through the signed parameter with its bits unchanged;
        // PushNumberOf undoes this on the way out.
        type.SetInteger(inner, static_cast<std::int64_t>(Binding::TruncateNumber<std::uint64_t>(number)));
        return true;
    case ValueKind::Float:
    case ValueKind::Double:
        type.SetReal(inner, number);
        return true;
    default:
        return false;
    }
}

bool Read(lua_State* L, int index, const TypeInfo& type, void* address, Walk& walk);

// A map entry: the key converted by the map's key kind; false skips the entry.
template <class K> bool InsertEntry(lua_State* L, const TypeInfo& map, void* inner, const K& key, Walk& walk)
{
    // Insert makes the entry and returns the address of its value. The value is reset before
    // reading because two script keys may convert to the same client key, and a record read fills
    // only the members it finds, so parts of the earlier value could otherwise remain.
    void* element = map.Insert(inner, &key);
    map.Element->Reset(element);
    // A value that does not convert is accepted only where the map can hold nothing; the entry
    // then stays as Reset left it. Otherwise the whole conversion stops, which is stricter than
    // for record members.
    if (!Read(L, -1, *map.Element, element, walk) && !map.Element->Nullable)
    {
        throw TableTextError("a map value gives nothing where nothing cannot be stored");
    }
    return true;
}

template <class K> void InsertNumberKey(lua_State* L, const TypeInfo& map, void* inner, Walk& walk)
{
    const double number = lua_tonumber(L, -2);
    if constexpr (std::is_floating_point_v<K>)
    {
        InsertEntry<K>(L, map, inner, static_cast<K>(number), walk);
    }
    else
    {
        InsertEntry<K>(L, map, inner, Binding::TruncateNumber<K>(number), walk);
    }
}

// Expects the key at -2 and the value at -1, as lua_next leaves them, and keeps both in place for
// the loop in ReadInner.
void ReadMapEntry(lua_State* L, const TypeInfo& map, void* inner, Walk& walk)
{
    const int keyType = lua_type(L, -2);
    const ValueKind kind = map.Key->Kind;
    if (keyType == LUA_TNUMBER)
    {
        switch (kind)
        {
        case ValueKind::Int8:
            return InsertNumberKey<std::int8_t>(L, map, inner, walk);
        case ValueKind::UInt8:
            return InsertNumberKey<std::uint8_t>(L, map, inner, walk);
        case ValueKind::Int16:
            return InsertNumberKey<std::int16_t>(L, map, inner, walk);
        case ValueKind::UInt16:
            return InsertNumberKey<std::uint16_t>(L, map, inner, walk);
        case ValueKind::Int32:
            return InsertNumberKey<std::int32_t>(L, map, inner, walk);
        case ValueKind::UInt32:
            return InsertNumberKey<std::uint32_t>(L, map, inner, walk);
        case ValueKind::Int64:
            return InsertNumberKey<std::int64_t>(L, map, inner, walk);
        case ValueKind::UInt64:
            return InsertNumberKey<std::uint64_t>(L, map, inner, walk);
        case ValueKind::Float:
            return InsertNumberKey<float>(L, map, inner, walk);
        case ValueKind::Double:
            return InsertNumberKey<double>(L, map, inner, walk);
        // A number key for a map with another kind of key is passed over without an error.
        default:
            return;
        }
    }
    if (keyType == LUA_TBOOLEAN && kind == ValueKind::Bool && !map.Key->Nullable)
    {
        InsertEntry<bool>(L, map, inner, lua_toboolean(L, -2) != 0, walk);
        return;
    }
    // Only real string keys get here. lua_tolstring rewrites a number key in place as a string,
    // and that would make the following lua_next lose its position. Text keys for kinds other than
    // strings and dates are skipped.
    if (keyType == LUA_TSTRING && !map.Key->Nullable)
    {
        std::size_t length = 0;
        const char* text = lua_tolstring(L, -2, &length);
        if (kind == ValueKind::String)
        {
            InsertEntry<std::string>(L, map, inner, std::string(text, length), walk);
        }
        else if (kind == ValueKind::DateTime)
        {
            InsertEntry<DateTime>(L, map, inner, ParseDate(std::string_view(text, length)), walk);
        }
    }
}

// Driven by the described members and not by the table: extra script keys are ignored, and a
// member whose key is missing or of the wrong type keeps the value it had. An empty table
// therefore still counts as a successful read. The index must be absolute, since values are pushed
// during the loop.
bool ReadRecord(lua_State* L, int index, const RecordInfo& record, void* inner, Walk& walk)
{
    for (const MemberInfo& member : record.Members)
    {
        if (LuaHelper::LuaIgnore::Has(record, member.Name))
        {
            continue;
        }
        lua_pushlstring(L, member.Name.data(), member.Name.size());
        // A raw read, so values a script object would inherit through its metatable are not picked
        // up.
        lua_rawget(L, index);
        try
        {
            (void)Read(L, lua_gettop(L), *member.Type, member.Address(inner), walk);
        }
        catch (...)
        {
            lua_pop(L, 1);
            throw;
        }
        lua_pop(L, 1);
    }
    return true;
}

// Compares script types strictly, without the interpreter's own conversions: the text "12" does
// not fill a number and the number 12 does not fill a text. False means the target was not
// written; a value of the right type with unusable content throws.
bool ReadInner(lua_State* L, int index, const TypeInfo& type, void* inner, Walk& walk)
{
    const int luaType = lua_type(L, index);
    switch (type.Kind)
    {
    case ValueKind::Bool:
        if (luaType != LUA_TBOOLEAN)
        {
            return false;
        }
        type.SetInteger(inner, lua_toboolean(L, index) != 0 ? 1 : 0);
        return true;
    case ValueKind::Int8:
    case ValueKind::UInt8:
    case ValueKind::Int16:
    case ValueKind::UInt16:
    case ValueKind::Int32:
    case ValueKind::UInt32:
    case ValueKind::Int64:
    case ValueKind::UInt64:
    case ValueKind::Float:
    case ValueKind::Double:
        return luaType == LUA_TNUMBER && SetNumber(type, inner, lua_tonumber(L, index));
    case ValueKind::Enum:
    {
        if (luaType != LUA_TSTRING || type.Enum == nullptr)
        {
            return false;
        }
        std::size_t length = 0;
        const char* text = lua_tolstring(L, index, &length);
        const auto value = type.Enum->ValueOf(std::string_view(text, length));
        if (!value)
        {
            return false;
        }
        type.SetInteger(inner, *value);
        return true;
    }
    case ValueKind::String:
    {
        if (luaType != LUA_TSTRING)
        {
            return false;
        }
        std::size_t length = 0;
        const char* text = lua_tolstring(L, index, &length);
        static_cast<std::string*>(inner)->assign(text, length);
        return true;
    }
    case ValueKind::DateTime:
    {
        if (luaType != LUA_TSTRING)
        {
            return false;
        }
        std::size_t length = 0;
        const char* text = lua_tolstring(L, index, &length);
        *static_cast<DateTime*>(inner) = ParseDate(std::string_view(text, length));
        return true;
    }
    case ValueKind::Bytes:
    {
        if (luaType != LUA_TTABLE)
        {
            return false;
        }
        DepthScope scope(L, walk);
        // Collected in a local vector and moved over at the end, so a bad element leaves the
        // target's former bytes in place.
        std::vector<std::uint8_t> bytes;
        const auto length = static_cast<lua_Integer>(lua_rawlen(L, index));
        for (lua_Integer i = 1; i <= length; ++i)
        {
            lua_rawgeti(L, index, static_cast<int>(i));
            const bool isNumber = lua_type(L, -1) == LUA_TNUMBER;
            const double number = lua_tonumber(L, -1);
            lua_pop(L, 1);
            if (!isNumber)
            {
                throw TableTextError("a byte list holds a value that is not a number");
            }
            bytes.push_back(Binding::TruncateNumber<std::uint8_t>(number));
        }
        *static_cast<std::vector<std::uint8_t>*>(inner) = std::move(bytes);
        return true;
    }
    case ValueKind::Record:
        if (luaType != LUA_TTABLE)
        {
            return false;
        }
        {
            DepthScope scope(L, walk);
            return ReadRecord(L, index, type.Record(), inner, walk);
        }
    case ValueKind::List:
    {
        if (luaType != LUA_TTABLE)
        {
            return false;
        }
        DepthScope scope(L, walk);
        // The target is emptied before any element is read, so an exception leaves it partly
        // filled. The LuaToObject templates read into a new value and drop it on failure, so their
        // callers do not see this.
        type.Clear(inner);
        const auto length = static_cast<lua_Integer>(lua_rawlen(L, index));
        // A fixed-length list (std::array) is written in place and cannot grow.
        if (type.FixedSize > 0 && static_cast<std::size_t>(length) > type.FixedSize)
        {
            throw TableTextError("a list holds more elements than its fixed length");
        }
        for (lua_Integer i = 1; i <= length; ++i)
        {
            // Script arrays count from 1 and At from 0. The address from Append is used only until
            // the next Append, which may move the elements.
            void* element = type.FixedSize > 0 ? type.At(inner, static_cast<std::size_t>(i - 1)) : type.Append(inner);
            lua_rawgeti(L, index, static_cast<int>(i));
            bool stored = false;
            try
            {
                stored = Read(L, lua_gettop(L), *type.Element, element, walk);
            }
            catch (...)
            {
                lua_pop(L, 1);
                throw;
            }
            lua_pop(L, 1);
            // With plain integer elements {1, "x"} fails as a whole; with nullable ones the second
            // element becomes nothing and keeps its position.
            if (!stored && !type.Element->Nullable)
            {
                throw TableTextError("a list element gives nothing where nothing cannot be stored");
            }
            if (!stored)
            {
                type.Element->Reset(element);
            }
        }
        return true;
    }
    case ValueKind::Map:
    {
        if (luaType != LUA_TTABLE)
        {
            return false;
        }
        DepthScope scope(L, walk);
        type.Clear(inner);
        // The nil key starts the traversal. Each lua_next takes the previous key and pushes the
        // next key and value, so the loop pops only the value.
        lua_pushnil(L);
        while (lua_next(L, index) != 0)
        {
            try
            {
                ReadMapEntry(L, type, inner, walk);
            }
            catch (...)
            {
                // On an exception the traversal ends early, so the key has to go as well as the
                // value.
                lua_pop(L, 2);
                throw;
            }
            lua_pop(L, 1);
        }
        return true;
    }
    // Sets are written out as arrays but not read back; a set target stays as it was.
    case ValueKind::Set:
        return false;
    }
    return false;
}

// Returns false and changes nothing for nil. For a nullable target the inner value has to exist
// before ReadInner can write to it, so it is created first and taken away again if nothing was
// stored.
bool Read(lua_State* L, int index, const TypeInfo& type, void* address, Walk& walk)
{
    // Nested reads push values, which would shift the meaning of an index relative to the top.
    index = lua_absindex(L, index);
    if (lua_isnoneornil(L, index))
    {
        return false;
    }
    if (!type.Nullable)
    {
        return ReadInner(L, index, type, address, walk);
    }
    // Remembers whether a value was there before: only one created by this call is removed again
    // on failure.
    const bool had = type.HasValue(address);
    void* inner = type.Emplace(address);
    bool stored = false;
    try
    {
        stored = ReadInner(L, index, type, inner, walk);
    }
    catch (...)
    {
        if (!had)
        {
            type.Reset(address);
        }
        throw;
    }
    if (!stored && !had)
    {
        type.Reset(address);
    }
    return stored;
}
} // namespace

void LuaHelper::LuaIgnore::Add(const RecordInfo& record, std::string_view member)
{
    IgnoredMembers()[&record].emplace(member);
}

// Asked for each member in both directions of conversion, so the usual case of no marks at all
// returns before any search.
bool LuaHelper::LuaIgnore::Has(const RecordInfo& record, std::string_view member)
{
    const auto& all = IgnoredMembers();
    if (all.empty())
    {
        return false;
    }
    const auto found = all.find(&record);
    return found != all.end() && found->second.find(member) != found->second.end();
}

void LuaHelper::LuaIgnore::Clear()
{
    IgnoredMembers().clear();
}

void LuaHelper::PushValue(lua_State* L, const TypeInfo& type, const void* address)
{
    Walk walk;
    const int top = lua_gettop(L);
    try
    {
        Push(L, type, address, walk);
    }
    catch (...)
    {
        // Push does not clean up when it throws; half-built tables, keys and values of several
        // levels may be on the stack, and this removes them in one step.
        lua_settop(L, top);
        throw;
    }
}

bool LuaHelper::ReadValue(lua_State* L, int index, const TypeInfo& type, void* address)
{
    Walk walk;
    const int top = lua_gettop(L);
    try
    {
        return Read(L, index, type, address, walk);
    }
    catch (...)
    {
        lua_settop(L, top);
        throw;
    }
}

Binding::LuaRef LuaHelper::ObjectToLua(lua_State* L, const TypeInfo& type, const void* address)
{
    if (L == nullptr)
    {
        return {};
    }
    // The guard takes the pushed value off the stack on each way out, so it is the returned
    // reference that keeps the new table alive.
    Binding::StackGuard guard(L);
    try
    {
        PushValue(L, type, address);
    }
    catch (const std::exception& exception)
    {
        BKDebug::LogException(exception);
        return {};
    }
    if (lua_type(L, -1) != LUA_TTABLE)
    {
        return {};
    }
    return Binding::LuaRef::FromStack(L, -1);
}

bool LuaHelper::Fill(lua_State* L, int index, const TypeInfo& type, void* address)
{
    // Demands a table even where the type could be read from a plain number or text. A wrong
    // script type returns false without a log line, unlike an exception from the conversion.
    if (L == nullptr || lua_type(L, index) != LUA_TTABLE)
    {
        return false;
    }
    try
    {
        return ReadValue(L, index, type, address);
    }
    catch (const std::exception& exception)
    {
        BKDebug::LogException(exception);
        return false;
    }
}

bool LuaHelper::Fill(const Binding::LuaRef& table, const TypeInfo& type, void* address)
{
    lua_State* L = table.State();
    if (L == nullptr)
    {
        return false;
    }
    Binding::StackGuard guard(L);
    table.Push(L);
    return Fill(L, -1, type, address);
}

bool LuaHelper::FillFromText(lua_State* L, std::string_view text, const TypeInfo& type, void* address)
{
    if (L == nullptr)
    {
        return false;
    }
    Binding::StackGuard guard(L);
    std::string message;
    if (!LuaExtensions::FromLuaString(L, text, message))
    {
        // The parser's message is dropped on purpose of this quiet form, but a table that parses
        // and then fails to convert is still logged by Fill.
        return false;
    }
    return Fill(L, -1, type, address);
}

LuaHelper::LuaPacketData LuaHelper::MakePacket(lua_State*, std::int32_t packetID, const Binding::LuaRef& table)
{
    LuaPacketData packet;
    packet.PacketID = packetID;
    // An empty reference is sent as the text "nil", so LuaString is set in either case.
    // ObjectToLua gives an empty reference for a plain number, so a packet made from the value 5
    // carries "nil".
    packet.LuaString = table.State() == nullptr ? std::string("nil") : LuaExtensions::ToLuaString(table, false);
    return packet;
}
} // namespace Brannock::LuaSystem
