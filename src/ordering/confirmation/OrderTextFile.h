// The order text of a disc order: the order server hands it back Base64-coded in its order-finish
// reply; decoded, it becomes the export folder's "order.txt", which goes onto the disc.
#pragma once

#include <QByteArray>
#include <QString>

#include <optional>

namespace ordering::confirmation {

// The decoded bytes up to the first zero byte, when they are UTF-8 text; absent otherwise.
std::optional<QByteArray> decodeOrderText(const QString& base64);

// Writes text as "<folder>/order.txt" through a temporary file in the folder, so that a failed
// write leaves an earlier file as it was. The reason when it failed, else absent.
std::optional<QString> writeOrderText(const QString& folder, const QByteArray& text);

} // namespace ordering::confirmation
