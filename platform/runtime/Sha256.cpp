/*
 * Hashes the bytes with a single OpenSSL digest call and spells the result out as text, throwing
 * std::runtime_error when that call fails.
 */
#include "platform/runtime/Sha256.h"

#include <openssl/evp.h>

#include <stdexcept>

namespace Engine
{

std::string Sha256Hex(std::string_view bytes)
{
    unsigned char digest[EVP_MAX_MD_SIZE];
    unsigned int length = 0;
    if (EVP_Digest(bytes.data(), bytes.size(), digest, &length, EVP_sha256(), nullptr) != 1)
        throw std::runtime_error("SHA-256 failed");
    static constexpr char Hex[] = "0123456789abcdef";
    std::string text;
    text.reserve(length * 2);
    for (unsigned int i = 0; i < length; ++i)
    {
        // The high four bits go first, so byte 0xA5 becomes "a5".
        text += Hex[digest[i] >> 4];
        text += Hex[digest[i] & 0x0F];
    }
    return text;
}

} // namespace Engine
