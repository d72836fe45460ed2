#pragma once

#include <cstdint>
#include <span>
#include <stdexcept>
#include <vector>

namespace Engine
{

// A ciphertext that does not decrypt: its length is no whole number of blocks, or its padding is
// wrong (most often a text made with another key).
class CryptographicError : public std::runtime_error
{
public:
    using std::runtime_error::runtime_error;
};

// AES with a 256-bit key in ECB mode with PKCS#7 padding, in one pass, through OpenSSL. ECB is
// kept only where a peer produces it; it hides nothing of the structure of longer texts.
namespace Aes256Ecb
{

inline constexpr std::size_t KeyBytes = 32;
inline constexpr std::size_t BlockBytes = 16;

// Throws std::invalid_argument for a key that is not 32 bytes.
std::vector<std::uint8_t> Encrypt(std::span<const std::uint8_t> plain, std::span<const std::uint8_t> key);
// Throws CryptographicError for an empty or ragged ciphertext or a bad padding,
// std::invalid_argument for a key that is not 32 bytes.
std::vector<std::uint8_t> Decrypt(std::span<const std::uint8_t> cipher, std::span<const std::uint8_t> key);

} // namespace Aes256Ecb

// Whether the two texts are equal, comparing every byte of equal-length texts whatever they
// hold (OpenSSL's CRYPTO_memcmp), so the time taken tells nothing of where they differ. Texts
// of different lengths differ at once: the length is no secret.
bool ConstantTimeEquals(std::span<const char> a, std::span<const char> b);

} // namespace Engine
