// Writes the fuzz target's seeds into a folder from the palette files of the
// tests: each file's bytes after the byte that chooses its name's ending
// (fuzz_choice.h), as the target reads an input.
// Usage: palette_files_fuzz_seeds FIXTURES SEEDS
#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "fuzz/fuzz_choice.h"

namespace {

// The most of a file that a seed holds: the fuzzer's largest input.
constexpr std::size_t SeedLimit = 8192;

std::string LowerCase(std::string text)
{
    std::ranges::transform(text, text.begin(), [](char c) { return c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c; });
    return text;
}

}  // namespace

int main(int argc, char* argv[])
{
    if (argc != 3) {
        std::fprintf(stderr, "usage: %s FIXTURES SEEDS\n", argv[0]);
        return 2;
    }
    const std::filesystem::path fixtures = argv[1], seeds = argv[2];
    std::filesystem::create_directories(seeds);
    for (const std::filesystem::directory_entry& entry : std::filesystem::directory_iterator(fixtures)) {
        const std::string ending = LowerCase(entry.path().extension().string());
        if (!entry.is_regular_file() || ending == ".py")
            continue;
        std::ifstream in(entry.path(), std::ios::binary);
        std::string bytes(std::istreambuf_iterator<char>(in), {});
        bytes.resize(std::min(bytes.size(), SeedLimit));
        std::ofstream out(seeds / entry.path().filename(), std::ios::binary | std::ios::trunc);
        out << static_cast<char>(SelectorOf(ending)) << bytes;
        if (!in || !out) {
            std::fprintf(stderr, "%s: cannot write the seed of %s\n", argv[0], entry.path().c_str());
            return 1;
        }
    }
    return 0;
}
