#pragma once

#include "foundation/attributes/MagicAttribute.h"
#include "foundation/attributes/MagicAttributeData.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Brannock::Engine::Utilities
{

// An attribute bag: at most one entry per symbol, each stored under its own Type, kept in the order in
// which each symbol was first stored (replacing or updating an entry keeps its place). The bag stores
// copies of the entries it is given, so a later Add or Sub changes only the bag's own entry and never
// the caller's or a template's.
class PropertyDictionary
{
public:
    using MagicAttributeData = Utilities::MagicAttributeData;
    using EntryList = std::vector<MagicAttributeData>;

    PropertyDictionary() = default;

    [[nodiscard]] int Count() const { return static_cast<int>(m_Entries.size()); }
    [[nodiscard]] bool ContainsKey(MagicAttribute key) const { return Find(key) != nullptr; }

    // Copies the entry of the symbol into `entry` and returns true; false when there is none.
    [[nodiscard]] bool TryGetValue(MagicAttribute key, MagicAttributeData& entry) const;

    // The stored entry, or null. The pointer is valid until the bag changes.
    [[nodiscard]] const MagicAttributeData* Get(MagicAttribute key) const { return Find(key); }
    [[nodiscard]] MagicAttributeData Get(MagicAttribute key, const MagicAttributeData& defaultValue) const;

    // Stores the entry under its own Type, replacing any entry of that symbol.
    void Set(const MagicAttributeData& value);
    // Adds the values into the entry of the same symbol, or stores the entry when the bag has none.
    void Add(const MagicAttributeData& value);
    // Subtracts the values from the entry of the same symbol, or stores the negated entry.
    void Sub(const MagicAttributeData& value);
    void Remove(MagicAttribute key);
    void Clear() { m_Entries.clear(); }

    void AddProperties(const PropertyDictionary& pd);
    void SubProperties(const PropertyDictionary& pd);
    void SetProperties(const PropertyDictionary& pd);
    // Stores every entry of `pd`: symbols the bag lacks are appended; symbols it holds are replaced by
    // `pd`'s entry unless `isKeepCurrentExistProperties` is set.
    void MergeProperties(const PropertyDictionary& pd, bool isKeepCurrentExistProperties);

    [[nodiscard]] PropertyDictionary Clone() const { return *this; }

    // The entries in the bag's order.
    [[nodiscard]] const EntryList& Entries() const { return m_Entries; }
    [[nodiscard]] EntryList GetDictionary() const { return m_Entries; }

    // "name = {v0, v1, v2}, " per entry, joined with nothing; "" for an empty bag.
    [[nodiscard]] std::string ToString() const;

    // "type_v0_v1_v2" per entry (the type always as its number), joined with "|".
    [[nodiscard]] std::string ToPortableDBString() const;

    // Reads the portable text form. Pieces that do not hold exactly four 32-bit integers are skipped;
    // pieces of one symbol are summed into its first entry. Nothing for an empty text or when no piece
    // was read.
    [[nodiscard]] static std::optional<PropertyDictionary> FromPortableDBString(std::string_view dbString);

    friend bool operator==(const PropertyDictionary&, const PropertyDictionary&) = default;

private:
    [[nodiscard]] const MagicAttributeData* Find(MagicAttribute key) const;
    [[nodiscard]] MagicAttributeData* Find(MagicAttribute key);

    EntryList m_Entries;
};

// A copy of pd1 with pd2 added (or subtracted) entry by entry.
[[nodiscard]] PropertyDictionary operator+(const PropertyDictionary& pd1, const PropertyDictionary& pd2);
[[nodiscard]] PropertyDictionary operator-(const PropertyDictionary& pd1, const PropertyDictionary& pd2);

} // namespace Brannock::Engine::Utilities
