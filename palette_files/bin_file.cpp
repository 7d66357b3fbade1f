/*
 * Turns big-endian byte pairs into colour words and back, so that LoadBinWords reads SaveBin's
 * output as the same words.
 */
#include "palette_files/bin_file.h"

#include "palette_files/byte_reads.h"

WordListRead LoadBinWords(std::span<const std::uint8_t> bytes)
{
    WordListRead read;
    if (bytes.size() % 2 != 0) {
        read.Problem = "an odd number of bytes (" + std::to_string(bytes.size()) + "), where each word takes two";
        return read;
    }
    // The even length keeps ReadU16BE within bytes; an empty input gives no words and no Problem.
    for (std::size_t at = 0; at < bytes.size(); at += 2)
        read.Words.push_back(ReadU16BE(bytes, at));
    return read;
}

std::string SaveBin(std::span<const std::uint16_t> words)
{
    std::string bytes;
    for (const std::uint16_t word : words) {
        bytes += static_cast<char>(word >> 8);
        bytes += static_cast<char>(word & 0xFF);
    }
    return bytes;
}
