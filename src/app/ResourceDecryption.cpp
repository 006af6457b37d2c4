/*
 * Turns a marked file image back into its content and hooks that step into the engine's file
 * reading. install() gives the engine a decode hook; for each buffer it receives, the hook calls
 * decryptResourceData and picks what to return from the Result. Key and initialisation vector come
 * from the header of the same buffer.
 */
#include "app/ResourceDecryption.h"

#include <botan/cipher_mode.h>
#include <exception>

#include <cstring>
#include <memory>

#include "engine/services/FileUtils.h"
#include "engine/services/Log.h"

namespace ResourceDecryption {

namespace {

constexpr char kMarker[kMarkerSize] = "Blocksplash_Encrypt";  // 19 characters and the zero byte
constexpr std::size_t kBlockSize = 16;

const uint8_t* bytes(const std::string& data, std::size_t offset) {
    return reinterpret_cast<const uint8_t*>(data.data()) + offset;
}

}  // namespace

Result decryptResourceData(const std::string& data, std::string& plaintext) {
    // The size test keeps memcmp inside the data. The compare includes the zero byte, so a text
    // that merely begins with the marker's letters stays Plain.
    if (data.size() < kMarkerSize || std::memcmp(data.data(), kMarker, kMarkerSize) != 0) return Result::Plain;
    if (data.size() < kHeaderSize) return Result::Failed;
    const std::size_t cipherSize = data.size() - kHeaderSize;
    // PKCS#7 adds 1 to 16 bytes, so even empty content fills one block: 68 + 16 = 84 bytes is the
    // smallest decryptable file, while 68 or 90 bytes fail.
    if (cipherSize == 0 || cipherSize % kBlockSize != 0) return Result::Failed;

    std::unique_ptr<Botan::Cipher_Mode> cipher = Botan::Cipher_Mode::create("AES-256/CBC/PKCS7", Botan::DECRYPTION);
    if (!cipher) return Result::Failed;
    Botan::secure_vector<uint8_t> buffer(bytes(data, kHeaderSize), bytes(data, data.size()));
    // Botan reports bad padding by throwing; the caller only ever sees a result.
    try {
        cipher->set_key(bytes(data, kMarkerSize), kKeySize);
        cipher->start(bytes(data, kMarkerSize + kKeySize), kIvSize);
        // Decrypts in place and cuts off the padding, so the buffer then has the content's length.
        cipher->finish(buffer);
    } catch (const std::exception&) {
        return Result::Failed;
    }
    // The only write to `plaintext`: after Plain or Failed it keeps what the caller had in it.
    plaintext.assign(reinterpret_cast<const char*>(buffer.data()), buffer.size());
    return Result::Decrypted;
}

void install() {
    engine::FileUtils::getInstance()->setDecodeHook([](const std::string& fullPath, std::string bytes) {
        std::string plaintext;
        switch (decryptResourceData(bytes, plaintext)) {
            case Result::Plain:
                return bytes;
            case Result::Decrypted:
                return plaintext;
            case Result::Failed:
                break;
        }
        engine::log("resource %s is marked encrypted but does not decrypt", fullPath.c_str());
        return std::string();
    });
}

}  // namespace ResourceDecryption
