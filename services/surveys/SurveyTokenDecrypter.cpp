/*
 * Turns the hexadecimal digits of a return token into the identity text they carry. GetId drives
 * the steps: it bounds the token, converts digits to bytes, checks for whole cipher blocks,
 * decrypts and checks that the result is text. The checks on the token's form come first, so a
 * malformed token fails before any decryption. No state is kept between calls.
 */
#include "services/surveys/SurveyTokenDecrypter.h"

#include "platform/runtime/Aes256Ecb.h"
#include "platform/runtime/Format.h"

#include <algorithm>
#include <stdexcept>

namespace Kestrix::Survey
{
namespace
{

// Gives -1 for a character that is no hexadecimal digit, which the caller must test before using
// the value.
int HexValue(char c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

// Well-formed UTF-8: no stray continuation bytes, no overlong forms, no surrogates, nothing past
// U+10FFFF.
bool IsUtf8(std::span<const std::uint8_t> bytes)
{
    for (std::size_t i = 0; i < bytes.size();)
    {
        const std::uint8_t lead = bytes[i];
        std::size_t length = 0;
        std::uint32_t code = 0;
        if (lead < 0x80)
        {
            ++i;
            continue;
        }
        // Leads 0xC0 and 0xC1 could start only overlong forms, and 0x80 to 0xBF are continuation
        // bytes, so both ranges fall through to the refusal. The bytes E2 82 AC give 2, then 130,
        // then 8364, which is U+20AC.
        if (lead >= 0xC2 && lead <= 0xDF)
            length = 2, code = lead & 0x1Fu;
        else if (lead >= 0xE0 && lead <= 0xEF)
            length = 3, code = lead & 0x0Fu;
        else if (lead >= 0xF0 && lead <= 0xF4)
            length = 4, code = lead & 0x07u;
        else
            return false;
        if (i + length > bytes.size())
            return false;
        for (std::size_t k = 1; k < length; ++k)
        {
            if ((bytes[i + k] & 0xC0u) != 0x80u)
                return false;
            code = (code << 6) | (bytes[i + k] & 0x3Fu);
        }
        // Two-byte forms need no check here, because a lead from 0xC2 up already gives at least
        // 0x80.
        if ((length == 3 && (code < 0x800 || (code >= 0xD800 && code <= 0xDFFF))) ||
            (length == 4 && (code < 0x10000 || code > 0x10FFFF)))
            return false;
        i += length;
    }
    return true;
}

} // namespace

std::vector<std::uint8_t> SurveyTokenDecrypter::ConvertHexStringToByteArray(std::string_view hexString)
{
    if (hexString.size() % 2 != 0)
        throw std::invalid_argument(Engine::Format(
            "The binary key cannot have an odd number of digits: {0} digits", hexString.size()));
    std::vector<std::uint8_t> bytes;
    bytes.reserve(hexString.size() / 2);
    for (std::size_t i = 0; i < hexString.size(); i += 2)
    {
        const int high = HexValue(hexString[i]);
        const int low = HexValue(hexString[i + 1]);
        // Both digits are tested before they are combined; "7f" gives 7 * 16 + 15 = 127.
        if (high < 0 || low < 0)
            throw std::invalid_argument(Engine::Format("The token's digits {0} and {1} are not hexadecimal", i + 1, i + 2));
        bytes.push_back(static_cast<std::uint8_t>(high * 16 + low));
    }
    return bytes;
}

std::vector<std::uint8_t> SurveyTokenDecrypter::Decrypt(std::span<const std::uint8_t> data, std::string_view key)
{
    // With ASCII characters alone, 32 characters are also 32 bytes, the key length AES-256 needs.
    if (key.size() != KeyCharacters ||
        !std::all_of(key.begin(), key.end(), [](char c) { return static_cast<unsigned char>(c) < 0x80; }))
        throw std::invalid_argument("The survey token key needs 32 ASCII characters");
    const std::span<const std::uint8_t> keyBytes(reinterpret_cast<const std::uint8_t*>(key.data()), key.size());
    return Engine::Aes256Ecb::Decrypt(data, keyBytes);
}

std::string SurveyTokenDecrypter::GetId(std::string_view token, std::string_view key)
{
    if (token.empty())
        throw std::invalid_argument("The token is empty");
    // Checked before the conversion, so at most 512 bytes are ever allocated for a token.
    if (token.size() > MaxDigits)
        throw std::invalid_argument(Engine::Format("The token has {0} digits, more than {1}", token.size(), MaxDigits));
    const std::vector<std::uint8_t> cipher = ConvertHexStringToByteArray(token);
    if (cipher.size() % Engine::Aes256Ecb::BlockBytes != 0)
        throw std::invalid_argument(Engine::Format(
            "The token has {0} digits, no whole number of 32-digit blocks", token.size()));
    const std::vector<std::uint8_t> plain = Decrypt(cipher, key);
    // A wrong key can leave valid padding by chance, so the text itself is checked too.
    if (!IsUtf8(plain))
        throw std::invalid_argument("The token does not decrypt to text");
    return std::string(plain.begin(), plain.end());
}

} // namespace Kestrix::Survey
