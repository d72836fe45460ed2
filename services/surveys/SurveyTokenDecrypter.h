#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace Kestrix::Survey
{

// Reads an external survey's return token: the hexadecimal digits (either case) of the survey
// identity's UTF-8 text encrypted with AES-256 in ECB mode with PKCS#7 padding under the key the
// survey service shares with the game (32 ASCII characters, configured outside the code). ECB is
// the service's choice; the game only reads it. Every fault throws, and no message quotes the
// token or the key.
struct SurveyTokenDecrypter
{
    // Longer tokens are no survey identity.
    static constexpr std::size_t MaxDigits = 1024;
    static constexpr std::size_t KeyCharacters = 32;

    // The decrypted text. Throws std::invalid_argument for a token that is empty, odd, not
    // hexadecimal, too long or no whole number of blocks, for a key that is not 32 ASCII
    // characters, and for a text that is no UTF-8; Engine::CryptographicError for a token that
    // does not decrypt under the key.
    static std::string GetId(std::string_view token, std::string_view key);
    // Two digits per byte, in order; throws std::invalid_argument for an odd count or a digit
    // that is not hexadecimal.
    static std::vector<std::uint8_t> ConvertHexStringToByteArray(std::string_view hexString);
    static std::vector<std::uint8_t> Decrypt(std::span<const std::uint8_t> data, std::string_view key);
};

} // namespace Kestrix::Survey
