#pragma once

#include "foundation/crypto/BKCryptoSettings.h"

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace Brannock::Engine::Utilities
{

// The client's ciphers and codes: the text cipher of the saved account, Base64 and MD5 texts, hex
// conversion, a keyed byte-array cipher and the scramble step of the content bundles.
class BKCrypto
{
public:
    // Stores the settings (validated: salt and vector 16 characters of [a-z0-9], key 256 hex digits)
    // and keys the text cipher and the byte-array cipher from them. Throws std::invalid_argument.
    static void Initialize(const BKCryptoSettings& settings = BKCryptoSettings{});
    // The settings last given to Initialize (the defaults before that).
    static const BKCryptoSettings& Settings();

    // AES-256-CBC with PKCS#7 padding over UTF-8 text, the key derived from a password and the salt
    // by SHA-1 (PBKDF1 extended past one hash length), Base64 on the outside.
    class StringCrypto
    {
    public:
        static constexpr int Iterations = 2;
        static constexpr int KeySize = 256;
        static constexpr std::string_view Hash = "SHA1";

        static void SetEncryptKey(std::string_view salt, std::string_view vector);
        static std::string Encrypt(std::string_view value, std::string_view password);
        // Throws std::invalid_argument for malformed Base64; gives "" when decryption fails.
        static std::string Decrypt(std::string_view value, std::string_view password);
        // The 32-byte AES key for a password under the current salt.
        static std::vector<std::uint8_t> DeriveKey(std::string_view password);
    };

    // Standard Base64 (RFC 4648, padded) of UTF-8 text. Never fails: any error answers "NULL".
    class Base64Crypto
    {
    public:
        static constexpr std::string_view Null = "NULL";

        static std::string Encode(std::optional<std::string_view> plainText);
        static std::string Decode(std::optional<std::string_view> base64EncodedData);
        // The bytes of strict Base64 (white space ignored); none for a text that is not Base64.
        static std::optional<std::vector<std::uint8_t>> DecodeBytes(std::string_view base64EncodedData);
        // The decoded text, or nothing for text that is not Base64: for callers that must tell a
        // failure from a text that reads "NULL".
        static std::optional<std::string> TryDecode(std::string_view base64EncodedData);
    };

    class MD5Crypto
    {
    public:
        // MD5 of the text's ASCII bytes (each non-ASCII character as '?') as 32 upper-case hex digits.
        static std::string MakeMD5Hash(std::string_view input);
        // MD5 of the file's bytes as 32 upper-case hex digits; nothing when it cannot be read.
        static std::optional<std::string> MakeFileMD5Hash(const std::string& path);
        // MD5 of the bytes as 32 upper-case hex digits.
        static std::string MakeBytesMD5Hash(std::span<const std::uint8_t> bytes);
    };

    class HexConvert
    {
    public:
        static std::string Bytes2HexString(std::span<const std::uint8_t> b);
        // Null for a text of odd length; throws std::invalid_argument for a pair that is not hex.
        static std::optional<std::vector<std::uint8_t>> HexString2Bytes(std::string_view s);
    };

    // A keyed in-place cipher: the bytes after a fixed header are XORed with the 128 key bytes and
    // then exchanged in two length-derived patterns.
    class ByteArrayCrypto
    {
    public:
        static constexpr std::size_t HeaderLength = 16;

        static void SetKey(std::string_view keyValue);
        static const std::string& Key();
        static const std::vector<std::uint8_t>& KeyBytesArray();
        // Throws std::invalid_argument for an odd length or a pair that is not hex.
        static std::vector<std::uint8_t> StringToByteArray(std::string_view hex);
        static void Encrypt(std::span<std::uint8_t> buffer);
        static void Decrypt(std::span<std::uint8_t> buffer);
    };

    // The scramble step of the content bundles: the first and last TotalEncryptedBytes bytes are
    // exchanged pairwise (i with L-1-i) and shifted by RandomSeek. Decrypt unscrambles, Encrypt
    // scrambles and is its exact inverse for every length Decrypt accepts. Both work in place and
    // throw std::length_error for an array shorter than TotalEncryptedBytes. The swap count is the
    // size of a bundle's header, so every bundle can be scrambled and none opens unscrambled.
    class ByteArrayCryptoFast
    {
    public:
        static constexpr std::size_t TotalEncryptedBytes = 32;
        static constexpr std::uint8_t RandomSeek = 0x3D;

        static void Decrypt(std::span<std::uint8_t> bytes);
        static void Encrypt(std::span<std::uint8_t> bytes);
    };
};

} // namespace Brannock::Engine::Utilities
