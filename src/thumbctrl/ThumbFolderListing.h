// The listing of a folder for the folder scan: one item record per allowed file.
#pragma once

#include "platform/Color.h"
#include "thumbctrl/ThumbItem.h"

#include <QString>

#include <functional>
#include <memory>
#include <vector>

namespace thumbctrl {

using ItemListing = std::vector<std::unique_ptr<_tag_FILESLIST>>;

// Whether a listing reads every file's modification time and size, or leaves them (0) to
// ReadFileFacts for the files the folder reports as plain files, which then cost no status call.
enum class ListingFacts { Read, Later };

// The files of the folder whose extension the list admits (IsExtensionAllowed), in the order the
// folder lists them: folders, pipes, devices and sockets (also through links) are left out; each
// record has the joined path, the modification time and size of one stat (links followed; both
// 0 when the file has no status, or as `facts` says) and the given frame. Stops early, with what
// it has, once `stop` answers true.
ItemListing ListFolderItems(const QString& folder, const QString& extensions,
                            const platform::Color& border, int borderSize,
                            const std::function<bool()>& stop,
                            ListingFacts facts = ListingFacts::Read);

// Fills the record's modification time and size from the file's status (links followed); both 0
// when the file has none.
void ReadFileFacts(_tag_FILESLIST& item);

} // namespace thumbctrl
