// Resource files as the decryption reads them: the input as a stored file, and the input's
// tail encrypted under a key and IV taken from its head, which must read back as that tail.
#include <botan/cipher_mode.h>

#include <cstdlib>
#include <string>

#include "app/ResourceDecryption.h"
#include "support/engine/fuzz/FuzzTarget.h"

namespace {

std::string encrypted(const std::string& key, const std::string& iv, const std::string& plaintext) {
    auto cipher = Botan::Cipher_Mode::create("AES-256/CBC/PKCS7", Botan::ENCRYPTION);
    cipher->set_key(reinterpret_cast<const std::uint8_t*>(key.data()), key.size());
    cipher->start(reinterpret_cast<const std::uint8_t*>(iv.data()), iv.size());
    Botan::secure_vector<std::uint8_t> buffer(plaintext.begin(), plaintext.end());
    cipher->finish(buffer);
    return std::string("Blocksplash_Encrypt\0", ResourceDecryption::kMarkerSize) + key + iv +
           std::string(buffer.begin(), buffer.end());
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string stored(reinterpret_cast<const char*>(data), size);
    std::string plaintext;
    ResourceDecryption::decryptResourceData(stored, plaintext);

    fuzz::Input input(data, size);
    std::string key = input.text(ResourceDecryption::kKeySize);
    std::string iv = input.text(ResourceDecryption::kIvSize);
    key.resize(ResourceDecryption::kKeySize, '\0');
    iv.resize(ResourceDecryption::kIvSize, '\0');
    const std::string content = input.rest();
    std::string roundTrip;
    if (ResourceDecryption::decryptResourceData(encrypted(key, iv, content), roundTrip) !=
            ResourceDecryption::Result::Decrypted ||
        roundTrip != content) {
        std::abort();
    }
    return 0;
}
