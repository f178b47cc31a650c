// The payload of the private pasteboard type: page objects archived as a platform::Archive array,
// each as an object of its own kind's class name. Reading trusts nothing: only the five page
// object kinds are made, every count and length is bounded, and a payload that is not wholly
// sound gives no objects at all.
#pragma once

#include "UndoManager/IUndoPageView.h"

#include <QByteArray>

class PageObjectPasteboard {
public:
    // The clipboard format the page objects travel under (the private pasteboard type "QUB Paste
    // Board Type" as a MIME type).
    static constexpr const char* kMimeType = "application/x-jorv-qub-paste-board-type";
    // The most objects one payload may hold.
    static constexpr int kMaxObjects = 4096;
    // The largest coordinate or size a pasted rectangle may have, in page pixels.
    static constexpr float kMaxCoordinate = 65536.0f;

    // The archive of the objects in their order; objects of no page-object kind are left out.
    static QByteArray archive(const undo::PaintObjList& objects);
    // The objects of the archive in their order, each new; empty when the payload is damaged,
    // foreign, holds a class other than the page-object kinds, a rectangle that is not finite or
    // beyond kMaxCoordinate, or more than kMaxObjects objects.
    static undo::PaintObjList unarchive(const QByteArray& payload);
};
