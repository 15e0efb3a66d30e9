/*
 * Parses the text fields of game commands: SplitFields cuts a text into fields, and ReadWhole and
 * IsAppKey check one field's form, answering false for bad input instead of throwing.
 */
#pragma once

#include <exception>
#include <string>
#include <vector>

namespace LocalWorld
{

// A text split on the separator, empty fields kept.
inline std::vector<std::string> SplitFields(const std::string& text, char separator = ':')
{
    std::vector<std::string> fields;
    std::string::size_type start = 0;
    while (true)
    {
        const auto at = text.find(separator, start);
        // A text with n separators gives n + 1 fields: "7::2" gives "7", "" and "2", and an empty
        // text gives one empty field.
        fields.push_back(text.substr(start, at == std::string::npos ? std::string::npos : at - start));
        if (at == std::string::npos)
        {
            return fields;
        }
        start = at + 1;
    }
}

constexpr long long MaxInt = 2147483647LL;

// A whole number in range, the whole field.
inline bool ReadWhole(const std::string& field, long long low, long long high, long long& value)
{
    if (field.empty() || field.size() > 19)
    {
        return false;
    }
    std::size_t used = 0;
    try
    {
        value = std::stoll(field, &used);
    }
    catch (const std::exception&)
    {
        return false;
    }
    // A trailing rest fails, as in "12a", where only 2 of 3 characters are used; value is already
    // overwritten when this or the range test fails.
    return used == field.size() && value >= low && value <= high;
}

// 32 upper-case letters and digits.
inline bool IsAppKey(const std::string& key)
{
    if (key.size() != 32)
    {
        return false;
    }
    for (const char c : key)
    {
        if (!((c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9')))
        {
            return false;
        }
    }
    return true;
}

} // namespace LocalWorld
