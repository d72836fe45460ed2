/*
 * Encrypts and decrypts whole buffers with OpenSSL's AES-256-ECB, and compares texts in constant
 * time. Both directions take a freshly keyed context from one helper and push the input through
 * another, so no cipher state carries over between calls. Wrong arguments surface as
 * std::invalid_argument, failures inside OpenSSL as CryptographicError.
 */
#include "platform/runtime/Aes256Ecb.h"

#include <openssl/crypto.h>
#include <openssl/evp.h>

#include <limits>
#include <memory>
#include <string>

namespace Engine
{
namespace
{

using CipherContext = std::unique_ptr<EVP_CIPHER_CTX, decltype(&EVP_CIPHER_CTX_free)>;

CipherContext NewContext(std::span<const std::uint8_t> key, bool encrypt)
{
    // OpenSSL reads 32 bytes through the bare key pointer and can't see the span's length, so a
    // shorter key must be stopped here.
    if (key.size() != Aes256Ecb::KeyBytes)
        throw std::invalid_argument("An AES-256 key has 32 bytes, not " + std::to_string(key.size()));
    CipherContext context(EVP_CIPHER_CTX_new(), &EVP_CIPHER_CTX_free);
    if (!context || EVP_CipherInit_ex(context.get(), EVP_aes_256_ecb(), nullptr, key.data(), nullptr,
                                      encrypt ? 1 : 0) != 1)
        throw CryptographicError("The AES cipher could not be set up");
    EVP_CIPHER_CTX_set_padding(context.get(), 1);
    return context;
}

std::vector<std::uint8_t> Run(EVP_CIPHER_CTX* context, std::span<const std::uint8_t> input, const char* failure)
{
    // OpenSSL takes lengths as int; the spare block also keeps written + last within an int.
    if (input.size() > static_cast<std::size_t>(std::numeric_limits<int>::max()) - Aes256Ecb::BlockBytes)
        throw std::invalid_argument("The text is too long for one AES pass");
    // Padding adds at most one block: 36 bytes become 48, within the 52 reserved here.
    std::vector<std::uint8_t> output(input.size() + Aes256Ecb::BlockBytes);
    int written = 0;
    if (EVP_CipherUpdate(context, output.data(), &written, input.data(), static_cast<int>(input.size())) != 1)
        throw CryptographicError(failure);
    int last = 0;
    if (EVP_CipherFinal_ex(context, output.data() + written, &last) != 1)
        throw CryptographicError(failure);
    output.resize(static_cast<std::size_t>(written + last));
    return output;
}

} // namespace

std::vector<std::uint8_t> Aes256Ecb::Encrypt(std::span<const std::uint8_t> plain, std::span<const std::uint8_t> key)
{
    CipherContext context = NewContext(key, true);
    return Run(context.get(), plain, "The text could not be encrypted");
}

std::vector<std::uint8_t> Aes256Ecb::Decrypt(std::span<const std::uint8_t> cipher, std::span<const std::uint8_t> key)
{
    // Padding adds at least one byte, so even an empty text encrypts to 16 bytes and an empty
    // ciphertext can't be genuine.
    if (cipher.empty() || cipher.size() % BlockBytes != 0)
        throw CryptographicError("The input data is not a complete block.");
    CipherContext context = NewContext(key, false);
    return Run(context.get(), cipher, "Padding is invalid and cannot be removed.");
}

bool ConstantTimeEquals(std::span<const char> a, std::span<const char> b)
{
    if (a.size() != b.size())
        return false;
    return a.empty() || CRYPTO_memcmp(a.data(), b.data(), a.size()) == 0;
}

} // namespace Engine
