// A deterministic pass over the decoder: valid sample packets of every message, then a fixed
// number of inputs mutated from them with a fixed seed. Exits non-zero when a valid sample does
// not decode (the harness would be testing nothing); memory errors show under the sanitizer build.

#include <cstdio>
#include <cstdlib>
#include <random>
#include <vector>

#include "net/RecordSamples.h"
#include "net/fuzz/DecoderFuzz.h"

namespace {

using Bytes = std::vector<std::uint8_t>;

// Up to three inputs for each message, one per fill; a fill for which encodeSample returns a
// negative length is skipped.
std::vector<Bytes> seeds() {
    std::vector<Bytes> out;
    Bytes body(1 << 16);
    const std::vector<samples::MessageCase> messages = samples::allMessages();
    for (std::size_t index = 0; index < messages.size(); ++index) {
        for (const samples::Fill fill : {samples::Fill::Small, samples::Fill::Min, samples::Fill::TailAbsent}) {
            const int length = messages[index].record->encodeSample(fill, body);
            if (length < 0) continue;
            // High byte first, as decodeFramed reads it: index 300 becomes 1, 44. The index must
            // be the message's position in the catalogue, so allMessages has to keep the same
            // order, or the body would be framed under another id.
            Bytes input = {std::uint8_t(index >> 8), std::uint8_t(index)};
            input.insert(input.end(), body.begin(), body.begin() + length);
            out.push_back(input);
        }
    }
    return out;
}

// Applies one to four random edits in place. The first two bytes choose the message and are
// changed only by the default case; the other cases work on the body.
void mutate(Bytes& input, std::mt19937& random) {
    const std::uint32_t extremes[] = {0, 1, 0x7FFFFFFFu, 0x80000000u, 0xFFFFFFFFu, 51, 256, 65536};
    const int steps = 1 + int(random() % 4);
    for (int step = 0; step < steps; ++step) {
        // Keeps at least one body byte, since the modulo below would otherwise divide by zero once
        // a truncation has left only the selector.
        if (input.size() <= 2) input.push_back(std::uint8_t(random()));
        const std::size_t at = 2 + random() % (input.size() - 2);
        switch (random() % 6) {
            case 0: input[at] ^= std::uint8_t(1u << (random() % 8)); break;
            case 1: input[at] = std::uint8_t(random()); break;
            case 2: {
                const std::uint32_t v = extremes[random() % (sizeof extremes / sizeof extremes[0])];
                // Writes the value high byte first and stops at the end of the input; 65536
                // becomes 0, 1, 0, 0.
                for (int i = 0; i < 4 && at + std::size_t(i) < input.size(); ++i) {
                    input[at + std::size_t(i)] = std::uint8_t(v >> (24 - 8 * i));
                }
                break;
            }
            // The position is at least 2, so the selector bytes survive the cut.
            case 3: input.resize(at); break;
            case 4: input.insert(input.begin() + std::ptrdiff_t(at), std::size_t(1 + random() % 16), std::uint8_t(random())); break;
            default: input[0] = std::uint8_t(random()); input[1] = std::uint8_t(random()); break;
        }
    }
}

}  // namespace

int main(int argc, char** argv) {
    // An argument of 0 checks the valid samples alone.
    const long iterations = argc > 1 ? std::strtol(argv[1], nullptr, 10) : 20000;
    const std::vector<Bytes> valid = seeds();
    for (const Bytes& seed : valid) {
        // The codec reports success as 1.
        if (decoderfuzz::decodeFramed(seed.data(), seed.size()) != 1) {
            std::fprintf(stderr, "a valid sample of message index %d does not decode\n", (seed[0] << 8) | seed[1]);
            return 1;
        }
    }
    std::mt19937 random(20261227u);
    for (long i = 0; i < iterations; ++i) {
        // A fresh copy each time, so edits do not pile up from one input to the next.
        Bytes input = valid[random() % valid.size()];
        mutate(input, random);
        LLVMFuzzerTestOneInput(input.data(), input.size());
    }
    std::printf("%zu seeds, %ld mutated inputs decoded without fault\n", valid.size(), iterations);
    return 0;
}
