// The fuzz targets' own main for builds without libFuzzer (the g++ suite and its sanitizer build): every seed file
// is run once, then a fixed number of mutants of them, made by a seeded generator so that a run is the same every
// time. Options, in libFuzzer's spelling where it has one:
//     -runs=N       mutants to run after the seeds (default 2000)
//     -seed=N       seed of the mutations (default 1)
//     -ext=.a,.b    take only files with these endings from folders (files named directly are always taken)
//     -max_len=N    largest mutant in bytes (default 65536)
// Other arguments are seed files or folders, walked in name order.

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <string_view>
#include <vector>

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv);
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size);

namespace {

namespace fs = std::filesystem;
using Bytes = std::vector<uint8_t>;

// SplitMix64: small, fast and the same everywhere.
struct Generator {
    uint64_t State;
    uint64_t Next() {
        uint64_t z = (State += 0x9E3779B97F4A7C15ull);
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
        return z ^ (z >> 31);
    }
    size_t Below(size_t n) { return n == 0 ? 0 : static_cast<size_t>(Next() % n); }
};

// Pieces that readers of JSON, pictures and settings have stumbled over before, spliced into the seeds.
const std::string_view Tokens[] = {
    "1e400",
    "-1e400",
    "1E+999",
    "99999999999999999999",
    "-9223372036854775809",
    "4294967296",
    "2147483648",
    "-1",
    "0",
    "null",
    "true",
    "\"\"",
    "\"..\"",
    "\"/\"",
    "\"\\u0000\"",
    "[",
    "]",
    "{",
    "}",
    ",",
    ":",
    "\"\\ud800\"",
    "NaN",
    "\"Infinity\"",
    "[[[[[[[[[[[[[[[[",
    "{\"children\":[",
    "{\"prefab\":\"Assets/Fuzz/Input.prefab\"}",
    "\xFF\xFE",
    "\x89PNG\r\n\x1A\n",
    "\xFF\xD8\xFF",
    "IHDR",
    "\x7F\xFF\xFF\xFF",
};

Bytes ReadFile(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return Bytes(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

bool Wanted(const fs::path& file, const std::vector<std::string>& endings) {
    if (endings.empty()) return true;
    const std::string name = file.filename().string();
    return std::any_of(endings.begin(), endings.end(), [&](const std::string& e) { return name.ends_with(e); });
}

void Mutate(Bytes& b, Generator& g, size_t maxLen) {
    const int steps = 1 + static_cast<int>(g.Below(4));
    for (int s = 0; s < steps; ++s) {
        switch (g.Below(7)) {
            case 0:  // flip a bit
                if (!b.empty()) b[g.Below(b.size())] ^= static_cast<uint8_t>(1u << g.Below(8));
                break;
            case 1:  // a random byte
                if (!b.empty()) b[g.Below(b.size())] = static_cast<uint8_t>(g.Next());
                break;
            case 2:  // insert a byte
                b.insert(b.begin() + static_cast<std::ptrdiff_t>(g.Below(b.size() + 1)),
                         static_cast<uint8_t>(g.Next()));
                break;
            case 3: {  // cut a run out
                if (b.empty()) break;
                const size_t at = g.Below(b.size());
                const size_t n = 1 + g.Below(std::min<size_t>(b.size() - at, 64));
                b.erase(b.begin() + static_cast<std::ptrdiff_t>(at), b.begin() + static_cast<std::ptrdiff_t>(at + n));
                break;
            }
            case 4: {  // repeat a run
                if (b.empty()) break;
                const size_t at = g.Below(b.size());
                const size_t n = 1 + g.Below(std::min<size_t>(b.size() - at, 64));
                const Bytes run(b.begin() + static_cast<std::ptrdiff_t>(at),
                                b.begin() + static_cast<std::ptrdiff_t>(at + n));
                const size_t times = 1 + g.Below(300);
                for (size_t t = 0; t < times && b.size() + run.size() <= maxLen; ++t)
                    b.insert(b.begin() + static_cast<std::ptrdiff_t>(at), run.begin(), run.end());
                break;
            }
            case 5:
            case 6: {  // splice a token in, over a few bytes or between them
                const std::string_view token = Tokens[g.Below(std::size(Tokens))];
                const size_t at = g.Below(b.size() + 1);
                const size_t over = std::min(b.size() - at, g.Below(8));
                b.erase(b.begin() + static_cast<std::ptrdiff_t>(at),
                        b.begin() + static_cast<std::ptrdiff_t>(at + over));
                b.insert(b.begin() + static_cast<std::ptrdiff_t>(at), token.begin(), token.end());
                break;
            }
        }
    }
    if (b.size() > maxLen) b.resize(maxLen);
}

}  // namespace

int main(int argc, char** argv) {
    LLVMFuzzerInitialize(&argc, &argv);
    long runs = 2000;
    uint64_t seed = 1;
    size_t maxLen = 65536;
    std::vector<std::string> endings;
    std::vector<fs::path> paths;
    for (int i = 1; i < argc; ++i) {
        const std::string_view arg = argv[i];
        if (arg.starts_with("-runs=")) {
            runs = std::atol(argv[i] + 6);
        } else if (arg.starts_with("-seed=")) {
            seed = std::strtoull(argv[i] + 6, nullptr, 10);
        } else if (arg.starts_with("-max_len=")) {
            maxLen = std::strtoull(argv[i] + 9, nullptr, 10);
        } else if (arg.starts_with("-ext=")) {
            std::string list(arg.substr(5));
            for (size_t start = 0; start <= list.size();) {
                const size_t comma = std::min(list.find(',', start), list.size());
                if (comma > start) endings.push_back(list.substr(start, comma - start));
                start = comma + 1;
            }
        } else if (!arg.starts_with("-")) {
            paths.emplace_back(arg);
        }
    }

    std::vector<fs::path> files;
    for (const fs::path& p : paths) {
        if (fs::is_directory(p)) {
            std::vector<fs::path> found;
            for (const auto& e : fs::recursive_directory_iterator(p))
                if (e.is_regular_file() && Wanted(e.path(), endings)) found.push_back(e.path());
            std::sort(found.begin(), found.end());
            files.insert(files.end(), found.begin(), found.end());
        } else if (fs::is_regular_file(p)) {
            files.push_back(p);
        }
    }
    std::vector<Bytes> seeds;
    for (const fs::path& f : files) seeds.push_back(ReadFile(f));
    if (seeds.empty()) seeds.emplace_back();  // mutants of nothing still say something

    for (const Bytes& s : seeds) LLVMFuzzerTestOneInput(s.data(), s.size());
    Generator g{seed};
    for (long r = 0; r < runs; ++r) {
        Bytes b = seeds[g.Below(seeds.size())];
        Mutate(b, g, maxLen);
        LLVMFuzzerTestOneInput(b.data(), b.size());
    }
    std::printf("replayed %zu seed files and %ld mutants\n", files.size(), runs);
    return 0;
}
