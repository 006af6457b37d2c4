// Runs a fuzz harness without libFuzzer: every file of the seed folders as it stands, then a
// bounded number of mutations of them drawn from a fixed seed, so that a ctest run is short and
// always tries the same inputs. A fault aborts the process like libFuzzer would; the input that
// caused it is written to fuzz-crash-<n> in the working folder first.
#include <dirent.h>
#include <sys/stat.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "support/engine/fuzz/FuzzTarget.h"

extern "C" __attribute__((weak)) int LLVMFuzzerInitialize(int*, char***);

namespace {

using Bytes = std::vector<std::uint8_t>;

void readFolder(const std::string& folder, std::vector<Bytes>& seeds) {
    DIR* dir = opendir(folder.c_str());
    if (!dir) return;
    std::vector<std::string> names;
    while (dirent* entry = readdir(dir)) {
        if (entry->d_name[0] != '.') names.push_back(entry->d_name);
    }
    closedir(dir);
    std::sort(names.begin(), names.end());
    for (const std::string& name : names) {
        std::ifstream in(folder + "/" + name, std::ios::binary);
        seeds.emplace_back(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }
}

// xorshift64*: the same mutations on every machine.
struct Draws {
    std::uint64_t state;
    std::uint64_t next() {
        state ^= state >> 12;
        state ^= state << 25;
        state ^= state >> 27;
        return state * 2685821657736338717ull;
    }
    std::size_t below(std::size_t bound) { return bound == 0 ? 0 : std::size_t(next() % bound); }
};

Bytes mutate(const std::vector<Bytes>& seeds, Draws& draws) {
    Bytes input = seeds.empty() ? Bytes{} : seeds[draws.below(seeds.size())];
    const int edits = 1 + int(draws.below(8));
    for (int i = 0; i < edits; ++i) {
        switch (draws.below(6)) {
        case 0:  // flip a bit
            if (!input.empty()) input[draws.below(input.size())] ^= std::uint8_t(1u << draws.below(8));
            break;
        case 1:  // an interesting byte
            if (!input.empty()) {
                static const std::uint8_t kBytes[] = {0, 1, 0x7f, 0x80, 0xff, '"', ',', ';', '{', '}', '[', ']', '-'};
                input[draws.below(input.size())] = kBytes[draws.below(sizeof kBytes)];
            }
            break;
        case 2:  // cut the tail
            input.resize(draws.below(input.size() + 1));
            break;
        case 3:  // insert random bytes
            for (std::size_t n = 1 + draws.below(8), at = draws.below(input.size() + 1); n > 0; --n) {
                input.insert(input.begin() + long(at), std::uint8_t(draws.next()));
            }
            break;
        case 4:  // erase a run
            if (!input.empty()) {
                const std::size_t at = draws.below(input.size());
                input.erase(input.begin() + long(at),
                            input.begin() + long(std::min(input.size(), at + 1 + draws.below(16))));
            }
            break;
        default:  // splice in a piece of another seed
            if (!seeds.empty()) {
                const Bytes& other = seeds[draws.below(seeds.size())];
                const std::size_t from = draws.below(other.size() + 1);
                const std::size_t length = draws.below(other.size() - from + 1);
                input.insert(input.begin() + long(draws.below(input.size() + 1)), other.begin() + long(from),
                             other.begin() + long(from + length));
            }
            break;
        }
    }
    return input;
}

void run(const Bytes& input, long number) {
    // Kept until the input passes, so a crash leaves it behind.
    const std::string keep = "fuzz-crash-" + std::to_string(number);
    {
        std::ofstream out(keep, std::ios::binary);
        out.write(reinterpret_cast<const char*>(input.data()), std::streamsize(input.size()));
    }
    LLVMFuzzerTestOneInput(input.data(), input.size());
    std::remove(keep.c_str());
}

}  // namespace

int main(int argc, char** argv) {
    long runs = 1000;
    std::uint64_t seed = 1;
    std::vector<std::string> folders;
    for (int i = 1; i < argc; ++i) {
        if (!std::strcmp(argv[i], "--runs") && i + 1 < argc) {
            runs = std::atol(argv[++i]);
        } else if (!std::strcmp(argv[i], "--seed") && i + 1 < argc) {
            seed = std::strtoull(argv[++i], nullptr, 10);
        } else {
            folders.push_back(argv[i]);
        }
    }
    if (LLVMFuzzerInitialize) LLVMFuzzerInitialize(&argc, &argv);

    std::vector<Bytes> seeds;
    for (const std::string& folder : folders) readFolder(folder, seeds);
    long number = 0;
    for (const Bytes& input : seeds) run(input, number++);
    Draws draws{seed * 0x9E3779B97F4A7C15ull + 1};
    for (long i = 0; i < runs; ++i) run(mutate(seeds, draws), number++);
    std::printf("fuzz: %zu seeds and %ld mutations, no finding\n", seeds.size(), runs);
    return 0;
}
