#pragma once

// Bridges between the records' member descriptions and Google's message reflection, so that every record can be
// filled, copied and compared generically on both sides.

#include "foundation/reflection/TypeInfo.h"

#include <google/protobuf/message.h>

#include <cstdint>
#include <random>
#include <string>

namespace Oracle
{

using Brannock::Engine::Reflection::RecordInfo;

// Ticks of 100 ns since 0001-01-01 of a DateTime message, by the scale rules (computed here on its own).
int64_t TicksOfDateTimeMessage(const google::protobuf::Message& message);

// Fills every field of a Google message with varied values (some fields left absent, some set to 0 or "",
// lists of 0 to 4 elements).
void FillGoogle(google::protobuf::Message& message, std::mt19937_64& random, int depth = 0);

// Fills a record through its member descriptions (some members left null, some collections empty).
void FillOurs(const RecordInfo& info, void* record, std::mt19937_64& random, int depth = 0);

// Sets on `message` every member of the record that is not 0, false or null (records without date-times or
// sub-records only).
void CopyToGoogle(const RecordInfo& info, const void* record, google::protobuf::Message& message);

// Adds a test failure for every difference between the record and the message. Member names must equal the
// message's field names. With `strictNull`, a collection that the message has no element of must be null.
void ExpectSame(const RecordInfo& info, const void* record, const google::protobuf::Message& message, bool strictNull,
                const std::string& path);

// Adds a test failure for every unknown field in the message or its sub-messages.
void ExpectNoUnknownFields(const google::protobuf::Message& message, const std::string& path);

} // namespace Oracle
