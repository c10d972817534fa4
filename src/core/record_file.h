#pragma once
// The record files save.txt and brush.txt: gzip (level 3) around UTF-8 JSON, one array of the
// record's slots in order. Integers and reals are JSON numbers (12.3 stays 12.3; a whole
// number reads back as an integer); strings are strings; an image is {"png": "<base64 PNG>"}.
#include <QByteArray>
#include <QString>
#include <functional>

#include "core/record.h"

namespace kb {

// The bytes of a record file (deterministic: the same record always gives the same bytes).
QByteArray encodeRecordFile(const Record& r);

// The outer layer of a record file: gzip (level 3, no name, mtime 0) of the bytes.
QByteArray gzipBytes(const QByteArray& in);

// What a record file must hold: its length, the default for each slot, and which values a
// slot accepts.
struct RecordSchema {
    Record defaults;
    std::function<bool(size_t, const Slot&)> slotValid;
};

// Reads a record from file bytes. A file that cannot be decoded at all (not gzip, inflating
// past 1 MB, not JSON, not an array, the wrong length) gives the defaults; a slot of the
// wrong type or range, or an image that is not a PNG or is larger than the schema allows,
// gives that slot's default. `problem` receives a short English description of what was
// wrong (empty when nothing was).
Record decodeRecordFile(const QByteArray& bytes, const RecordSchema& schema, QString* problem);

// Loads the record at path. A missing file gives schema.defaults without a problem; anything
// else wrong prints one line "kirabonta: <path>: <problem>" on standard error.
Record loadRecordFile(const QString& path, const RecordSchema& schema, bool* missing = nullptr);

// Writes the record to path atomically. When the file already holds exactly these bytes,
// nothing is written. Returns false when the file could not be written.
bool saveRecordFile(const QString& path, const Record& r);

}  // namespace kb
