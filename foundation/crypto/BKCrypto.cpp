/*
 * Encrypts strings and byte arrays, and converts or hashes data as Base64, hexadecimal and MD5.
 * The two ciphers share one CryptoState: the string cipher derives an AES key from a password and
 * the stored salt and writes Base64, while the byte-array cipher works in place with the stored
 * key bytes. Initialize checks a whole set of settings before it puts them in force. Data can be
 * decrypted only under the same salt, vector and key that encrypted it, so these must be set
 * before either cipher is used and left alone between the two directions. The Base64, MD5 and
 * hexadecimal helpers use no shared state.
 */
#include "foundation/crypto/BKCrypto.h"

#include "foundation/runtime/ClientState.h"

#include "stage/core/AsciiText.h"

#include <fmt/format.h>
#include <openssl/evp.h>
#include <openssl/sha.h>
#include <utf8.h>

#include <algorithm>
#include <array>
#include <fstream>
#include <memory>
#include <stdexcept>

namespace Brannock::Engine::Utilities
{
namespace
{

struct CryptoState
{
    // Must stay the first member: members are initialised in the order of declaration, and the
    // ones below read their starting values from it.
    BKCryptoSettings Settings;
    std::string Salt = Settings.Salt;
    std::string Vector = Settings.Vector;
    std::string Key = Settings.Key;
    std::vector<std::uint8_t> KeyBytes = BKCrypto::ByteArrayCrypto::StringToByteArray(Settings.Key);
};

CryptoState& State()
{
    return ClientState::Store<CryptoState>();
}

constexpr std::string_view Base64Alphabet = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";

std::string EncodeBase64(std::span<const std::uint8_t> bytes)
{
    std::string out;
    // Rounds up to whole groups of three bytes, four characters each: 5 bytes give (5 + 2) / 3 = 2
    // groups, so 8 characters.
    out.reserve((bytes.size() + 2) / 3 * 4);
    std::size_t i = 0;
    for (; i + 3 <= bytes.size(); i += 3)
    {
        // Packs three bytes into 24 bits, which are then cut into four six-bit indexes. "Man" is
        // 0x4D616E, giving 19, 22, 5 and 46, or "TWFu".
        const std::uint32_t v = (std::uint32_t{bytes[i]} << 16) | (std::uint32_t{bytes[i + 1]} << 8) | bytes[i + 2];
        out += Base64Alphabet[(v >> 18) & 63];
        out += Base64Alphabet[(v >> 12) & 63];
        out += Base64Alphabet[(v >> 6) & 63];
        out += Base64Alphabet[v & 63];
    }
    const std::size_t rest = bytes.size() - i;
    if (rest > 0)
    {
        // One or two bytes are left; they take the top bits and the missing ones count as zero.
        // The single byte "M" (0x4D) gives indexes 19 and 16, so "TQ==".
        std::uint32_t v = std::uint32_t{bytes[i]} << 16;
        if (rest == 2)
        {
            v |= std::uint32_t{bytes[i + 1]} << 8;
        }
        out += Base64Alphabet[(v >> 18) & 63];
        out += Base64Alphabet[(v >> 12) & 63];
        out += rest == 2 ? Base64Alphabet[(v >> 6) & 63] : '=';
        out += '=';
    }
    return out;
}

// Gives -1 for any character outside the alphabet. That includes '=', so padding in the wrong
// place makes the decoder refuse the text.
int Base64Value(char c)
{
    if (c >= 'A' && c <= 'Z')
    {
        return c - 'A';
    }
    if (c >= 'a' && c <= 'z')
    {
        return c - 'a' + 26;
    }
    if (c >= '0' && c <= '9')
    {
        return c - '0' + 52;
    }
    if (c == '+')
    {
        return 62;
    }
    if (c == '/')
    {
        return 63;
    }
    return -1;
}

// Strict Base64: white space is ignored, the rest must be whole groups of four with at most two
// trailing '='. Null when the text is not Base64.
std::optional<std::vector<std::uint8_t>> DecodeBase64(std::string_view text)
{
    std::string clean;
    clean.reserve(text.size());
    for (char c : text)
    {
        if (c != ' ' && c != '\t' && c != '\r' && c != '\n')
        {
            clean += c;
        }
    }
    if (clean.size() % 4 != 0)
    {
        return std::nullopt;
    }
    std::size_t padding = 0;
    if (!clean.empty() && clean.back() == '=')
    {
        // The length is a multiple of four and not zero here, so there is a second character from
        // the end to look at.
        padding = clean[clean.size() - 2] == '=' ? 2 : 1;
    }
    std::vector<std::uint8_t> out;
    out.reserve(clean.size() / 4 * 3);
    for (std::size_t i = 0; i < clean.size(); i += 4)
    {
        const bool last = i + 4 == clean.size();
        std::uint32_t v = 0;
        for (std::size_t k = 0; k < 4; ++k)
        {
            // Padding is accepted only at the end of the last group, where it counts as zero bits.
            // "TQ==" has padding 2, so places 2 and 3 are skipped, the group becomes 0x4D0000 and
            // only its first byte is kept.
            const bool pad = last && k >= 4 - padding;
            const int d = pad ? 0 : Base64Value(clean[i + k]);
            if (d < 0)
            {
                return std::nullopt;
            }
            v = (v << 6) | static_cast<std::uint32_t>(d);
        }
        out.push_back(static_cast<std::uint8_t>(v >> 16));
        if (!last || padding < 2)
        {
            out.push_back(static_cast<std::uint8_t>(v >> 8));
        }
        if (!last || padding < 1)
        {
            out.push_back(static_cast<std::uint8_t>(v));
        }
    }
    // Empty text reaches this point too and gives an empty array, not null.
    return out;
}

// Only a view of the text, which must outlive the span.
std::span<const std::uint8_t> Bytes(std::string_view text)
{
    return {reinterpret_cast<const std::uint8_t*>(text.data()), text.size()};
}

// Decoded bytes as UTF-8 text, each invalid sequence replaced by U+FFFD.
std::string Utf8Text(std::span<const std::uint8_t> bytes)
{
    std::string text(reinterpret_cast<const char*>(bytes.data()), bytes.size());
    if (utf8::is_valid(text.begin(), text.end()))
    {
        return text;
    }
    return utf8::replace_invalid(text);
}

// With hex set, digits and letters a to f of either case pass; otherwise digits and lower-case
// letters only. The length must match exactly.
bool IsKeyText(std::string_view text, std::size_t length, bool hex)
{
    if (text.size() != length)
    {
        return false;
    }
    return std::all_of(text.begin(), text.end(),
                       [hex](char c)
                       {
                           const bool digit = c >= '0' && c <= '9';
                           return hex ? digit || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F')
                                      : digit || (c >= 'a' && c <= 'z');
                       });
}

// Reads two characters, so at + 1 must lie within the text; the callers make sure of it by
// refusing odd lengths first. "2F" gives (2 << 4) | 15 = 47.
std::uint8_t HexPair(std::string_view text, std::size_t at)
{
    const int high = Stage::AsciiText::HexDigit(text[at]);
    const int low = Stage::AsciiText::HexDigit(text[at + 1]);
    if (high < 0 || low < 0)
    {
        throw std::invalid_argument(fmt::format("Not a hexadecimal byte: \"{}\" at {}", text.substr(at, 2), at));
    }
    return static_cast<std::uint8_t>((high << 4) | low);
}

// Hashes a followed by b as one message, which saves joining them in a buffer. With b left empty
// it is the plain digest of a.
std::array<std::uint8_t, SHA_DIGEST_LENGTH> Sha1(std::span<const std::uint8_t> a, std::span<const std::uint8_t> b = {})
{
    std::array<std::uint8_t, SHA_DIGEST_LENGTH> digest{};
    std::unique_ptr<EVP_MD_CTX, decltype(&EVP_MD_CTX_free)> ctx(EVP_MD_CTX_new(), &EVP_MD_CTX_free);
    if (!ctx || EVP_DigestInit_ex(ctx.get(), EVP_sha1(), nullptr) != 1 ||
        EVP_DigestUpdate(ctx.get(), a.data(), a.size()) != 1 || EVP_DigestUpdate(ctx.get(), b.data(), b.size()) != 1 ||
        EVP_DigestFinal_ex(ctx.get(), digest.data(), nullptr) != 1)
    {
        throw std::runtime_error("SHA-1 digest failed");
    }
    return digest;
}

using CipherContext = std::unique_ptr<EVP_CIPHER_CTX, decltype(&EVP_CIPHER_CTX_free)>;

// AES-256-CBC with PKCS#7 padding. Null when the cipher refuses (on decryption: bad padding).
std::optional<std::vector<std::uint8_t>> Aes(bool encrypt, std::span<const std::uint8_t> input,
                                             std::span<const std::uint8_t> key, std::span<const std::uint8_t> iv)
{
    CipherContext ctx(EVP_CIPHER_CTX_new(), &EVP_CIPHER_CTX_free);
    // OpenSSL gets bare pointers without lengths and reads 32 bytes of key and 16 of iv, so the
    // caller must supply at least that much.
    if (!ctx || EVP_CipherInit_ex(ctx.get(), EVP_aes_256_cbc(), nullptr, key.data(), iv.data(), encrypt ? 1 : 0) != 1)
    {
        throw std::runtime_error("AES cipher could not be set up");
    }
    // Padding adds 1 to 16 bytes, so the output can be one block longer than the input: 5 bytes
    // become 16, and 16 become 32.
    std::vector<std::uint8_t> out(input.size() + 16);
    int written = 0;
    int tail = 0;
    // The final call writes behind what the update wrote and, when decrypting, checks the padding.
    // A wrong key is mostly noticed here, but wrong bytes can end in valid padding by chance, so a
    // result is no proof of the right key.
    if (EVP_CipherUpdate(ctx.get(), out.data(), &written, input.data(), static_cast<int>(input.size())) != 1 ||
        EVP_CipherFinal_ex(ctx.get(), out.data() + written, &tail) != 1)
    {
        return std::nullopt;
    }
    out.resize(static_cast<std::size_t>(written + tail));
    return out;
}

} // namespace

void BKCrypto::Initialize(const BKCryptoSettings& settings)
{
    // All three checks come before the first change, so refused settings leave the previous ones
    // in force.
    if (!IsKeyText(settings.Salt, 16, false))
    {
        throw std::invalid_argument("Cipher salt must be 16 characters of lower-case letters and digits");
    }
    if (!IsKeyText(settings.Vector, 16, false))
    {
        throw std::invalid_argument("Cipher vector must be 16 characters of lower-case letters and digits");
    }
    if (!IsKeyText(settings.Key, 256, true))
    {
        throw std::invalid_argument("Byte-array cipher key must be 256 hexadecimal digits");
    }
    ByteArrayCrypto::SetKey(settings.Key);
    StringCrypto::SetEncryptKey(settings.Salt, settings.Vector);
    // Records the settings last. SetKey and SetEncryptKey change only the working values, so after
    // a direct call to either, Settings() still gives what was recorded here.
    State().Settings = settings;
}

const BKCryptoSettings& BKCrypto::Settings()
{
    return State().Settings;
}

// ---- StringCrypto ----

void BKCrypto::StringCrypto::SetEncryptKey(std::string_view salt, std::string_view vector)
{
    // AES reads an initial vector of exactly one 16-byte block. The salt is only hashed, so its
    // length is free here.
    if (vector.size() != 16)
    {
        throw std::invalid_argument("Cipher vector must be 16 characters");
    }
    State().Salt = salt;
    State().Vector = vector;
}

// Starts from the SHA-1 of password and salt, and rehashes it Iterations - 2 times. The key is
// then the hash of that base, followed by the hashes of "1" + base, "2" + base and so on until it
// is long enough. A 32-byte key would take 20 bytes from the first hash and 12 from the next.
// Changing any step or the salt makes existing encrypted text unreadable.
std::vector<std::uint8_t> BKCrypto::StringCrypto::DeriveKey(std::string_view password)
{
    auto base = Sha1(Bytes(password), Bytes(State().Salt));
    for (int i = 2; i < Iterations; ++i)
    {
        base = Sha1(base);
    }
    constexpr std::size_t KeyBytes = KeySize / 8;
    std::vector<std::uint8_t> key;
    key.reserve(KeyBytes + SHA_DIGEST_LENGTH);
    const auto first = Sha1(base);
    key.insert(key.end(), first.begin(), first.end());
    for (int block = 1; key.size() < KeyBytes; ++block)
    {
        // The block number goes in as decimal text, not as a binary byte.
        const std::string prefix = std::to_string(block);
        const auto next = Sha1(Bytes(prefix), base);
        key.insert(key.end(), next.begin(), next.end());
    }
    // Whole digests were appended, so the surplus of the last one is cut off.
    key.resize(KeyBytes);
    return key;
}

// Nothing random goes in: equal value, password, salt and vector give equal text.
std::string BKCrypto::StringCrypto::Encrypt(std::string_view value, std::string_view password)
{
    const auto key = DeriveKey(password);
    const auto cipher = Aes(true, Bytes(value), key, Bytes(State().Vector));
    if (!cipher)
    {
        throw std::runtime_error("AES encryption failed");
    }
    return EncodeBase64(*cipher);
}

// Fails in two ways: text that is not Base64 throws, while data the cipher refuses gives an empty
// string. An encrypted empty string also decrypts to an empty one, so the result alone does not
// tell the two apart.
std::string BKCrypto::StringCrypto::Decrypt(std::string_view value, std::string_view password)
{
    const auto cipher = DecodeBase64(value);
    if (!cipher)
    {
        throw std::invalid_argument("Encrypted text is not Base64");
    }
    const auto key = DeriveKey(password);
    const auto plain = Aes(false, *cipher, key, Bytes(State().Vector));
    if (!plain)
    {
        return {};
    }
    return Utf8Text(*plain);
}

// ---- Base64Crypto ----

std::string BKCrypto::Base64Crypto::Encode(std::optional<std::string_view> plainText)
{
    if (!plainText)
    {
        return std::string(Null);
    }
    return EncodeBase64(Bytes(*plainText));
}

std::optional<std::vector<std::uint8_t>> BKCrypto::Base64Crypto::DecodeBytes(std::string_view base64EncodedData)
{
    return DecodeBase64(base64EncodedData);
}

std::string BKCrypto::Base64Crypto::Decode(std::optional<std::string_view> base64EncodedData)
{
    if (!base64EncodedData)
    {
        return std::string(Null);
    }
    // Undecodable text gives the same Null text as an absent value; TryDecode keeps a failure
    // apart.
    return TryDecode(*base64EncodedData).value_or(std::string(Null));
}

std::optional<std::string> BKCrypto::Base64Crypto::TryDecode(std::string_view base64EncodedData)
{
    const auto bytes = DecodeBase64(base64EncodedData);
    if (!bytes)
    {
        return std::nullopt;
    }
    return Utf8Text(*bytes);
}

// ---- MD5Crypto ----

std::string BKCrypto::MD5Crypto::MakeMD5Hash(std::string_view input)
{
    // ASCII bytes: a character outside ASCII (one UTF-8 sequence, or one stray byte) becomes '?'.
    std::string ascii;
    ascii.reserve(input.size());
    for (auto it = input.begin(); it != input.end();)
    {
        const auto lead = static_cast<unsigned char>(*it);
        if (lead < 0x80)
        {
            ascii += static_cast<char>(lead);
            ++it;
            continue;
        }
        // A valid sequence is skipped as a whole and a stray byte alone, each leaving one '?'. A
        // two-byte "é" thus hashes as "?", and texts that differ only in such characters share a
        // hash.
        auto next = it;
        if (utf8::internal::validate_next(next, input.end()) == utf8::internal::UTF8_OK)
        {
            it = next;
        }
        else
        {
            ++it;
        }
        ascii += '?';
    }
    std::array<std::uint8_t, EVP_MAX_MD_SIZE> digest{};
    unsigned int length = 0;
    if (EVP_Digest(ascii.data(), ascii.size(), digest.data(), &length, EVP_md5(), nullptr) != 1)
    {
        throw std::runtime_error("MD5 digest failed");
    }
    // The buffer has room for the longest digest OpenSSL knows, so only the length bytes written
    // are converted: 16 for MD5, or 32 digits.
    return HexConvert::Bytes2HexString(std::span<const std::uint8_t>(digest.data(), length));
}

// Hashes the bytes as they are, without the replacement by '?', so it agrees with MakeMD5Hash on
// pure ASCII.
std::string BKCrypto::MD5Crypto::MakeBytesMD5Hash(std::span<const std::uint8_t> bytes)
{
    std::array<std::uint8_t, EVP_MAX_MD_SIZE> digest{};
    unsigned int length = 0;
    if (EVP_Digest(bytes.data(), bytes.size(), digest.data(), &length, EVP_md5(), nullptr) != 1)
    {
        throw std::runtime_error("MD5 digest failed");
    }
    return HexConvert::Bytes2HexString(std::span<const std::uint8_t>(digest.data(), length));
}

// Reads the file in pieces, so its size does not matter for memory. Failures give null here, where
// the other two hashes throw.
std::optional<std::string> BKCrypto::MD5Crypto::MakeFileMD5Hash(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    if (!in)
    {
        return std::nullopt;
    }
    std::unique_ptr<EVP_MD_CTX, decltype(&EVP_MD_CTX_free)> ctx(EVP_MD_CTX_new(), &EVP_MD_CTX_free);
    if (!ctx || EVP_DigestInit_ex(ctx.get(), EVP_md5(), nullptr) != 1)
    {
        return std::nullopt;
    }
    std::array<char, 4096> buffer{};
    while (in)
    {
        in.read(buffer.data(), buffer.size());
        // The last read usually comes up short and fails the stream, yet its bytes still count,
        // hence the test of gcount. A file of 5000 bytes arrives as 4096 and then 904.
        if (in.gcount() > 0 && EVP_DigestUpdate(ctx.get(), buffer.data(), static_cast<std::size_t>(in.gcount())) != 1)
        {
            return std::nullopt;
        }
    }
    // Reaching the end of the file also stops the loop; only bad() marks a real read error, whose
    // partial hash must not be returned.
    if (in.bad())
    {
        return std::nullopt;
    }
    std::array<std::uint8_t, EVP_MAX_MD_SIZE> digest{};
    unsigned int length = 0;
    if (EVP_DigestFinal_ex(ctx.get(), digest.data(), &length) != 1)
    {
        return std::nullopt;
    }
    return HexConvert::Bytes2HexString(std::span<const std::uint8_t>(digest.data(), length));
}

// ---- HexConvert ----

std::string BKCrypto::HexConvert::Bytes2HexString(std::span<const std::uint8_t> b)
{
    constexpr std::string_view Digits = "0123456789ABCDEF";
    std::string out;
    out.reserve(b.size() * 2);
    for (std::uint8_t v : b)
    {
        out += Digits[v >> 4];
        out += Digits[v & 15];
    }
    return out;
}

// Odd length gives null, but a character that is not a hexadecimal digit throws from HexPair, so a
// caller has both to handle.
std::optional<std::vector<std::uint8_t>> BKCrypto::HexConvert::HexString2Bytes(std::string_view s)
{
    if (s.size() % 2 != 0)
    {
        return std::nullopt;
    }
    std::vector<std::uint8_t> out;
    out.reserve(s.size() / 2);
    for (std::size_t i = 0; i < s.size(); i += 2)
    {
        out.push_back(HexPair(s, i));
    }
    return out;
}

// ---- ByteArrayCrypto ----

namespace
{

// The two exchange patterns over the area after the header. Each exchanges disjoint pairs, so
// each is its own inverse. The first mirrors every seventh byte of the front half onto the back,
// the second exchanges neighbouring blocks of 1/16 of the area.
void MirrorPattern(std::span<std::uint8_t> area)
{
    const std::size_t n = area.size();
    // Staying below n / 2 keeps k and its mirror in different halves. With n = 20 the pairs are 0
    // and 19, then 7 and 12.
    for (std::size_t k = 0; k < n / 2; k += 7)
    {
        std::swap(area[k], area[n - 1 - k]);
    }
}

void StridePattern(std::span<std::uint8_t> area)
{
    // At least 1, because an area under 16 bytes would give 0 and the loop would never advance. An
    // area of 64 gives 4.
    const std::size_t stride = std::max<std::size_t>(1, area.size() / 16);
    for (std::size_t k = 0; k + stride < area.size(); k += 2 * stride)
    {
        // Moves one byte per pair of blocks, the first of each. With a stride of 4 these are 0 and
        // 4, 8 and 12, up to 56 and 60.
        std::swap(area[k], area[k + stride]);
    }
}

void XorKey(std::span<std::uint8_t> area)
{
    const auto& key = State().KeyBytes;
    if (key.empty())
    {
        return;
    }
    // The key repeats and is counted from the start of the area, not of the buffer: with 128 key
    // bytes, area[130] meets key[2]. A second pass with the same key restores the data.
    for (std::size_t i = 0; i < area.size(); ++i)
    {
        area[i] ^= key[i % key.size()];
    }
}

} // namespace

void BKCrypto::ByteArrayCrypto::SetKey(std::string_view keyValue)
{
    // Converted before anything is stored, so a malformed key throws and leaves the old text and
    // bytes matching each other.
    auto bytes = StringToByteArray(keyValue);
    State().Key = keyValue;
    State().KeyBytes = std::move(bytes);
}

const std::string& BKCrypto::ByteArrayCrypto::Key()
{
    return State().Key;
}

const std::vector<std::uint8_t>& BKCrypto::ByteArrayCrypto::KeyBytesArray()
{
    // Refers to the shared state itself: the next SetKey replaces the contents and invalidates
    // iterators into them.
    return State().KeyBytes;
}

// Throws on odd length, where HexString2Bytes gives null.
std::vector<std::uint8_t> BKCrypto::ByteArrayCrypto::StringToByteArray(std::string_view hex)
{
    if (hex.size() % 2 != 0)
    {
        throw std::invalid_argument("Hexadecimal text of odd length");
    }
    std::vector<std::uint8_t> out;
    out.reserve(hex.size() / 2);
    for (std::size_t i = 0; i < hex.size(); i += 2)
    {
        out.push_back(HexPair(hex, i));
    }
    return out;
}

void BKCrypto::ByteArrayCrypto::Encrypt(std::span<std::uint8_t> buffer)
{
    // Decrypt has the same test, so a buffer no longer than the header passes through both
    // unchanged. In longer ones the header bytes stay as they are.
    if (buffer.size() <= HeaderLength)
    {
        return;
    }
    const auto area = buffer.subspan(HeaderLength);
    // The key byte depends on the position, so it is applied before the bytes move, and Decrypt
    // must put them back before it applies the key again.
    XorKey(area);
    MirrorPattern(area);
    StridePattern(area);
}

void BKCrypto::ByteArrayCrypto::Decrypt(std::span<std::uint8_t> buffer)
{
    if (buffer.size() <= HeaderLength)
    {
        return;
    }
    const auto area = buffer.subspan(HeaderLength);
    // The exact reverse of Encrypt. The two patterns can touch the same positions, so their order
    // matters even though each undoes itself.
    StridePattern(area);
    MirrorPattern(area);
    XorKey(area);
}

} // namespace Brannock::Engine::Utilities
