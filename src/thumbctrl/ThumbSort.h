// The order of a thumbnail list's items: the comparison by name, date, extension or size and the
// sort of an item list.
#pragma once

#include "thumbctrl/ThumbItem.h"

#include <memory>
#include <vector>

namespace thumbctrl {

// Negative, 0 or positive as a comes before, with or after b: key 0 the literal (case-sensitive)
// comparison of the full paths, 1 the modification times, 2 the literal comparison of the
// extensions, 3 the file sizes; any other key answers 0. Reversed when bAscending is 0. Numbers
// are compared, never subtracted, so large differences keep their sign.
int Compare(const _tag_FILESLIST& a, const _tag_FILESLIST& b, const SortParam& param);
// Whether the order reads the files' modification times or sizes.
bool SortUsesFileFacts(const SortParam& param);

// Sorts list[left..right] in place. Items that compare equal keep their order, and the sort
// takes O(n log n) steps and constant stack depth whatever the input's order.
void q_sort(std::vector<_tag_FILESLIST*>& list, int left, int right, const SortParam& param);
// Sorts the first count items of the list.
void quickSort(std::vector<_tag_FILESLIST*>& list, int count, const SortParam& param);
// The same order for a list that owns its items.
void quickSort(std::vector<std::unique_ptr<_tag_FILESLIST>>& list, const SortParam& param);

} // namespace thumbctrl
