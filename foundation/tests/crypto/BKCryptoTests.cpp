/*
 * Checks BKCrypto against fixed ciphertexts, round trips and malformed input. Initialize replaces
 * settings that later string calls use, so the fixture resets shared state around each test, and a
 * case that needs a certain salt or vector calls Initialize first. The cases keep several forms of
 * failure apart: an exception, an empty string, the text "NULL" and an empty optional.
 */
#include "foundation/crypto/BKCrypto.h"
#include "foundation/runtime/ClientState.h"

#include <gtest/gtest.h>

#include <numeric>
#include <stdexcept>

namespace
{

using Brannock::Engine::Utilities::BKCrypto;
using Brannock::Engine::Utilities::BKCryptoSettings;
using Brannock::Engine::Utilities::ClientState;

// Resets on both sides of a test, since a salt set through Initialize would otherwise reach the
// next test and change its ciphertexts.
class CryptoTest : public ::testing::Test
{
protected:
    void SetUp() override { ClientState::ResetAll(); }
    void TearDown() override { ClientState::ResetAll(); }
};

// Expected texts computed with the openssl command line (SHA-1 key blocks, aes-256-cbc, base64).
TEST_F(CryptoTest, StringCryptoMatchesFixedVectors)
{
    const auto& defaults = BKCrypto::Settings();
    // The text is 30 bytes in UTF-8; padding brings it to two 16-byte blocks, which base64 writes
    // as 44 characters.
    EXPECT_EQ(BKCrypto::StringCrypto::Encrypt("Tài khoản: nguyễn_văn_an", defaults.PassPhrase),
              "k2Cqk2C7XtYZX4/DI9bwO4wxMkOKrIOp+SLc/oAQRF8=");
    // An empty text still yields one whole block, all of it padding: 16 bytes, or 24 base64
    // characters.
    EXPECT_EQ(BKCrypto::StringCrypto::Encrypt("", "mật khẩu"), "psuDgTaLORHWLBBjnw7w9g==");

    BKCryptoSettings custom;
    custom.Salt = "abcdefghijklmnop";
    custom.Vector = "0123456789abcdef";
    BKCrypto::Initialize(custom);
    EXPECT_EQ(BKCrypto::StringCrypto::Encrypt("hello", "pw"), "icVsif42PDa7HI4xde73KA==");
    EXPECT_EQ(BKCrypto::StringCrypto::Decrypt("icVsif42PDa7HI4xde73KA==", "pw"), "hello");
}

TEST_F(CryptoTest, StringCryptoRoundTripsAndRefusesWrongKeys)
{
    for (const std::string& text :
         std::vector<std::string>{"", "a", "Mật khẩu của tôi: Đường phố Hà Nội ắằẳẵặ", std::string(100, 'x')})
    {
        const auto cipher = BKCrypto::StringCrypto::Encrypt(text, "secret");
        EXPECT_EQ(BKCrypto::StringCrypto::Decrypt(cipher, "secret"), text);
    }
    // With the one-block text the padding never checks out under another key.
    const auto cipher = BKCrypto::StringCrypto::Encrypt("hello", "secret");
    EXPECT_NE(BKCrypto::StringCrypto::Decrypt(cipher, "other"), "hello");
    // "AAAA" is well-formed base64 but holds only three bytes, and gives an empty string; text
    // that is not base64 at all throws instead.
    EXPECT_EQ(BKCrypto::StringCrypto::Decrypt("AAAA", "secret"), ""); // not a whole block
    EXPECT_THROW((void)BKCrypto::StringCrypto::Decrypt("not base64!", "secret"), std::invalid_argument);

    // A file written under one salt does not read under another.
    BKCryptoSettings other;
    // The cipher was made before this Initialize, and the passphrase stays the same, so only the
    // salt can make the result differ.
    other.Salt = "zzzzzzzzzzzzzzzz";
    BKCrypto::Initialize(other);
    EXPECT_NE(BKCrypto::StringCrypto::Decrypt(cipher, "secret"), "hello");
}

TEST_F(CryptoTest, InitializeRefusesMalformedSettings)
{
    // Starts from default settings and applies one change, so each case is refused for that one
    // field alone.
    const auto bad = [](auto change)
    {
        BKCryptoSettings s;
        change(s);
        return s;
    };
    // In order: a salt of 5 characters, one of the right 16 but in upper case, a vector of 17, a
    // key of 256 characters that are not hex digits, and a key of hex digits two short of 256.
    for (const auto& settings :
         {bad([](auto& s) { s.Salt = "short"; }), bad([](auto& s) { s.Salt = "UPPERCASE1234567"; }),
          bad([](auto& s) { s.Vector = "0123456789abcdef0"; }), bad([](auto& s) { s.Key = std::string(256, 'g'); }),
          bad([](auto& s) { s.Key = std::string(254, 'a'); })})
    {
        EXPECT_THROW(BKCrypto::Initialize(settings), std::invalid_argument);
    }
    // A refused call must leave the settings in force as they were.
    EXPECT_EQ(BKCrypto::Settings().Salt, BKCryptoSettings{}.Salt);
}

TEST_F(CryptoTest, Base64)
{
    struct Case
    {
        std::optional<std::string_view> Text;
        std::string Encoded;
    };
    // A missing text encodes to the literal "NULL", while an empty one stays empty.
    for (const auto& c :
         {Case{"", ""}, Case{"ab", "YWI="}, Case{"Tiếng Việt", "VGnhur9uZyBWaeG7h3Q="}, Case{std::nullopt, "NULL"}})
    {
        EXPECT_EQ(BKCrypto::Base64Crypto::Encode(c.Text), c.Encoded);
    }
    struct DecodeCase
    {
        std::optional<std::string_view> Encoded;
        std::string Text;
    };
    // Line breaks inside the input are skipped. Missing padding, padding in the middle and foreign
    // characters all give "NULL", as a missing input does.
    for (const auto& c :
         {DecodeCase{"", ""}, DecodeCase{"YWI=", "ab"}, DecodeCase{"VGnhur9u\r\nZyBWaeG7h3Q=", "Tiếng Việt"},
          DecodeCase{"YWI", "NULL"}, DecodeCase{"Y=I=", "NULL"}, DecodeCase{"YW*=", "NULL"},
          DecodeCase{"Xin chào", "NULL"}, DecodeCase{std::nullopt, "NULL"},
          DecodeCase{"/w==", "\xEF\xBF\xBD"}}) // a stray byte reads as U+FFFD
    {
        EXPECT_EQ(BKCrypto::Base64Crypto::Decode(c.Encoded), c.Text) << c.Encoded.value_or("(null)");
    }
}

TEST_F(CryptoTest, MD5TextForm)
{
    struct Case
    {
        std::string_view Input;
        std::string_view Hash;
    };
    // Letters outside ASCII each become one "?" before hashing, so the two Vietnamese texts share
    // a hash.
    for (const auto& c : {Case{"", "D41D8CD98F00B204E9800998ECF8427E"}, Case{"abc", "900150983CD24FB0D6963F7D28E17F72"},
                          Case{"Việt Đư", "8484C45D67F26BBF0D23F50ABA71E4C8"}, // hashed as "Vi?t ??"
                          Case{"Viết Đà", "8484C45D67F26BBF0D23F50ABA71E4C8"}})
    {
        EXPECT_EQ(BKCrypto::MD5Crypto::MakeMD5Hash(c.Input), c.Hash) << c.Input;
    }
}

TEST_F(CryptoTest, HexConversion)
{
    const std::vector<std::uint8_t> bytes{0x0A, 0xFF};
    EXPECT_EQ(BKCrypto::HexConvert::Bytes2HexString(bytes), "0AFF");
    EXPECT_EQ(BKCrypto::HexConvert::HexString2Bytes("0aFf"), bytes);
    // An odd number of digits gives an empty optional, but a character that is no hex digit
    // throws.
    EXPECT_EQ(BKCrypto::HexConvert::HexString2Bytes("0AF"), std::nullopt);
    EXPECT_THROW((void)BKCrypto::HexConvert::HexString2Bytes("0G"), std::invalid_argument);
    EXPECT_EQ(BKCrypto::ByteArrayCrypto::KeyBytesArray().size(), 128u);
}

TEST_F(CryptoTest, ByteArrayCryptoRoundTrips)
{
    // The lengths lie on and around the 16 leading bytes that encryption leaves as they are.
    for (std::size_t length : {0u, 16u, 17u, 40u, 1000u})
    {
        std::vector<std::uint8_t> data(length);
        std::iota(data.begin(), data.end(), std::uint8_t{0});
        auto copy = data;
        BKCrypto::ByteArrayCrypto::Encrypt(copy);
        // A change is asserted only from two bytes past the header on; shorter arrays need only
        // survive the round trip.
        if (length > BKCrypto::ByteArrayCrypto::HeaderLength + 1)
        {
            EXPECT_NE(copy, data);
        }
        EXPECT_TRUE(std::equal(copy.begin(), copy.begin() + std::min<std::size_t>(length, 16), data.begin()));
        BKCrypto::ByteArrayCrypto::Decrypt(copy);
        EXPECT_EQ(copy, data) << length;
    }
}

} // namespace
