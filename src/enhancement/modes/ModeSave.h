// What every mode's save shares: the path the save panel gives (always of the required type
// "jrv"), the writing of the picture, and the hand-over of the saved path.
#pragma once

#include <QString>

class QUBMacCMBitmap;

namespace enhancement {

class QUBMacEnhancementDocument;

// The path with the extension "jrv" (appended when the last component has another or none).
QString withRequiredType(const QString& path);

// Writes the picture to the path in the format its extension names (quality 100, the first own
// format password, the JPEG body unless alpha needs the row body), with the document's alpha put
// back when it kept one aside. Then the hand-over file names the path, the document takes it and is clean.
// On a failed write the alert says so and nothing of the document nor the hand-over file changes.
bool saveDocumentPicture(QUBMacEnhancementDocument& document, const QUBMacCMBitmap& colours,
                         const QString& path);

// Writes the picture as it is to the path in the format its extension names (quality 100, the
// first own format password); a failed write shows the alert and answers false.
bool writeSavedPicture(const QUBMacCMBitmap& picture, const QString& path);
// After a picture was written: the hand-over file names the path, the palette shows it, the document
// takes it and is clean. A failed hand-over shows the alert and changes nothing of the document.
bool handOverSavedPath(QUBMacEnhancementDocument& document, const QString& path);

// The critical alert of a failed save: the key's text with the path.
void showSaveFailure(const QString& key, const QString& path);

// What the save panel proposes: the photo's name with the extension "jrv" in the folder of the
// document's current path, numbered where that name is taken by a file there or in use by the
// designer's album (platform::UnusedSaveName), so that Save replaces nothing by default.
QString proposedSavePath(const QUBMacEnhancementDocument& document);

// The picture made for a save (a capture of the photo, the photo with its alpha) gets the
// photo's resolution, which the file then states.
void giveResolution(QUBMacCMBitmap& picture, const QUBMacEnhancementDocument& document);

// The program's hand-over folder (its hand-over file lives there); tests point it elsewhere.
QString handOverFolder();
void setHandOverFolder(const QString& folder);

// Posts "EnhancementTermination" (object "myObj") to the programs listening in the message folder
// (the user's runtime folder unless set otherwise, as tests do).
void postEnhancementTermination();
void setMessageFolder(const QString& folder);

} // namespace enhancement
