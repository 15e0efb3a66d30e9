#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace Brannock::Engine::Network
{

// A field of a text payload that is missing or does not parse as its kind. Field is the position the handler
// read (from 0; for an item of a list inside a field, the field holding the list), Offset the byte where the
// bad field or item starts in the payload (the payload's length for a missing one).
class PayloadError : public std::runtime_error
{
public:
    PayloadError(const std::string& message, std::size_t field, std::size_t offset);

    [[nodiscard]] std::size_t Field() const { return m_Field; }
    [[nodiscard]] std::size_t Offset() const { return m_Offset; }

private:
    std::size_t m_Field;
    std::size_t m_Offset;
};

// A text payload: UTF-8 split at every ':' with empty fields kept (an empty payload is one empty field), read
// by position. Fields beyond those read are ignored. A getter meeting a missing field, or one that does not
// parse as its kind, throws PayloadError with the field's index and offset; the command switch logs it once
// with the command's name, and the handler's earlier steps stay done.
class PayloadReader
{
public:
    explicit PayloadReader(std::span<const std::uint8_t> data);
    explicit PayloadReader(std::string_view text);

    [[nodiscard]] std::size_t Count() const { return m_Fields.size(); }
    [[nodiscard]] bool Has(std::size_t index) const { return index < m_Fields.size(); }

    // Decimal 32-bit signed integer: blanks around it, an optional sign, digits.
    [[nodiscard]] std::int32_t Int(std::size_t index) const;
    // The same, 64-bit.
    [[nodiscard]] std::int64_t Long(std::size_t index) const;
    // Decimal 0 to 255.
    [[nodiscard]] std::uint8_t Byte(std::size_t index) const;
    // "True" or "False" in any letter case.
    [[nodiscard]] bool Bool(std::size_t index) const;
    // An integer field that is on when it is 1.
    [[nodiscard]] bool Flag(std::size_t index) const { return Int(index) == 1; }
    // The field as it stands (invalid UTF-8 sequences replaced by U+FFFD).
    [[nodiscard]] std::string Text(std::size_t index) const;
    // Base64 of UTF-8 text, decoded; text that is not valid Base64 reads "NULL".
    [[nodiscard]] std::string FreeText(std::size_t index) const;
    // A list inside one field, split at `separator` (';' for lists, '_' for two-part items, ',' for ids). An
    // empty field has no items. Its failures name this field and the item's index and offset.
    [[nodiscard]] PayloadReader Items(std::size_t index, char separator) const;

    // Every field as raw text.
    [[nodiscard]] std::vector<std::string> Fields() const;

private:
    struct Span
    {
        std::size_t Begin;
        std::size_t Length;
    };

    PayloadReader(std::string text, char separator, std::size_t baseOffset, std::optional<std::size_t> outerField);

    [[nodiscard]] std::string_view Raw(std::size_t index) const;
    template <class T> [[nodiscard]] T Integer(std::size_t index, const char* kind) const;
    [[noreturn]] void Fail(std::size_t index, std::string_view problem) const;

    std::string m_Text;
    std::vector<Span> m_Fields;
    // Where this reader's text starts in the whole payload, and the field it came from (for an item list).
    std::size_t m_BaseOffset = 0;
    std::optional<std::size_t> m_OuterField;
};

} // namespace Brannock::Engine::Network
