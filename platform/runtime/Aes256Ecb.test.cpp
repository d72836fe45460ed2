/*
 * Checks the cipher against a published vector and against a ciphertext from the openssl tool,
 * then the refusals and the constant-time comparison. Two helpers build the byte strings, one from
 * hex digits and one from the characters as they stand.
 */
#include "platform/runtime/Aes256Ecb.h"

#include <gtest/gtest.h>

#include <string>
#include <string_view>

namespace Engine
{
namespace
{

using Bytes = std::vector<std::uint8_t>;

// Takes two digits per byte; an odd digit at the end is dropped, and std::stoi throws on a pair
// that doesn't start as a number.
Bytes FromHex(std::string_view hex)
{
    Bytes bytes;
    for (std::size_t i = 0; i + 1 < hex.size(); i += 2)
        bytes.push_back(static_cast<std::uint8_t>(std::stoi(std::string(hex.substr(i, 2)), nullptr, 16)));
    return bytes;
}

Bytes FromText(std::string_view text)
{
    return Bytes(text.begin(), text.end());
}

// The AES-256 example of NIST SP 800-38A (F.1.5, first block).
const Bytes NistKey = FromHex("603deb1015ca71be2b73aef0857d77811f352c073b6108d72d9810a30914dff4");
const Bytes NistPlain = FromHex("6bc1bee22e409f96e93d7e117393172a");
const Bytes NistCipher = FromHex("f3eed1bdb5d2a03c064b5a7e3db181f8");

TEST(Aes256Ecb, MatchesTheStandardsExampleAndPadsAWholeBlock)
{
    const Bytes cipher = Aes256Ecb::Encrypt(NistPlain, NistKey);
    ASSERT_EQ(cipher.size(), 32u) << "a full last block gets a block of padding";
    // The second block is encrypted padding, which the standard's example lacks, so just the first
    // 16 bytes are compared.
    EXPECT_EQ(Bytes(cipher.begin(), cipher.begin() + 16), NistCipher);
    EXPECT_EQ(Aes256Ecb::Decrypt(cipher, NistKey), NistPlain);
}

TEST(Aes256Ecb, ReadsWhatAnotherImplementationMade)
{
    // openssl enc -aes-256-ecb -K <the key's ASCII codes> -nosalt
    const Bytes key = FromText("0123456789abcdef0123456789abcdef");
    // The 36 characters are padded with 12 bytes to 48, which makes three blocks.
    const Bytes cipher = FromHex("f58f9d0ac53ee1a0fb8b8fbf2a1428145794623473d04a2006181952cf3616c6"
                                 "03f22f161bbf5f73ea262787af348086");
    EXPECT_EQ(Aes256Ecb::Decrypt(cipher, key), FromText("724ba21d-8176-4e7a-ac87-9979676e0836"));
    EXPECT_EQ(Aes256Ecb::Encrypt(FromText("724ba21d-8176-4e7a-ac87-9979676e0836"), key), cipher);
}

TEST(Aes256Ecb, RefusesWhatDoesNotDecrypt)
{
    const Bytes key = FromText("0123456789abcdef0123456789abcdef");
    const Bytes cipher = Aes256Ecb::Encrypt(FromText("724ba21d-8176-4e7a-ac87-9979676e0836"), key);
    EXPECT_THROW(Aes256Ecb::Decrypt({}, key), CryptographicError);
    // 20 is no multiple of 16, so the length check refuses this before OpenSSL sees it.
    EXPECT_THROW(Aes256Ecb::Decrypt(Bytes(cipher.begin(), cipher.begin() + 20), key), CryptographicError);
    EXPECT_THROW(Aes256Ecb::Decrypt(cipher, FromText("fedcba9876543210fedcba9876543210")), CryptographicError)
        << "another key leaves a padding that does not read (for all but 1 in 256 keys)";
    // The 48-byte ciphertext passes the length check, so it is the key check that throws.
    EXPECT_THROW(Aes256Ecb::Decrypt(cipher, FromText("short key")), std::invalid_argument);
    EXPECT_THROW(Aes256Ecb::Encrypt(cipher, FromText("short key")), std::invalid_argument);
}

TEST(ConstantTimeEquals, ComparesWholeTexts)
{
    using namespace std::string_view_literals;
    EXPECT_TRUE(ConstantTimeEquals("724ba21d"sv, "724ba21d"sv));
    EXPECT_TRUE(ConstantTimeEquals(""sv, ""sv));
    EXPECT_FALSE(ConstantTimeEquals("724ba21d"sv, "724ba21e"sv));
    EXPECT_FALSE(ConstantTimeEquals("724ba21d"sv, "724BA21D"sv));
    EXPECT_FALSE(ConstantTimeEquals("724ba21d"sv, "724ba21"sv));
}

} // namespace
} // namespace Engine
