/*
 * Holds the payload of command 96, a picture with its size, a question and answers, and pairs the
 * five fields with numbers in RecordTraits.
 */
#pragma once

#include "foundation/reflection/Member.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Brannock::Game::Network::Data
{

// A picture question that the player must answer.
struct GC_CaptchaData
{
    // The bytes carry no size of their own in this type; Width and Height are separate fields, and
    // nothing here ties them to the vector's length.
    std::optional<std::vector<uint8_t>> ImageData;
    int32_t Width = 0;
    int32_t Height = 0;
    std::optional<std::vector<std::string>> Answers;
    std::optional<std::string> Quest;
};

} // namespace Brannock::Game::Network::Data

template <> struct Brannock::Engine::Reflection::RecordTraits<::Brannock::Game::Network::Data::GC_CaptchaData>
{
    using T = ::Brannock::Game::Network::Data::GC_CaptchaData;
    static constexpr std::string_view Name = "GC_CaptchaData";
    static constexpr auto Members = ::Brannock::Engine::Reflection::MakeMembers(
        CLIENT_MEMBER(T, ImageData, 1), CLIENT_MEMBER(T, Width, 2), CLIENT_MEMBER(T, Height, 3),
        CLIENT_MEMBER(T, Answers, 4), CLIENT_MEMBER(T, Quest, 5));
};
