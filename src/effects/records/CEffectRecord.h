// The interface every effect record of a page object offers: settings by property ID, the
// neutral test, copying and archiving.
#pragma once

#include "platform/ArchiveReader.h"
#include "platform/ArchiveWriter.h"
#include "platform/Color.h"

#include <QString>

#include <memory>
#include <optional>

class QUBMacCMBitmap;

// An effect record holds the settings of one effect of a page object (alpha mask, outline, glow,
// frame, shadow, rotation, blur or sharpen, skew and perspective, colour balance) and the
// renderer that applies it. The page object owns its records, routes property IDs
// (EffectPropertyIds.h) to them, drops a record once checkForNullity() answers true, copies
// records with clone() and archives them as the values of its effect dictionary.
//
// Conventions for every record:
// - A record answers only the IDs of its own effect. Setting any other ID changes nothing;
//   getting one answers 0, no colour or an empty string unless the record's header says
//   otherwise (the owner never asks for one).
// - Colours and strings are values: a record keeps its own copy (the platform's retained
//   objects were never changed after being handed over, so sharing and copying agree).
// - A derived record that overrides one setProperty or getter overload writes
//   `using CEffectRecord::setProperty;` so that the other overloads stay visible.
// - Archiving writes the record's settings as sequential values in the order its header names;
//   decoding reads them in the same order and never trusts the data (see decodeEffectRecord).
// - A record is used by one thread at a time (page drawing or the export run); it holds no
//   reference to its owner.
class CEffectRecord {
public:
    virtual ~CEffectRecord() = default;

    // The effect key under which the owner keeps the record (9917..9928); 0 for an outline
    // record made without an outline type.
    virtual int effectKey() const = 0;
    // The class name the record is archived under; decoding expects exactly this name.
    virtual QString className() const = 0;

    // Stores the value in the setting of that ID; other IDs are ignored.
    virtual void setProperty(unsigned nPropertyID, int value) = 0;
    // Colour and string settings; the default ignores every ID.
    virtual void setProperty(unsigned nPropertyID, const platform::Color& color);
    virtual void setProperty(unsigned nPropertyID, const QString& strFileName);

    virtual int getIntPropertyValue(unsigned nPropertyID) const = 0;
    // The default answers no colour / an empty string for every ID.
    virtual std::optional<platform::Color> getColorPropertyValue(unsigned nPropertyID) const;
    virtual QString getStringPropertyValue(unsigned nPropertyID) const;

    // True when every setting is neutral, so that the owner may drop the record. Records the
    // owner never drops (outline, glow) always answer false.
    virtual bool checkForNullity() const = 0;

    // A new record of the same class with the same settings (what else is copied stands in each
    // record's header). cloneRecord() below gives it with its own type.
    virtual std::unique_ptr<CEffectRecord> clone() const = 0;

    // Writes the record's settings as sequential values into the coder.
    virtual void encodeWithCoder(platform::ArchiveWriter& coder) const = 0;
    // The record as an object of className() whose body is encodeWithCoder(); with a key, as a
    // keyed value.
    void encodeObject(platform::ArchiveWriter& coder) const;
    void encodeObject(platform::ArchiveWriter& coder, const QString& key) const;

    // The picture a record names (mask or frame file): with bExport the file itself at full
    // size, opened with the first format password; on screen its reduced working copy from the
    // working-bitmap cache. Null when it cannot be loaded.
    static std::unique_ptr<QUBMacCMBitmap> loadRecordPicture(const QString& path, bool bExport);
    // The colour the designer's settings object keeps under a preference key ("PreviousColor..."):
    // a QColor, a platform::Color or a list of four numbers (red, green, blue, alpha in 0..1).
    // None without a controller, settings object or such a value.
    static std::optional<platform::Color> preferenceColor(const QString& key);
    // A new 32-bit device RGBA bitmap (8 bits a sample, alpha, rows of exactly 4 x width bytes,
    // which the renderers rely on), all samples 0 (transparent); null for a size below 1 or
    // above the bridge's limits.
    static std::unique_ptr<QUBMacCMBitmap> newRGBABitmap(long width, long height);
    // The same layout made with the bitmap bridge's creating initialiser, which also clears this
    // thread's class-wide bitmap settings: the renderers whose pictures are made that way (alpha
    // mask, shadow, rotation).
    static std::unique_ptr<QUBMacCMBitmap> createRGBABitmap(long width, long height);

protected:
    CEffectRecord() = default;
    CEffectRecord(const CEffectRecord&) = default;
    CEffectRecord& operator=(const CEffectRecord&) = default;
};

// clone() with the record's own type.
template <class Record>
std::unique_ptr<Record> cloneRecord(const Record& record)
{
    return std::unique_ptr<Record>(static_cast<Record*>(record.clone().release()));
}

// Reads the next sequential value (or the value under key) as a record of class Record: the
// value must be an object named Record::kClassName, and Record::initWithCoder (a static
// function taking the object's body reader and answering the record or null) must accept its
// body. Null on any mismatch; the reader then tells why in errorString() (a missing key is not
// a failure).
template <class Record>
std::unique_ptr<Record> decodeEffectRecord(platform::ArchiveReader& coder)
{
    std::unique_ptr<Record> record;
    const bool ok = coder.decodeObject(QString::fromLatin1(Record::kClassName),
                                       [&record](platform::ArchiveReader& body) {
                                           record = Record::initWithCoder(body);
                                           return record != nullptr;
                                       });
    return ok ? std::move(record) : nullptr;
}

template <class Record>
std::unique_ptr<Record> decodeEffectRecord(platform::ArchiveReader& coder, const QString& key)
{
    std::unique_ptr<Record> record;
    const bool ok = coder.decodeObject(
        QString::fromLatin1(Record::kClassName),
        [&record](platform::ArchiveReader& body) {
            record = Record::initWithCoder(body);
            return record != nullptr;
        },
        key);
    return ok ? std::move(record) : nullptr;
}
