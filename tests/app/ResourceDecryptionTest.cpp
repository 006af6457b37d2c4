/*
 * Builds encrypted resource files with Botan and checks that they read back through the engine's
 * ordinary file access as plaintext. The fixture installs the decryption, and readBack writes
 * bytes to the writable folder and reads them again. Files without the marker must come back
 * unchanged, and damaged ones as empty data. Two tests also call decryptResourceData directly,
 * since its result tells a failure from a file that is really empty.
 */
#include <gtest/gtest.h>

#include <botan/cipher_mode.h>

#include <memory>
#include <string>

#include "app/ResourceDecryption.h"
#include "engine/services/FileUtils.h"
#include "support/engine/AppFixture.h"

namespace {

using ResourceDecryption::Result;

// The length is given because the marker ends in a zero byte: 19 characters and the zero make 20,
// and without the count the string would stop before it.
const std::string kMarker("Blocksplash_Encrypt\0", 20);

std::string keyBytes(char seed, std::size_t size) {
    std::string bytes;
    // Neighbouring bytes differ by 7, so seed 3 gives 3, 10, 17 and so on, and a key or IV cut at
    // the wrong offset can't pass unnoticed.
    for (std::size_t i = 0; i < size; ++i) bytes += static_cast<char>(seed + 7 * i);
    return bytes;
}

// marker, zero byte, key, IV, AES-256/CBC/PKCS#7 ciphertext of the plaintext.
std::string encryptedFile(const std::string& plaintext, const std::string& key = keyBytes(3, 32),
                          const std::string& iv = keyBytes(90, 16)) {
    // The key has to be set before start takes the IV; finish then encrypts the buffer in place
    // and adds the padding.
    auto cipher = Botan::Cipher_Mode::create("AES-256/CBC/PKCS7", Botan::ENCRYPTION);
    cipher->set_key(reinterpret_cast<const uint8_t*>(key.data()), key.size());
    cipher->start(reinterpret_cast<const uint8_t*>(iv.data()), iv.size());
    Botan::secure_vector<uint8_t> buffer(plaintext.begin(), plaintext.end());
    cipher->finish(buffer);
    // The key starts at offset 20, the IV at 52 and the ciphertext at 68; the tests below cut and
    // change files by these offsets.
    return kMarker + key + iv + std::string(buffer.begin(), buffer.end());
}

class ResourceDecryptionTest : public AppFixture {
protected:
    void SetUp() override {
        AppFixture::SetUp();
        ResourceDecryption::install();
    }
    // Written under the writable folder and read back through the engine's ordinary file read.
    std::string readBack(const std::string& bytes) {
        const std::string path = writableDir() + "resource.bin";
        EXPECT_TRUE(engine::FileUtils::getInstance()->writeStringToFile(bytes, path));
        return engine::FileUtils::getInstance()->getDataFromFile(path);
    }
};

TEST_F(ResourceDecryptionTest, EncryptedTableReadsBackAsItsPlaintext) {
    const std::string table = R"([{"id": 1, "text": "Level complete"}])";
    const std::string read = readBack(encryptedFile(table));
    EXPECT_EQ(read, table);
    EXPECT_EQ(read.c_str()[read.size()], '\0');
}

TEST_F(ResourceDecryptionTest, EveryBlockLengthDecrypts) {
    // The lengths lie around the 16-byte block: 15 bytes get one byte of padding, while 16 get a
    // whole extra block and become 32.
    for (std::size_t length : {1u, 15u, 16u, 17u, 31u, 32u, 1000u}) {
        const std::string plaintext(length, 'x');
        EXPECT_EQ(readBack(encryptedFile(plaintext)), plaintext) << length;
    }
}

TEST_F(ResourceDecryptionTest, FilesWithoutTheMarkerPassUnchanged) {
    std::string wrongZero = encryptedFile("secret");
    // Offset 19 is the marker's closing zero, so the 19 characters before it still match and only
    // that byte decides.
    wrongZero[19] = '!';
    const std::string cases[] = {
        "plain text",                     // shorter than the marker
        std::string("Blocksplash_Encry"),  // a prefix of the marker
        "{\"a\": 1}",
        wrongZero,
        std::string(200, '\0'),
    };
    for (const std::string& bytes : cases) EXPECT_EQ(readBack(bytes), bytes);
}

TEST_F(ResourceDecryptionTest, BrokenEncryptedFilesReadAsEmptyData) {
    const std::string good = encryptedFile(std::string(40, 'p'));
    std::string badPadding = good;
    // Changing the last ciphertext byte garbles the whole last block, which held 8 bytes of text
    // and 8 of padding.
    badPadding.back() = static_cast<char>(badPadding.back() ^ 0x5a);
    std::string wrongKey = good;
    // Offset 25 is the sixth byte of the key.
    wrongKey[25] = static_cast<char>(wrongKey[25] ^ 0x01);
    struct Case {
        const char* what;
        std::string bytes;
    };
    // The first three cases test lengths: 40 bytes end inside the key, 68 are exactly the header,
    // and the last leaves 47 of 48 ciphertext bytes.
    const Case cases[] = {
        {"marker and part of the key", good.substr(0, 40)},
        {"header without ciphertext", good.substr(0, 68)},
        {"ciphertext not a whole block", good.substr(0, good.size() - 1)},
        {"bad padding", badPadding},
        {"wrong key", wrongKey},
    };
    for (const Case& c : cases) {
        std::string plaintext = "untouched";
        EXPECT_EQ(ResourceDecryption::decryptResourceData(c.bytes, plaintext), Result::Failed) << c.what;
        // On failure the output argument must keep its old content.
        EXPECT_EQ(plaintext, "untouched") << c.what;
        EXPECT_EQ(readBack(c.bytes), "") << c.what;
    }
}

TEST_F(ResourceDecryptionTest, EmptyPlaintextIsEmptyContent) {
    std::string plaintext = "untouched";
    // The ciphertext is one block of pure padding; it counts as a success, although a file read
    // would give an empty string for a failure too.
    EXPECT_EQ(ResourceDecryption::decryptResourceData(encryptedFile(""), plaintext), Result::Decrypted);
    EXPECT_EQ(plaintext, "");
}

}  // namespace
