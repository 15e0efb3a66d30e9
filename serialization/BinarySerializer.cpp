/*
 * Turns a value into bytes and back by walking its type description. Writer::Any and Reader::Any
 * handle collections and hand other kinds to their ValueRule, which calls Any again for record
 * members, so the two classes recurse in step and must change together. Both take the member order
 * from ForEachMember, and MinSize lets Reader refuse an impossible count before it builds
 * anything. The memos live in one shared BinaryState, whereas buffer, position and depth belong to
 * a Writer or Reader made for a single call.
 */
#include "serialization/BinarySerializer.h"

#include "foundation/runtime/ClientState.h"
#include "serialization/InstanceFactory.h"
#include "serialization/detail/Containers.h"
#include "serialization/detail/Texts.h"

#include <cstring>
#include <limits>
#include <unordered_map>
#include <unordered_set>

namespace Brannock::Tools
{
namespace
{

using Engine::Utilities::ClientState;
using Engine::Utilities::DateTime;

// Deeper nesting than this is refused on both sides (cyclic or hostile data).
constexpr int MaxDepth = 256;
// A count of elements that take no bytes at all is capped instead of bounded by the bytes left.
constexpr int64_t MaxEmptyElements = 4096;

// The member lists of one type. They hold pointers into the type's own description, which
// therefore has to outlive this entry.
struct CachedTypeData
{
    TypeHandle Type = nullptr;
    std::vector<const MemberDesc*> Properties;
    std::vector<const MemberDesc*> Fields;
};

struct BinaryState
{
    Detail::ContainerMemos Containers;
    std::unordered_map<TypeHandle, CachedTypeData> CachedTypes;
    std::unordered_map<TypeHandle, std::size_t> MinSizes;
};

BinaryState& State()
{
    return ClientState::Store<BinaryState>();
}

const CachedTypeData& GetCachedData(TypeHandle type)
{
    auto& cache = State().CachedTypes;
    const auto found = cache.find(type);
    if (found != cache.end())
    {
        return found->second;
    }
    CachedTypeData data;
    data.Type = type;
    if (const RecordMembers* members = type->RecordMembersOrNull())
    {
        for (const MemberDesc& m : members->Properties)
            data.Properties.push_back(&m);
        for (const MemberDesc& m : members->Fields)
            data.Fields.push_back(&m);
    }
    return cache.emplace(type, std::move(data)).first->second;
}

template <class F> void ForEachMember(TypeHandle type, F&& f)
{
    // The callback may recurse into other types and add entries while this reference is in use.
    // That works because unordered_map keeps references to its elements valid when it rehashes; a
    // container that moves its elements would break the walk.
    const CachedTypeData& data = GetCachedData(type);
    for (const auto* list : {&data.Properties, &data.Fields})
    {
        for (const MemberDesc* m : *list)
        {
            if (!m->Ignored)
            {
                f(*m);
            }
        }
    }
}

// The bytes of a simple kind, or the fewest its text or count takes.
std::size_t KindSize(TypeKind kind)
{
    switch (kind)
    {
    case TypeKind::Int16:
    case TypeKind::UInt16:
        return 2;
    case TypeKind::Int32:
    case TypeKind::UInt32:
    case TypeKind::Float:
    case TypeKind::List:
    case TypeKind::Set:
    case TypeKind::Map:
        return 4;
    case TypeKind::Int64:
    case TypeKind::UInt64:
    case TypeKind::Double:
    case TypeKind::Vector2:
    case TypeKind::Vector2Int:
        return 8;
    case TypeKind::Vector3:
    case TypeKind::Vector3Int:
        return 12;
    case TypeKind::Vector4:
        return 16;
    // Kinds of one byte, such as Bool and Int8, and those whose shortest form is one byte: an
    // empty text is just its length byte 0, and a Char takes at least one byte of UTF-8.
    default:
        return 1;
    }
}

// The fewest bytes a value of the type can take (a record that contains itself counts its own part as 0).
std::size_t MinSize(TypeHandle type, std::unordered_set<TypeHandle>& open)
{
    if (type->Kind == TypeKind::Enum)
        return KindSize(type->Underlying);
    if (type->Kind != TypeKind::Record)
        return KindSize(type->Kind);
    auto& sizes = State().MinSizes;
    if (const auto found = sizes.find(type); found != sizes.end())
        return found->second;
    if (!open.insert(type).second)
        return 0;
    std::size_t total = 0;
    // A record of an Int32, a String and a List comes to 4 + 1 + 4 = 9.
    ForEachMember(type, [&](const MemberDesc& m) { total += MinSize(m.Type, open); });
    // Only types on the current path stay open. If this one did, a second member of the same type
    // would count as 0 and the bound would be too low.
    open.erase(type);
    // Only the outermost total is kept, since an inner one can lack the part of a type still open.
    // If Outer holds Inner and an Int32, and Inner holds Outer and an Int32, then starting at
    // Outer gives Inner just 4 and Outer 4 + 4 = 8; the 8 is stored, the 4 is not.
    if (open.empty())
        sizes.emplace(type, total);
    return total;
}

std::size_t MinSize(TypeHandle type)
{
    std::unordered_set<TypeHandle> open;
    return MinSize(type, open);
}

// Reads the object as T with no check, so the caller must have matched T to the Kind and made sure
// an object is there.
template <class T> const T& At(const Value& value)
{
    return *static_cast<const T*>(value.Object.get());
}

class Writer
{
public:
    std::vector<uint8_t> Bytes;

    // A collection is its element count in 4 bytes followed by the elements, so a List of the
    // Int32 values 7 and 8 takes 4 + 4 + 4 = 12 bytes.
    void Any(TypeHandle type, const Value& value, bool top)
    {
        if (!type->IsContainer())
        {
            ValueRule(type, value);
            return;
        }
        if (!value.HasValue())
        {
            if (top)
                throw SerializationError("the " + type->Name + " to write is absent");
            // Below the top an absent collection is written as count 0, so it reads back as an
            // empty one and the difference is lost.
            Int(int32_t{0});
            return;
        }
        const std::size_t count = type->Size(value.Object.get());
        // The count is stored as a signed 32-bit number, and Reader refuses negative ones, so a
        // larger size must stop here before the cast.
        if (count > static_cast<std::size_t>(std::numeric_limits<int32_t>::max()))
            throw SerializationError("a collection of " + std::to_string(count) + " elements is too large");
        Enter();
        Int(static_cast<int32_t>(count));
        type->ForEach(value.Object,
                      [&](const Value* key, const Value& element)
                      {
                          // The key goes out before its element because Reader::Any takes them in
                          // that order; a null key means there is none to write.
                          if (key != nullptr)
                              Any(type->Key, *key, false);
                          Any(type->Element, element, false);
                      });
        --m_Depth;
    }

private:
    int m_Depth = 0;

    void Enter()
    {
        // Collections and records each count as one level: the 256th is accepted and the 257th
        // throws. A throw leaves m_Depth raised, which does not matter because the Writer is
        // dropped with the failed call.
        if (++m_Depth > MaxDepth)
            throw SerializationError("values are nested too deeply");
    }

    // Copies the bytes as they lie in memory, so numbers have the byte order of the machine and
    // floats keep their exact bits.
    template <class T> void Int(T number)
    {
        uint8_t raw[sizeof(T)];
        std::memcpy(raw, &number, sizeof(T));
        Bytes.insert(Bytes.end(), raw, raw + sizeof(T));
    }

    // The length in bytes comes first, in groups of 7 bits, lowest first, with the high bit set on
    // each byte that has another after it. A text of 300 bytes starts with AC 02: the low 7 bits
    // are 0x2C, which with 0x80 makes AC, and 300 >> 7 is 2.
    void Text(std::string_view text)
    {
        auto length = static_cast<uint32_t>(text.size());
        if (text.size() > static_cast<std::size_t>(std::numeric_limits<int32_t>::max()))
            throw SerializationError("a text is too long");
        while (length >= 0x80)
        {
            Bytes.push_back(static_cast<uint8_t>(length | 0x80));
            length >>= 7;
        }
        Bytes.push_back(static_cast<uint8_t>(length));
        Bytes.insert(Bytes.end(), text.begin(), text.end());
    }

    void ValueRule(TypeHandle type, const Value& given)
    {
        if (type->Kind == TypeKind::Record)
        {
            // The form has no mark for an absent record, so unlike a collection or a simple value
            // it cannot be written without an object.
            if (!given.HasValue())
                throw SerializationError("a record value of " + type->Name + " is absent");
            Enter();
            ForEachMember(type,
                          [&](const MemberDesc& m)
                          {
                              if (!m.CanRead)
                                  throw SerializationError("property " + m.Name + " of " + type->Name +
                                                           " cannot be read");
                              Any(m.Type, m.Get(given.Object), false);
                          });
            --m_Depth;
            return;
        }
        if (type->Kind == TypeKind::String)
        {
            Text(given.HasValue() ? At<std::string>(given) : std::string());
            return;
        }
        // An absent simple value is written as its zero value.
        const Value value = given.HasValue() ? given : Value{type, type->MakeZero()};
        switch (type->Kind)
        {
        case TypeKind::DateTime:
        {
            Text(Detail::FormatDate(At<DateTime>(value)));
            break;
        }
        case TypeKind::Vector2:
            Int(At<Stage::Vector2>(value).x), Int(At<Stage::Vector2>(value).y);
            break;
        case TypeKind::Vector2Int:
            Int(At<Stage::Vector2Int>(value).x), Int(At<Stage::Vector2Int>(value).y);
            break;
        case TypeKind::Vector3:
        {
            const auto& v = At<Stage::Vector3>(value);
            Int(v.x), Int(v.y), Int(v.z);
            break;
        }
        case TypeKind::Vector3Int:
        {
            const auto& v = At<Stage::Vector3Int>(value);
            Int(v.x), Int(v.y), Int(v.z);
            break;
        }
        case TypeKind::Vector4:
        {
            const auto& v = At<Stage::Vector4>(value);
            Int(v.x), Int(v.y), Int(v.z), Int(v.w);
            break;
        }
        case TypeKind::Color:
            Text(Detail::FormatColor(At<Stage::Color>(value)));
            break;
        case TypeKind::Char:
        {
            const auto utf8 = Detail::EncodeChar(At<char16_t>(value));
            if (!utf8)
                throw SerializationError("a character that is a surrogate half has no UTF-8 form");
            Bytes.insert(Bytes.end(), utf8->begin(), utf8->end());
            break;
        }
        case TypeKind::Bool:
            Bytes.push_back(At<bool>(value) ? 1 : 0);
            break;
        case TypeKind::Int8:
            Int(At<int8_t>(value));
            break;
        case TypeKind::UInt8:
            Int(At<uint8_t>(value));
            break;
        case TypeKind::Int16:
            Int(At<int16_t>(value));
            break;
        case TypeKind::UInt16:
            Int(At<uint16_t>(value));
            break;
        case TypeKind::Int32:
            Int(At<int32_t>(value));
            break;
        case TypeKind::UInt32:
            Int(At<uint32_t>(value));
            break;
        case TypeKind::Int64:
            Int(At<int64_t>(value));
            break;
        case TypeKind::UInt64:
            Int(At<uint64_t>(value));
            break;
        case TypeKind::Float:
            Int(At<float>(value));
            break;
        case TypeKind::Double:
            Int(At<double>(value));
            break;
        case TypeKind::Enum:
        {
            // An enumeration is its integer, in its own width.
            const int64_t number = type->GetInteger(value.Object.get());
            // Casting to the unsigned type of the same width keeps the low bits, so signed and
            // unsigned can share a case: -1 in an Int8 enumeration is written as FF. Reader has to
            // tell the two apart to get the sign back.
            switch (type->Underlying)
            {
            case TypeKind::Int8:
            case TypeKind::UInt8:
                Int(static_cast<uint8_t>(number));
                break;
            case TypeKind::Int16:
            case TypeKind::UInt16:
                Int(static_cast<uint16_t>(number));
                break;
            case TypeKind::Int32:
            case TypeKind::UInt32:
                Int(static_cast<uint32_t>(number));
                break;
            default:
                Int(number);
                break;
            }
            break;
        }
        default:
            break;
        }
    }
};

// Consumes the bytes from front to back. Each read calls Need before it moves m_At, so the
// position never passes the end and the subtraction in Left cannot wrap.
class Reader
{
public:
    explicit Reader(std::span<const uint8_t> bytes) : m_Bytes(bytes) {}

    Value Any(TypeHandle type)
    {
        if (!type->IsContainer())
            return ValueRule(type);
        const int64_t count = Count(type);
        Enter();
        Value collection = State().Containers.CreateFor(type);
        void* object = collection.Object.get();
        for (int64_t i = 0; i < count; ++i)
        {
            if (type->Kind == TypeKind::List)
                type->Append(object, Any(type->Element));
            else if (type->Kind == TypeKind::Set)
                type->Add(object, Any(type->Element));
            else
            {
                // The key needs its own statement: C++ does not fix the order in which arguments
                // are evaluated, so inside the call below the element could be read first.
                const Value key = Any(type->Key);
                if (!type->Insert(object, key, Any(type->Element)))
                    throw SerializationError("a dictionary receives the same key twice");
            }
        }
        --m_Depth;
        return collection;
    }

private:
    std::span<const uint8_t> m_Bytes;
    std::size_t m_At = 0;
    int m_Depth = 0;

    std::size_t Left() const { return m_Bytes.size() - m_At; }

    void Need(std::size_t n)
    {
        if (n > Left())
            throw SerializationError("the bytes end before the value is complete");
    }

    void Enter()
    {
        if (++m_Depth > MaxDepth)
            throw SerializationError("values are nested too deeply");
    }

    template <class T> T Int()
    {
        Need(sizeof(T));
        T number;
        std::memcpy(&number, m_Bytes.data() + m_At, sizeof(T));
        m_At += sizeof(T);
        return number;
    }

    int64_t Count(TypeHandle type)
    {
        const int32_t count = Int<int32_t>();
        if (count < 0)
            throw SerializationError("a negative count of " + type->Name);
        const std::size_t each =
            type->Kind == TypeKind::Map ? MinSize(type->Key) + MinSize(type->Element) : MinSize(type->Element);
        // With 10 bytes left, a List of Int32 may have 2 elements (8 bytes), while 3 would need 12
        // and throws. When an element can take no bytes, such as a record whose members are all
        // ignored, the bytes left say nothing about the count, so the fixed cap applies.
        if (each == 0 ? count > MaxEmptyElements : static_cast<uint64_t>(count) * each > Left())
            throw SerializationError("a count of " + std::to_string(count) + " exceeds what the bytes left hold");
        return count;
    }

    std::string Text()
    {
        uint32_t length = 0;
        for (int shift = 0;; shift += 7)
        {
            // Five groups, at shifts 0, 7, 14, 21 and 28, cover 32 bits; a sixth would shift past
            // the width of length.
            if (shift == 35)
                throw SerializationError("a text length runs past 5 bytes");
            const auto byte = Int<uint8_t>();
            length |= static_cast<uint32_t>(byte & 0x7F) << shift;
            if ((byte & 0x80) == 0)
                break;
        }
        if (length > static_cast<uint32_t>(std::numeric_limits<int32_t>::max()))
            throw SerializationError("a text length is negative");
        // Checked before the string is built, so a length beyond the bytes left allocates nothing.
        Need(length);
        std::string text(reinterpret_cast<const char*>(m_Bytes.data() + m_At), length);
        m_At += length;
        return text;
    }

    Value ValueRule(TypeHandle type)
    {
        switch (type->Kind)
        {
        case TypeKind::DateTime:
        {
            const std::string text = Text();
            if (text.empty())
                return Value::Of(DateTime());
            const auto date = Detail::ParseDate(text, false);
            if (!date)
                throw SerializationError("\"" + text + "\" is not a date in the form yyyy-MM-dd HH:mm:ss");
            return Value::Of(*date);
        }
        case TypeKind::Vector2:
        {
            // All components but the last go into locals, here and in the cases below, because
            // constructor arguments have no fixed order of evaluation and y could otherwise take
            // the bytes of x.
            const float x = Int<float>();
            return Value::Of(Stage::Vector2(x, Int<float>()));
        }
        case TypeKind::Vector2Int:
        {
            const int32_t x = Int<int32_t>();
            return Value::Of(Stage::Vector2Int(x, Int<int32_t>()));
        }
        case TypeKind::Vector3:
        {
            const float x = Int<float>();
            const float y = Int<float>();
            return Value::Of(Stage::Vector3(x, y, Int<float>()));
        }
        case TypeKind::Vector3Int:
        {
            const int32_t x = Int<int32_t>();
            const int32_t y = Int<int32_t>();
            return Value::Of(Stage::Vector3Int(x, y, Int<int32_t>()));
        }
        case TypeKind::Vector4:
        {
            const float x = Int<float>();
            const float y = Int<float>();
            const float z = Int<float>();
            return Value::Of(Stage::Vector4(x, y, z, Int<float>()));
        }
        case TypeKind::Color:
        {
            const std::string text = Text();
            const auto color = Detail::ParseColor(text);
            if (!color)
                throw SerializationError("\"" + text + "\" is not a colour");
            return Value::Of(*color);
        }
        case TypeKind::String:
            return Value::Of(Text());
        case TypeKind::Char:
        {
            Need(1);
            const auto lead = m_Bytes[m_At];
            // A Char has no length in front, so the first byte gives it: C3 in C3 A9 means 2
            // bytes, E2 in E2 82 AC means 3. A continuation byte such as 82, or a lead of F0 and
            // up, gives 0 and is refused.
            const std::size_t length = lead < 0x80 ? 1 : (lead & 0xE0) == 0xC0 ? 2 : (lead & 0xF0) == 0xE0 ? 3 : 0;
            if (length == 0)
                throw SerializationError("a character is not 1 to 3 bytes of UTF-8");
            Need(length);
            const auto c =
                Detail::ParseChar(std::string_view(reinterpret_cast<const char*>(m_Bytes.data() + m_At), length));
            if (!c)
                throw SerializationError("a character is not valid UTF-8 of one 16-bit character");
            m_At += length;
            return Value::Of(*c);
        }
        case TypeKind::Bool:
            return Value::Of(Int<uint8_t>() != 0);
        case TypeKind::Int8:
            return Value::Of(Int<int8_t>());
        case TypeKind::UInt8:
            return Value::Of(Int<uint8_t>());
        case TypeKind::Int16:
            return Value::Of(Int<int16_t>());
        case TypeKind::UInt16:
            return Value::Of(Int<uint16_t>());
        case TypeKind::Int32:
            return Value::Of(Int<int32_t>());
        case TypeKind::UInt32:
            return Value::Of(Int<uint32_t>());
        case TypeKind::Int64:
            return Value::Of(Int<int64_t>());
        case TypeKind::UInt64:
            return Value::Of(Int<uint64_t>());
        case TypeKind::Float:
            return Value::Of(Int<float>());
        case TypeKind::Double:
            return Value::Of(Int<double>());
        case TypeKind::Enum:
        {
            int64_t number = 0;
            // Unlike in Writer, the sign matters here: the byte FF becomes -1 for Int8 and 255 for
            // UInt8.
            switch (type->Underlying)
            {
            case TypeKind::Int8:
                number = Int<int8_t>();
                break;
            case TypeKind::UInt8:
                number = Int<uint8_t>();
                break;
            case TypeKind::Int16:
                number = Int<int16_t>();
                break;
            case TypeKind::UInt16:
                number = Int<uint16_t>();
                break;
            case TypeKind::Int32:
                number = Int<int32_t>();
                break;
            case TypeKind::UInt32:
                number = Int<uint32_t>();
                break;
            default:
                number = Int<int64_t>();
                break;
            }
            Value value{type, type->MakeZero()};
            type->SetInteger(value.Object.get(), number);
            return value;
        }
        default:
            break;
        }
        Enter();
        // Records arrive here, since no case above takes them. The instance is made first and then
        // filled member by member, so the type needs a public parameterless constructor, or
        // CreateInstance throws.
        Value record = InstanceFactory::CreateInstance(type);
        ForEachMember(type,
                      [&](const MemberDesc& m)
                      {
                          // Throws rather than skips, because the member's bytes are in the data
                          // and would be taken for the next member. Marking a read-only member
                          // Ignored leaves it out on both sides.
                          if (!m.CanWrite)
                              throw SerializationError("property " + m.Name + " of " + type->Name +
                                                       " cannot be assigned");
                          m.Set(record.Object.get(), Any(m.Type));
                      });
        --m_Depth;
        return record;
    }
};

} // namespace

std::vector<uint8_t> BinarySerializer::SerializeValue(TypeHandle declared, const Value& value)
{
    Writer writer;
    writer.Any(declared, value, true);
    // Bytes is a member, not a local variable, so without std::move the return would copy the
    // buffer.
    return std::move(writer.Bytes);
}

Value BinarySerializer::DeserializeValue(TypeHandle declared, std::span<const uint8_t> byteData)
{
    Reader reader(byteData);
    // Reading stops once the declared type is complete; bytes after it are neither used nor
    // reported.
    return reader.Any(declared);
}

Value BinarySerializer::CreateList(TypeHandle elementType)
{
    return State().Containers.CreateList(elementType);
}

Value BinarySerializer::CreateHashSet(TypeHandle elementType)
{
    return State().Containers.CreateHashSet(elementType);
}

Value BinarySerializer::CreateDictionary(TypeHandle keyType, TypeHandle valueType)
{
    return State().Containers.CreateDictionary(keyType, valueType);
}

// Must not run while a value is being written or read, for instance from a property getter,
// because ForEachMember is then still using a reference into CachedTypes.
void BinarySerializer::ClearCache()
{
    auto& state = State();
    state.Containers.Clear();
    state.CachedTypes.clear();
    state.MinSizes.clear();
}

std::size_t BinarySerializer::CachedTypeCount()
{
    return State().CachedTypes.size();
}

} // namespace Brannock::Tools
