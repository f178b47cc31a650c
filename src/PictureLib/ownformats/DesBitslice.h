// DES on many blocks at once, one bit of every block in each machine word ("bitslicing"): the
// permutations become a choice of words and each S-box a few hundred logic operations on 256
// blocks together, several times faster than looking up tables block by block.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>

namespace picturelib::des {

// The blocks of one batch.
inline constexpr std::size_t kBatchBlocks = 256;

// Enciphers (or deciphers) `batches` x kBatchBlocks consecutive 8-byte blocks at `blocks` in
// place, each on its own (electronic codebook), with the 16 round sub-keys as CDes::schedule()
// holds them: every block becomes what CDes::encrypt8 (decrypt8) makes of it. Allocates nothing;
// safe on any thread.
void cryptBatches(std::span<const std::uint8_t, 96> schedule, char* blocks, std::size_t batches,
                  bool decipher);

} // namespace picturelib::des
