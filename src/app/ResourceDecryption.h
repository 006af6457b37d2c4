#pragma once

#include <cstddef>
#include <string>

// Resource files may be stored encrypted, each with its own key. Such a file starts with the
// marker "Blocksplash_Encrypt" and a zero byte, then the AES-256 key (32 bytes) and the CBC
// initialisation vector (16 bytes); the rest is the content encrypted with AES-256/CBC and
// PKCS#7 padding. Every other file is plain.
namespace ResourceDecryption {

enum class Result {
    Plain,      // no marker: the data is the content as it stands
    Decrypted,  // `plaintext` holds the content
    Failed,     // marked, but truncated, badly padded or not decryptable with its key
};

inline constexpr std::size_t kMarkerSize = 20;  // the marker and its zero byte
inline constexpr std::size_t kKeySize = 32;
inline constexpr std::size_t kIvSize = 16;
inline constexpr std::size_t kHeaderSize = kMarkerSize + kKeySize + kIvSize;

// Stateless; safe on any thread (the engine also reads files on its image-loading thread).
Result decryptResourceData(const std::string& data, std::string& plaintext);

// Makes every whole-file read of the engine pass through the decryption: a plain file is handed
// on unchanged, an encrypted one as its plaintext, and one that fails as empty data.
void install();

}  // namespace ResourceDecryption
