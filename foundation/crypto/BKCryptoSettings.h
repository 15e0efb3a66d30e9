#pragma once

#include <string>

namespace Brannock::Engine::Utilities
{

// The client's cipher settings. The defaults are the values every shipped client uses, so files
// written by an earlier client (the saved account) still read; a deployment may override them
// before BKCrypto::Initialize runs.
struct BKCryptoSettings
{
    // Text-cipher salt: 16 characters of lower-case letters and digits.
    std::string Salt = "w4f6ptlu9vk5cgba";
    // Text-cipher initialisation vector: 16 characters of lower-case letters and digits.
    std::string Vector = "3mprer1ab13vuskq";
    // Byte-array cipher key: 256 hexadecimal characters (128 bytes).
    std::string Key =
        "e58b79b4a894e5b75c65b11cfad7b3fe656261667875e5a5cb8ca8e911f5ce5bba815c05989c37bc0b15474bb2a7bccc3d"
        "ec1bd3a042585dc10761576b85db42ccdd33da2021077487504756349ca733d014b53c83e6767f6bda5baea5b3bc4cda"
        "7837564bbdef157751d28cc01dd4505703fa319ec38a9f1f92d1fcdc322ee7";
    // Pass phrase the client's own files are encrypted with (the saved account).
    std::string PassPhrase = "1zmf3jG4kR6QeNX1iUD22aCZ";
};

} // namespace Brannock::Engine::Utilities
