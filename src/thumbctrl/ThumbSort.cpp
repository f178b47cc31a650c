/*
 * Reduces the sort keys to one three-way comparison, from which a single predicate feeds the
 * standard stable sort for both kinds of list. Because the sort is stable, whatever Compare calls
 * equal stays in the order it arrived in.
 */
#include "thumbctrl/ThumbSort.h"

#include "thumbctrl/ThumbFiles.h"

#include <algorithm>

namespace thumbctrl {
namespace {

template <typename T>
int threeWay(const T& a, const T& b)
{
    return a < b ? -1 : (b < a ? 1 : 0);
}

int sign(int value)
{
    return threeWay(value, 0);
}

// Whether a goes before b.
auto before(const SortParam& param)
{
    // Strictly less than 0, so equal items are not before each other, as the standard sort
    // requires. The predicate holds param by reference and must not outlive it.
    return [&param](const auto& a, const auto& b) { return Compare(*a, *b, param) < 0; };
}

} // namespace

int Compare(const _tag_FILESLIST& a, const _tag_FILESLIST& b, const SortParam& param)
{
    int result = 0;
    switch (param.nSortType) {
    case kSortByName: result = sign(a.strPath.compare(b.strPath, Qt::CaseSensitive)); break;
    case kSortByModTime: result = threeWay(a.dwModTime, b.dwModTime); break;
    case kSortByExtension:
        result = sign(
            FindExtensionThm(a.strPath).compare(FindExtensionThm(b.strPath), Qt::CaseSensitive));
        break;
    case kSortByFileSize: result = threeWay(a.dwFileSize, b.dwFileSize); break;
    default: break;
    }
    // Negating keeps 0 at 0, so ties hold their order in both directions. Sizes 5 and 9 give -1,
    // descending 1, and 9 goes first.
    return param.bAscending == 0 ? -result : result;
}

bool SortUsesFileFacts(const SortParam& param)
{
    return param.nSortType == kSortByModTime || param.nSortType == kSortByFileSize;
}

void q_sort(std::vector<_tag_FILESLIST*>& list, int left, int right, const SortParam& param)
{
    left = std::max(left, 0);
    // right is inclusive; a count of 0 arrives here as -1 and returns below.
    right = std::min(right, int(list.size()) - 1);
    if (left >= right)
        return;
    std::stable_sort(list.begin() + left, list.begin() + right + 1, before(param));
}

void quickSort(std::vector<_tag_FILESLIST*>& list, int count, const SortParam& param)
{
    q_sort(list, 0, count - 1, param);
}

void quickSort(std::vector<std::unique_ptr<_tag_FILESLIST>>& list, const SortParam& param)
{
    std::stable_sort(list.begin(), list.end(), before(param));
}

} // namespace thumbctrl
