/*
 * Maps a popup index to a format title and to the extensions shown for it, and tests panel entries
 * against those extensions. The position in the title list is also the index used by the extension
 * switch and by the stored preference, so a format added or moved in one place has to be changed
 * in the others.
 */
#include "editor/OpenPanelFormats.h"

#include "platform/Fs.h"

#include <QFileInfo>

namespace editor {

QStringList OpenPanelFormats::formatKeys()
{
    return {QStringLiteral("Dorvain Graphic File (*.dvf)"),
            QStringLiteral("JPEG (*.jpg)"),
            QStringLiteral("CompuServe GIF (*.gif)"),
            QStringLiteral("Bitmap (*.bmp)"),
            QStringLiteral("PNG (*.png)"),
            QStringLiteral("Targa (*.tga)"),
            QStringLiteral("TIFF (*.tif)"),
            QStringLiteral("Jorv format (*.jrv)"),
            QStringLiteral("All Supported Files (*.*)")};
}

QStringList OpenPanelFormats::extensionsFor(int index)
{
    switch (index) {
    case 0: return {QStringLiteral("dvf")};
    case 2: return {QStringLiteral("gif")};
    case 3: return {QStringLiteral("bmp")};
    case 4: return {QStringLiteral("png")};
    case 5: return {QStringLiteral("tga")};
    case 6: return {QStringLiteral("tif"), QStringLiteral("tiff")};
    case 7: return {QStringLiteral("jrv")};
    case 8: return {QString()};
    // Index 1 (JPEG) lands here, and so does an index outside 0 to 8, such as a combo box's -1.
    // Both letter cases are listed because shouldShowFilename compares case-sensitively.
    default:
        return {QStringLiteral("jpg"), QStringLiteral("JPG"), QStringLiteral("jpeg"),
                QStringLiteral("JPEG")};
    }
}

QStringList OpenPanelFormats::allowedTypes()
{
    return {QStringLiteral("dvf"),  QStringLiteral("gif"),  QStringLiteral("tga"),
            QStringLiteral("bmp"),  QStringLiteral("tif"),  QStringLiteral("tiff"),
            QStringLiteral("jpg"),  QStringLiteral("jpeg"), QStringLiteral("JPG"),
            QStringLiteral("JPEG"), QStringLiteral("png"),  QStringLiteral("jrv")};
}

bool OpenPanelFormats::shouldShowFilename(const QString& path, const QStringList& extensions)
{
    if (QFileInfo(path).isDir())
        return true;
    if (extensions.isEmpty() || extensions.first().isEmpty())
        return true;
    return extensions.contains(platform::Fs::extensionOf(path), Qt::CaseSensitive);
}

int OpenPanelFormats::initialIndex(bool hasPreferences, const QString& storedIndex)
{
    if (!hasPreferences)
        return 1;
    // Null means that the key is absent. Text such as "12" or "abc" goes on to the test below and
    // gives 1.
    if (storedIndex.isNull())
        return 0;
    bool ok = false;
    const int index = storedIndex.toInt(&ok);
    return ok && index >= 0 && index < formatKeys().size() ? index : 1;
}

} // namespace editor
