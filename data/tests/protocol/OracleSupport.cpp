/*
 * Fills records and protobuf messages with random data and checks that a record holds the same
 * content as a message, with Google's protobuf as the reference. Records are walked through their
 * RecordInfo and TypeInfo, messages through descriptors and reflection, and the two are paired by
 * member tag and field number. Filling and comparing both recurse into nested records, and a depth
 * counter passed down the calls ends the filling. Differences are reported as gtest failures
 * labelled with a path to the member, so the comparison functions must run inside a test.
 */
#include "data/tests/protocol/OracleSupport.h"

#include "foundation/reflection/DateTime.h"

#include <gtest/gtest.h>

#include <google/protobuf/descriptor.h>
#include <google/protobuf/unknown_field_set.h>

#include <limits>
#include <map>
#include <memory>
#include <ostream>
#include <set>
#include <vector>

namespace Oracle
{

using Brannock::Engine::Reflection::MemberInfo;
using Brannock::Engine::Reflection::TypeInfo;
using Brannock::Engine::Reflection::ValueKind;
using Brannock::Engine::Utilities::DateTime;
using google::protobuf::FieldDescriptor;
using google::protobuf::Message;
using google::protobuf::Reflection;

namespace
{

// A DateTime message stores a signed distance from this tick count, so a value of 0 with a scale
// from 0 to 5 means Epoch itself, not tick 0.
constexpr int64_t Epoch = 621'355'968'000'000'000;
// The largest tick count generated here, and the result for a message with scale 15 and value 1.
constexpr int64_t MaxTicks = 3'155'378'975'999'999'999;
// Ticks per unit, indexed by the scale in field 2 of a DateTime message. The order is part of the
// format: moving an entry changes the meaning of every scale after it.
constexpr int64_t Units[] = {864'000'000'000, 36'000'000'000, 600'000'000, 10'000'000, 10'000, 1};

// True for about percent out of 100 draws; 0 never succeeds and 100 always does. Each call
// advances the shared generator, so adding or removing a draw anywhere changes all later values
// produced from the same seed.
bool Chance(std::mt19937_64& random, int percent)
{
    return static_cast<int>(random() % 100) < percent;
}

// Mixes edge values with ordinary ones: zero, -1 to -1000, the lowest and highest value, 0 to 199,
// and any bit pattern. When wide is false each result fits in 32 bits, so callers can narrow it
// without loss.
int64_t RandomInteger(std::mt19937_64& random, bool wide)
{
    switch (random() % 6)
    {
    case 0:
        return 0;
    case 1:
        return -static_cast<int64_t>(random() % 1000) - 1;
    case 2:
        return wide ? std::numeric_limits<int64_t>::min() : std::numeric_limits<int32_t>::min();
    case 3:
        return wide ? std::numeric_limits<int64_t>::max() : std::numeric_limits<int32_t>::max();
    case 4:
        return static_cast<int64_t>(random() % 200);
    default:
        return wide ? static_cast<int64_t>(random()) : static_cast<int32_t>(random());
    }
}

// Joins 0 to 23 pieces. Each piece is a complete UTF-8 sequence, so the result is valid UTF-8
// however they are combined; a piece holding part of a character would break that.
std::string RandomText(std::mt19937_64& random)
{
    static const char* const s_Pieces[] = {"a", "Z", "0", " ", "_", ";", "Đ", "ư", "ờ", "ng", "\xE1\xBB\x87", ":"};
    std::string text;
    const int length = static_cast<int>(random() % 24);
    for (int i = 0; i < length; ++i)
    {
        text += s_Pieces[random() % std::size(s_Pieces)];
    }
    return text;
}

// Gives 0 to 11 bytes of any value, including zero bytes and sequences that are not valid UTF-8,
// so the result suits bytes fields and not string fields.
std::string RandomBytes(std::mt19937_64& random)
{
    std::string bytes(random() % 12, '\0');
    for (char& byte : bytes)
    {
        byte = static_cast<char>(random());
    }
    return bytes;
}

// Every result lies between 0 and MaxTicks: the maximum, Epoch, an arbitrary tick count, or, in
// two of five cases, a whole number of units away from Epoch.
int64_t RandomTicks(std::mt19937_64& random)
{
    switch (random() % 5)
    {
    case 0:
        return MaxTicks;
    case 1:
        return Epoch;
    case 2:
        return static_cast<int64_t>(random() % static_cast<uint64_t>(MaxTicks));
    default:
    {
        // A whole number of some unit, so that every scale gets used.
        const int64_t unit = Units[random() % std::size(Units)];
        // The bounds keep the sum below within 0 to MaxTicks. For the first unit, low is -719162
        // and high is 2932896; low lands exactly on tick 0, and high + 1 would pass MaxTicks.
        const int64_t low = -(Epoch / unit);
        const int64_t high = (MaxTicks - Epoch) / unit;
        const int64_t amount = low + static_cast<int64_t>(random() % static_cast<uint64_t>(high - low + 1));
        return Epoch + amount * unit;
    }
    }
}

// Recognises the type by its short name, without its package, so a DateTime message from any
// package matches.
bool IsDateTime(const FieldDescriptor* field)
{
    return field->cpp_type() == FieldDescriptor::CPPTYPE_MESSAGE && field->message_type()->name() == "DateTime";
}

// Writes a value and scale that TicksOfDateTimeMessage can turn back into a tick count from 0 to
// MaxTicks. The message must have an int64 field numbered 1 and an int32 field numbered 2.
void FillDateTime(Message& message, std::mt19937_64& random)
{
    const auto* descriptor = message.GetDescriptor();
    const Reflection* reflection = message.GetReflection();
    // Draws 0 to 5 are real scales and index Units. Draw 6 stands for the special scale 15, whose
    // value is only a marker: 1 for MaxTicks, -1 for tick 0.
    const int scale = static_cast<int>(random() % 7);
    int64_t value = 0;
    if (scale == 6)
    {
        value = Chance(random, 50) ? 1 : -1;
    }
    else
    {
        const int64_t unit = Units[scale];
        const int64_t low = -(Epoch / unit);
        const int64_t high = (MaxTicks - Epoch) / unit;
        value = Chance(random, 20) ? 0 : low + static_cast<int64_t>(random() % static_cast<uint64_t>(high - low + 1));
    }
    // A zero value, and below a zero scale, is left unset about half the time, so the reader also
    // meets messages that lack one or both fields.
    if (value != 0 || Chance(random, 50))
    {
        reflection->SetInt64(&message, descriptor->FindFieldByNumber(1), value);
    }
    if (scale != 0 || Chance(random, 50))
    {
        reflection->SetInt32(&message, descriptor->FindFieldByNumber(2), scale == 6 ? 15 : scale);
    }
}

// Sets a singular field or appends one element to a repeated one. Despite the name it also takes
// message fields: a DateTime gets its special filling, and any other message goes back to
// FillGoogle one level deeper.
void FillScalar(Message& message, const FieldDescriptor* field, std::mt19937_64& random, int depth)
{
    const Reflection* reflection = message.GetReflection();
    const bool repeated = field->is_repeated();
    switch (field->cpp_type())
    {
    case FieldDescriptor::CPPTYPE_INT32:
    {
        const auto value = static_cast<int32_t>(RandomInteger(random, false));
        repeated ? reflection->AddInt32(&message, field, value) : reflection->SetInt32(&message, field, value);
        break;
    }
    case FieldDescriptor::CPPTYPE_INT64:
    {
        const int64_t value = RandomInteger(random, true);
        repeated ? reflection->AddInt64(&message, field, value) : reflection->SetInt64(&message, field, value);
        break;
    }
    case FieldDescriptor::CPPTYPE_BOOL:
    {
        const bool value = Chance(random, 50);
        repeated ? reflection->AddBool(&message, field, value) : reflection->SetBool(&message, field, value);
        break;
    }
    case FieldDescriptor::CPPTYPE_STRING:
    {
        // Bytes and string fields share one C++ type, so only the declared type tells them apart;
        // text must stay valid UTF-8.
        std::string value = field->type() == FieldDescriptor::TYPE_BYTES ? RandomBytes(random) : RandomText(random);
        repeated ? reflection->AddString(&message, field, std::move(value))
                 : reflection->SetString(&message, field, std::move(value));
        break;
    }
    case FieldDescriptor::CPPTYPE_MESSAGE:
    {
        Message* sub = repeated ? reflection->AddMessage(&message, field) : reflection->MutableMessage(&message, field);
        if (IsDateTime(field))
        {
            FillDateTime(*sub, random);
        }
        else
        {
            FillGoogle(*sub, random, depth + 1);
        }
        break;
    }
    default:
        ADD_FAILURE() << "unexpected field type of " << field->full_name();
    }
}

// Our value of a scalar-like element (integers, bool, string, bytes) as text and number for comparison.
struct Scalar
{
    // Only one of the two members is filled for a given type and the other keeps its default, so
    // comparing both is enough for numbers and text alike.
    int64_t Number = 0;
    std::string Text;
    bool operator==(const Scalar&) const = default;
    // gtest finds this function by name and uses it to print both sides of a failed comparison.
    friend void PrintTo(const Scalar& scalar, std::ostream* out)
    {
        *out << scalar.Number << " \"" << scalar.Text << '"';
    }
};

// Reads integers and bools into Number, strings and bytes into Text. A string or bytes value must
// not be null, because its inner pointer is dereferenced; a kind outside these gives an empty
// Scalar.
Scalar OurScalar(const TypeInfo& type, const void* value)
{
    Scalar scalar;
    if (type.IsInteger() || type.Kind == ValueKind::Bool)
    {
        scalar.Number = type.GetInteger(value);
    }
    else if (type.Kind == ValueKind::String)
    {
        scalar.Text = *static_cast<const std::string*>(type.Inner(value));
    }
    else if (type.Kind == ValueKind::Bytes)
    {
        const auto& bytes = *static_cast<const std::vector<uint8_t>*>(type.Inner(value));
        scalar.Text.assign(bytes.begin(), bytes.end());
    }
    return scalar;
}

// An index of 0 or more reads that element of a repeated field; a negative index reads a singular
// field. Reading an unset singular field gives its default and is no error.
Scalar GoogleScalar(const Message& message, const FieldDescriptor* field, int index)
{
    const Reflection* reflection = message.GetReflection();
    Scalar scalar;
    const bool repeated = index >= 0;
    switch (field->cpp_type())
    {
    case FieldDescriptor::CPPTYPE_INT32:
        scalar.Number =
            repeated ? reflection->GetRepeatedInt32(message, field, index) : reflection->GetInt32(message, field);
        break;
    case FieldDescriptor::CPPTYPE_INT64:
        scalar.Number =
            repeated ? reflection->GetRepeatedInt64(message, field, index) : reflection->GetInt64(message, field);
        break;
    case FieldDescriptor::CPPTYPE_BOOL:
        scalar.Number =
            repeated ? reflection->GetRepeatedBool(message, field, index) : reflection->GetBool(message, field);
        break;
    case FieldDescriptor::CPPTYPE_STRING:
        scalar.Text =
            repeated ? reflection->GetRepeatedString(message, field, index) : reflection->GetString(message, field);
        break;
    default:
        ADD_FAILURE() << "not a scalar: " << field->full_name();
    }
    return scalar;
}

// Compares the declared field type, not the C++ type, so an Int32 member does not fit a sint32
// field although both hold an int32_t, and String and Bytes stay distinct. Collections and other
// kinds fit nothing here; their elements are checked one by one.
bool KindFits(const TypeInfo& type, const FieldDescriptor* field)
{
    switch (type.Kind)
    {
    case ValueKind::Int32:
        return field->type() == FieldDescriptor::TYPE_INT32;
    case ValueKind::Int64:
        return field->type() == FieldDescriptor::TYPE_INT64;
    case ValueKind::Bool:
        return field->type() == FieldDescriptor::TYPE_BOOL;
    case ValueKind::String:
        return field->type() == FieldDescriptor::TYPE_STRING;
    case ValueKind::Bytes:
        return field->type() == FieldDescriptor::TYPE_BYTES;
    case ValueKind::DateTime:
        return IsDateTime(field);
    case ValueKind::Record:
        return field->type() == FieldDescriptor::TYPE_MESSAGE && !IsDateTime(field);
    default:
        return false;
    }
}

// Collects element pointers in visiting order, and none for a null collection, so callers can
// treat null and empty alike. The pointers are used after the visit ends, so the collection must
// not change meanwhile.
std::vector<const void*> Elements(const TypeInfo& type, const void* inner)
{
    std::vector<const void*> elements;
    if (inner != nullptr)
    {
        type.Visit(inner, [&](const void*, const void* element) { elements.push_back(element); });
    }
    return elements;
}

// Compares one list element, map value or singular member with its field; index follows the
// convention of GoogleScalar. Records go back to ExpectSame, while everything else is compared as
// a Scalar.
void ExpectElement(const TypeInfo& type, const void* element, const Message& message, const FieldDescriptor* field,
                   int index, bool strictNull, const std::string& path)
{
    if (type.Kind == ValueKind::Record)
    {
        const void* record = type.Inner(element);
        // A record inside a collection has to exist, since the message always has an element
        // there. The assertion leaves only this function, so the caller goes on with the next
        // element.
        ASSERT_NE(record, nullptr) << path;
        const Message& sub = index >= 0 ? message.GetReflection()->GetRepeatedMessage(message, field, index)
                                        : message.GetReflection()->GetMessage(message, field);
        ExpectSame(type.Record(), record, sub, strictNull, path);
    }
    else
    {
        EXPECT_TRUE(KindFits(type, field)) << path << " kind";
        EXPECT_EQ(OurScalar(type, element), GoogleScalar(message, field, index)) << path;
    }
}

// Compares one member with its field. With strictNull, an empty collection must be null and an
// absent number must equal freshValue, the same member of a newly created record. Without it, null
// and empty collections are equal and an absent number must equal the field's default.
void ExpectMember(const MemberInfo& member, const void* value, const void* freshValue, const Message& message,
                  const FieldDescriptor* field, bool strictNull, const std::string& path)
{
    const TypeInfo& type = *member.Type;
    const Reflection* reflection = message.GetReflection();
    switch (type.Kind)
    {
    case ValueKind::List:
    case ValueKind::Set:
    case ValueKind::Map:
    {
        ASSERT_TRUE(field->is_repeated()) << path << " is a collection";
        const int count = reflection->FieldSize(message, field);
        const void* inner = type.Inner(value);
        if (strictNull && count == 0)
        {
            EXPECT_EQ(inner, nullptr) << path << " without elements must be null";
        }
        if (type.Kind == ValueKind::List)
        {
            ASSERT_FALSE(field->is_map()) << path;
            const auto elements = Elements(type, inner);
            // Stops before the loop when the sizes differ, because the loop indexes elements up to
            // count.
            ASSERT_EQ(static_cast<int>(elements.size()), count) << path;
            for (int i = 0; i < count; ++i)
            {
                ExpectElement(*type.Element, elements[i], message, field, i, strictNull,
                              path + "[" + std::to_string(i) + "]");
            }
        }
        else if (type.Kind == ValueKind::Set)
        {
            // Sets compare by content: order and duplicates in the message do not matter, so 5, 3,
            // 5 there matches a set of 3 and 5. The elements must be integers.
            std::set<int64_t> ours;
            for (const void* element : Elements(type, inner))
            {
                ours.insert(type.Element->GetInteger(element));
            }
            std::set<int64_t> theirs;
            for (int i = 0; i < count; ++i)
            {
                theirs.insert(GoogleScalar(message, field, i).Number);
            }
            EXPECT_EQ(ours, theirs) << path;
        }
        else
        {
            ASSERT_TRUE(field->is_map()) << path;
            std::map<int64_t, const void*> ours;
            if (inner != nullptr)
            {
                type.Visit(inner,
                           [&](const void* key, const void* element) { ours[type.Key->GetInteger(key)] = element; });
            }
            // Entries as Google parsed them; a repeated key keeps its last entry.
            std::map<int64_t, int> theirs;
            const FieldDescriptor* keyField = field->message_type()->map_key();
            const FieldDescriptor* valueField = field->message_type()->map_value();
            for (int i = 0; i < count; ++i)
            {
                const Message& entry = reflection->GetRepeatedMessage(message, field, i);
                // Maps each key to the index of its last entry. Entries with keys 7, 2, 7 give 2
                // at index 1 and 7 at index 2. An entry without a key reads as the default key.
                theirs[GoogleScalar(entry, keyField, -1).Number] = i;
            }
            // Equal sizes here, together with the lookup of each key below, prove that both sides
            // have the same keys.
            ASSERT_EQ(ours.size(), theirs.size()) << path;
            for (const auto& [key, index] : theirs)
            {
                ASSERT_TRUE(ours.contains(key)) << path << " key " << key;
                const Message& entry = reflection->GetRepeatedMessage(message, field, index);
                // An entry is itself a message whose value is a singular field, hence the index
                // -1. If the entry has no value, our element is compared with that field's
                // default.
                ExpectElement(*type.Element, ours[key], entry, valueField, -1, strictNull,
                              path + "[" + std::to_string(key) + "]");
            }
        }
        break;
    }
    case ValueKind::DateTime:
    {
        ASSERT_TRUE(KindFits(type, field)) << path << " kind";
        // An absent message means tick 0, while a present but empty one has value 0 and scale 0
        // and so means Epoch. HasField has to be asked first to keep the two apart.
        const int64_t expected =
            reflection->HasField(message, field) ? TicksOfDateTimeMessage(reflection->GetMessage(message, field)) : 0;
        EXPECT_EQ(static_cast<const DateTime*>(value)->Ticks(), expected) << path;
        break;
    }
    case ValueKind::Record:
    {
        ASSERT_TRUE(KindFits(type, field)) << path << " kind";
        const void* record = type.Inner(value);
        // A null record must go with an unset field and an existing record with a set one, so an
        // empty nested message still needs a record.
        ASSERT_EQ(record != nullptr, reflection->HasField(message, field)) << path << " presence";
        if (record != nullptr)
        {
            ExpectSame(type.Record(), record, reflection->GetMessage(message, field), strictNull, path);
        }
        break;
    }
    case ValueKind::String:
    case ValueKind::Bytes:
        ASSERT_FALSE(field->is_repeated()) << path;
        // Presence is compared before content, so a string that has a value but is empty does not
        // match an unset field.
        EXPECT_EQ(type.HasValue(value), reflection->HasField(message, field)) << path << " presence";
        if (type.HasValue(value))
        {
            ExpectElement(type, value, message, field, -1, strictNull, path);
        }
        break;
    default:
        ASSERT_FALSE(field->is_repeated()) << path;
        if (reflection->HasField(message, field) || !strictNull)
        {
            ExpectElement(type, value, message, field, -1, strictNull, path);
        }
        else
        {
            // A decoded record keeps, for an absent number, the value a new record starts with.
            EXPECT_TRUE(KindFits(type, field)) << path << " kind";
            EXPECT_EQ(OurScalar(type, value), OurScalar(type, freshValue)) << path << " absent";
        }
    }
}

// Declared ahead because FillElement and FillValue call each other for nested collections.
void FillValue(const TypeInfo& type, void* value, std::mt19937_64& random, int depth);

// Record elements are always created, never left null, as ExpectElement demands. No depth check is
// needed here: a list at depth 2 creates records at depth 3, whose own collections stay empty and
// whose record members are reset.
void FillElement(const TypeInfo& type, void* element, std::mt19937_64& random, int depth)
{
    if (type.Kind == ValueKind::Record)
    {
        FillOurs(type.Record(), type.Emplace(element), random, depth + 1);
    }
    else
    {
        FillValue(type, element, random, depth);
    }
}

// Overwrites one value with random content of its kind. A nullable value is reset in about one of
// five calls, whatever its kind.
void FillValue(const TypeInfo& type, void* value, std::mt19937_64& random, int depth)
{
    if (type.Nullable && Chance(random, 20))
    {
        type.Reset(value);
        return;
    }
    switch (type.Kind)
    {
    case ValueKind::Bool:
        type.SetInteger(value, Chance(random, 50) ? 1 : 0);
        break;
    case ValueKind::Int32:
        type.SetInteger(value, RandomInteger(random, false));
        break;
    case ValueKind::Int64:
        type.SetInteger(value, RandomInteger(random, true));
        break;
    case ValueKind::String:
        *static_cast<std::string*>(type.Emplace(value)) = RandomText(random);
        break;
    case ValueKind::Bytes:
    {
        const std::string bytes = RandomBytes(random);
        static_cast<std::vector<uint8_t>*>(type.Emplace(value))->assign(bytes.begin(), bytes.end());
        break;
    }
    case ValueKind::DateTime:
        *static_cast<DateTime*>(value) = Chance(random, 10) ? DateTime() : DateTime(RandomTicks(random));
        break;
    case ValueKind::Record:
        // From depth 3 on, nested records are reset and collections get no elements. This ends the
        // recursion even for a record type that contains itself.
        if (depth < 3)
        {
            FillOurs(type.Record(), type.Emplace(value), random, depth + 1);
        }
        else
        {
            type.Reset(value);
        }
        break;
    case ValueKind::List:
    case ValueKind::Set:
    case ValueKind::Map:
    {
        // The collection is created even when count turns out to be 0, so a record can hold an
        // empty collection as well as a null one.
        void* inner = type.Emplace(value);
        const int count = depth < 3 ? static_cast<int>(random() % 5) : 0;
        for (int i = 0; i < count; ++i)
        {
            if (type.Kind == ValueKind::List)
            {
                FillElement(*type.Element, type.Append(inner), random, depth);
            }
            else if (type.Kind == ValueKind::Set)
            {
                // Elements and keys are handed over by address as int32_t, so set elements and map
                // keys must be of that type. RandomInteger often repeats 0 and the limits, so the
                // same element or key can be drawn more than once.
                const int32_t element = static_cast<int32_t>(RandomInteger(random, false));
                type.Add(inner, &element);
            }
            else
            {
                const int32_t key = static_cast<int32_t>(RandomInteger(random, false));
                FillElement(*type.Element, type.Insert(inner, &key), random, depth);
            }
        }
        break;
    }
    default:
        ADD_FAILURE() << "unexpected member kind";
    }
}

} // namespace

// Gives the tick count a DateTime message stands for, reading unset fields as their defaults. For
// example, value 1 with scale 0 gives Epoch + 864'000'000'000 = 621'356'832'000'000'000. The scale
// must be 15 or an index into Units.
int64_t TicksOfDateTimeMessage(const Message& message)
{
    const Reflection* reflection = message.GetReflection();
    const auto* descriptor = message.GetDescriptor();
    const int64_t value = reflection->GetInt64(message, descriptor->FindFieldByNumber(1));
    const int32_t scale = reflection->GetInt32(message, descriptor->FindFieldByNumber(2));
    // Scale 15 marks the ends of the range and the value is not multiplied: 1 gives MaxTicks,
    // anything else tick 0.
    if (scale == 15)
    {
        return value == 1 ? MaxTicks : 0;
    }
    return Epoch + value * Units[scale];
}

// Gives each singular field a value in about four of five cases and each repeated field 0 to 4
// elements. From depth 3 on, repeated and message fields, DateTime included, stay unset, which
// ends the recursion with FillScalar.
void FillGoogle(Message& message, std::mt19937_64& random, int depth)
{
    const auto* descriptor = message.GetDescriptor();
    for (int i = 0; i < descriptor->field_count(); ++i)
    {
        const FieldDescriptor* field = descriptor->field(i);
        if (field->is_repeated())
        {
            const int count = depth < 3 ? static_cast<int>(random() % 5) : 0;
            for (int j = 0; j < count; ++j)
            {
                if (field->is_map())
                {
                    // A map field is filled as a list of entries, so the same key can be added
                    // twice. The key is always written, and only the value may be missing.
                    Message* entry = message.GetReflection()->AddMessage(&message, field);
                    FillScalar(*entry, field->message_type()->map_key(), random, depth);
                    // An entry may come without its value.
                    if (Chance(random, 90))
                    {
                        FillScalar(*entry, field->message_type()->map_value(), random, depth);
                    }
                }
                else
                {
                    FillScalar(message, field, random, depth);
                }
            }
        }
        else if (Chance(random, 80) && (field->cpp_type() != FieldDescriptor::CPPTYPE_MESSAGE || depth < 3))
        {
            FillScalar(message, field, random, depth);
        }
    }
}

// Overwrites every member of an existing record in the order of info.Members. The record must
// already be constructed, since its members are changed in place.
void FillOurs(const RecordInfo& info, void* record, std::mt19937_64& random, int depth)
{
    for (const MemberInfo& member : info.Members)
    {
        FillValue(*member.Type, member.Address(record), random, depth);
    }
}

// Copies a flat record into a message: numbers, bools, strings, bytes and lists of Int32. The
// message should start empty, because list elements are appended and skipped members do not clear
// their fields. A kind outside these fails the test and ends the copy.
void CopyToGoogle(const RecordInfo& info, const void* record, Message& message)
{
    const Reflection* reflection = message.GetReflection();
    for (const MemberInfo& member : info.Members)
    {
        const FieldDescriptor* field = message.GetDescriptor()->FindFieldByNumber(static_cast<int>(member.Tag));
        ASSERT_NE(field, nullptr) << member.Name;
        const TypeInfo& type = *member.Type;
        const void* value = member.ConstAddress(record);
        const void* inner = type.Inner(value);
        // A null member leaves its field unset, so a null member of a kind that cannot be copied
        // passes without a failure.
        if (inner == nullptr)
        {
            continue;
        }
        switch (type.Kind)
        {
        case ValueKind::Int32:
            // Zero, and false further down, is not written, so the field stays absent. Strings and
            // bytes differ: an empty but non-null one is still set.
            if (type.GetInteger(value) != 0)
            {
                reflection->SetInt32(&message, field, static_cast<int32_t>(type.GetInteger(value)));
            }
            break;
        case ValueKind::Int64:
            if (type.GetInteger(value) != 0)
            {
                reflection->SetInt64(&message, field, type.GetInteger(value));
            }
            break;
        case ValueKind::Bool:
            if (type.GetInteger(value) != 0)
            {
                reflection->SetBool(&message, field, true);
            }
            break;
        case ValueKind::String:
        case ValueKind::Bytes:
            reflection->SetString(&message, field, OurScalar(type, value).Text);
            break;
        case ValueKind::List:
            for (const void* element : Elements(type, inner))
            {
                ASSERT_EQ(type.Element->Kind, ValueKind::Int32) << member.Name;
                reflection->AddInt32(&message, field, static_cast<int32_t>(type.Element->GetInteger(element)));
            }
            break;
        default:
            FAIL() << "CopyToGoogle does not copy " << member.Name;
        }
    }
}

// Compares a whole record with a message and calls itself again, through ExpectMember, for nested
// ones. A mismatch in one member does not keep the others from being checked. The path grows on
// the way down, as in root.Items[2].Name.
void ExpectSame(const RecordInfo& info, const void* record, const Message& message, bool strictNull,
                const std::string& path)
{
    const auto* descriptor = message.GetDescriptor();
    // A newly created record supplies the starting values that absent numbers are compared with.
    // It has to live until the loop ends, because ExpectMember gets pointers into it.
    const std::shared_ptr<void> fresh = info.Create();
    // The loop below finds members without a field but not fields without a member; comparing the
    // counts covers that direction.
    EXPECT_EQ(static_cast<int>(info.Members.size()), descriptor->field_count()) << path << " member count";
    for (const MemberInfo& member : info.Members)
    {
        const std::string memberPath = path + "." + std::string(member.Name);
        const FieldDescriptor* field = descriptor->FindFieldByNumber(static_cast<int>(member.Tag));
        if (field == nullptr)
        {
            ADD_FAILURE() << memberPath << " has no field " << member.Tag;
            // Nothing can be compared without a field, so only this member is skipped.
            continue;
        }
        EXPECT_EQ(field->name(), member.Name) << memberPath << " field " << member.Tag;
        ExpectMember(member, member.ConstAddress(record), member.ConstAddress(fresh.get()), message, field, strictNull,
                     memberPath);
    }
}

// Fails for this message, or any message set inside it, that holds fields its descriptor does not
// know. Unknown fields are kept separately in each message, so checking the outermost one would
// not be enough.
void ExpectNoUnknownFields(const Message& message, const std::string& path)
{
    const Reflection* reflection = message.GetReflection();
    EXPECT_EQ(reflection->GetUnknownFields(message).field_count(), 0) << path;
    std::vector<const FieldDescriptor*> fields;
    // Lists only fields that are set, so the recursion follows existing data and ends even for
    // message types that contain themselves.
    reflection->ListFields(message, &fields);
    for (const FieldDescriptor* field : fields)
    {
        if (field->cpp_type() != FieldDescriptor::CPPTYPE_MESSAGE)
        {
            continue;
        }
        // Map fields also take this branch, since reflection presents them as repeated entry
        // messages; the values inside are reached through the entries.
        if (field->is_repeated())
        {
            for (int i = 0; i < reflection->FieldSize(message, field); ++i)
            {
                ExpectNoUnknownFields(reflection->GetRepeatedMessage(message, field, i), path + "." + field->name());
            }
        }
        else
        {
            ExpectNoUnknownFields(reflection->GetMessage(message, field), path + "." + field->name());
        }
    }
}

} // namespace Oracle
