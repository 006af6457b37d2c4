#pragma once

#include <string>

namespace engine {

// MD5 digest (RFC 1321) of the bytes as 32 lowercase hexadecimal digits; used for request signatures.
std::string md5Hex(const std::string& data);

}  // namespace engine
