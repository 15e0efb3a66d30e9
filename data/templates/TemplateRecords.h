#pragma once

#include "data/templates/TemplateReader.h"

#include <pugixml.hpp>

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

namespace Brannock::Engine::Utilities
{

// The usual keys: a record's ID (a narrower ID widened to 32 bits), and the predicate every record passes.
inline constexpr auto RecordID = [](const auto& record) { return static_cast<std::int32_t>(record.ID); };
inline constexpr auto AnyRecord = [](const auto&) { return true; };

// `map[key] = value`; a key beyond every stored one (records mostly come in key order) is added at the end
// without a search.
template <class Map, class Key, class Value> void StoreRecord(Map& map, Key&& key, Value&& value)
{
    if (map.empty() || map.rbegin()->first < key)
    {
        map.emplace_hint(map.end(), std::forward<Key>(key), std::forward<Value>(value));
    }
    else
    {
        map[std::forward<Key>(key)] = std::forward<Value>(value);
    }
}

// Parses every record element of `root` (its direct children named `element`, in document order) with
// `Record::Parse` and stores it under `key(record)`: `map[key] = record`, so a repeated key keeps the
// last record. The map holds records or shared records, and may be an InsertionOrderedMap.
template <class Record, class Map, class KeyOf>
void ReadRecords(const pugi::xml_node& root, const char* element, Map& map, KeyOf key)
{
    for (const pugi::xml_node& child : root.children(element))
    {
        auto record = Record::Parse(child);
        auto recordKey = key(record);
        using Value = typename std::decay_t<decltype(*map.begin())>::second_type;
        Value value;
        if constexpr (std::is_same_v<Value, std::shared_ptr<const Record>>)
        {
            value = std::make_shared<const Record>(std::move(record));
        }
        else
        {
            value = std::move(record);
        }
        if constexpr (requires { map.Set(std::move(recordKey), std::move(value)); })
        {
            map.Set(std::move(recordKey), std::move(value));
        }
        else
        {
            StoreRecord(map, std::move(recordKey), std::move(value));
        }
    }
}

// The same over a document of the bundle.
template <class Record, class Map, class KeyOf>
void ReadRecords(const AssetBundlePtr& bundle, const std::string& document, const char* element, Map& map, KeyOf key)
{
    const XmlDocumentPtr xml = TemplateReader::ReadDocument(bundle, document);
    ReadRecords<Record>(xml->document_element(), element, map, key);
}

// The record stored under `key`, or null.
template <class Map, class Key> auto FindRecord(const Map& map, const Key& key) -> const typename Map::mapped_type*
{
    const auto found = map.find(key);
    return found == map.end() ? nullptr : &found->second;
}

// Every record of the map that passes, in the map's order.
template <class Record, class Map, class Predicate>
std::vector<const Record*> SelectRecords(const Map& map, const Predicate& predicate)
{
    std::vector<const Record*> records;
    for (const auto& [key, record] : map)
    {
        if (predicate(record))
        {
            records.push_back(&record);
        }
    }
    return records;
}

// The element's direct children named `element`, each parsed with `Record::Parse`, in document order.
template <class Record> std::vector<Record> ReadList(const pugi::xml_node& parent, const char* element)
{
    std::vector<Record> records;
    for (const pugi::xml_node& child : parent.children(element))
    {
        records.push_back(Record::Parse(child));
    }
    return records;
}

// The first direct child named `element` parsed with `Record::Parse`, or none without such a child.
template <class Record> std::optional<Record> ReadFirst(const pugi::xml_node& parent, const char* element)
{
    const pugi::xml_node child = parent.child(element);
    if (!child)
    {
        return std::nullopt;
    }
    return Record::Parse(child);
}

} // namespace Brannock::Engine::Utilities
