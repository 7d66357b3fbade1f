#pragma once

#include <cstdint>
#include <span>
#include <string>

#include "palette_files/word_list.h"

// Colour words as the machine reads them: two bytes a word, high byte
// first, one word after another, nothing else.
WordListRead LoadBinWords(std::span<const std::uint8_t> bytes);

std::string SaveBin(std::span<const std::uint16_t> words);
