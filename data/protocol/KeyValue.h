#pragma once

#include <cstdint>

namespace Brannock::Game::Network::Data
{

// A payload made of an int32 key (field 1) and a value (field 2). The value is a record
// (std::shared_ptr<R>) or a list of records (std::vector<std::shared_ptr<R>>, field 2 repeated).
// The default is key 0 and no value.
template <class V> struct KeyValue
{
    int32_t Key = 0;
    V Value{};
};

} // namespace Brannock::Game::Network::Data
