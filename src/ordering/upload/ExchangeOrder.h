// The order the upload list's exchange procedure leaves its entries in, found in n log n: the
// procedure itself (every pair of places i, j swapped when the number at i is below the number at
// j) takes n² steps, which a long list from the server turned into minutes.
#pragma once

#include <cstddef>
#include <vector>

namespace ordering {

// The places of `numbers` in the procedure's order: the k-th of the result is the index in
// `numbers` of the entry that ends at place k. Ascending numbers; entries of one number end in
// the places the procedure gives them, which is not their order in the list.
std::vector<std::size_t> exchangeOrder(const std::vector<int>& numbers);

} // namespace ordering
