#include "engine/net/Md5.h"

#include <botan/hash.h>
#include <botan/hex.h>

namespace engine {

std::string md5Hex(const std::string& data) {
    std::unique_ptr<Botan::HashFunction> md5 = Botan::HashFunction::create("MD5");
    if (!md5) return "";  // only a Botan built without MD5
    md5->update(reinterpret_cast<const uint8_t*>(data.data()), data.size());
    return Botan::hex_encode(md5->final(), false);
}

}  // namespace engine
