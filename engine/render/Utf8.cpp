#include "engine/render/Utf8.h"

namespace engine {

namespace {
constexpr char32_t kReplacement = 0xfffd;

// Length of the sequence a lead byte starts, 0 for a byte that cannot start one.
int sequenceLength(unsigned char lead) {
    if (lead < 0x80) return 1;
    if (lead >= 0xc2 && lead <= 0xdf) return 2;
    if (lead >= 0xe0 && lead <= 0xef) return 3;
    if (lead >= 0xf0 && lead <= 0xf4) return 4;
    return 0;
}

bool isContinuation(unsigned char byte) { return (byte & 0xc0) == 0x80; }
}  // namespace

std::u32string decodeUtf8(const std::string& text) {
    std::u32string out;
    out.reserve(text.size());
    std::size_t i = 0;
    while (i < text.size()) {
        const auto lead = static_cast<unsigned char>(text[i]);
        const int length = sequenceLength(lead);
        bool wellFormed = length > 0 && i + length <= text.size();
        char32_t cp = length == 1 ? lead : lead & (0x7f >> length);
        for (int k = 1; wellFormed && k < length; ++k) {
            const auto next = static_cast<unsigned char>(text[i + k]);
            wellFormed = isContinuation(next);
            cp = cp << 6 | (next & 0x3f);
        }
        // Overlong forms, surrogates and values past U+10FFFF are not text.
        if (wellFormed && length >= 3) {
            const char32_t minimum = length == 3 ? 0x800 : 0x10000;
            wellFormed = cp >= minimum && cp <= 0x10ffff && !(cp >= 0xd800 && cp <= 0xdfff);
        }
        out.push_back(wellFormed ? cp : kReplacement);
        i += wellFormed ? length : 1;
    }
    return out;
}

}  // namespace engine
