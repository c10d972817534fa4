#include "core/record_file.h"

#include <zlib.h>

#include <QBuffer>
#include <QCborValue>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QImageWriter>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QJsonValue>
#include <QSaveFile>
#include <QStringList>
#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <vector>

#include "core/png_reader.h"
#include "core/records.h"

namespace kb {

namespace {

// Nothing a record file legitimately holds comes near this once inflated; anything larger is
// damage or mischief (a gzip bomb).
constexpr qsizetype kMaxInflated = qsizetype(1) << 20;
// A file larger than this cannot inflate to a usable record (even stored, uncompressed
// deflate blocks stay far below it), so it is not read any further.
constexpr qsizetype kMaxFileBytes = qsizetype(2) << 20;

// PNG's pHYs chunk is written from the image's resolution; a fixed one keeps the bytes the
// same whatever screen the program runs on. 3780 dots per metre is 96 dpi.
constexpr int kPngDotsPerMeter = 3780;

}  // namespace

// ---- gzip ----------------------------------------------------------------------------------

QByteArray gzipBytes(const QByteArray& in) {
    z_stream zs{};
    // windowBits 31: a gzip wrapper. zlib writes mtime 0 and no name, so the output depends on
    // the input only.
    if (deflateInit2(&zs, 3, Z_DEFLATED, 31, 8, Z_DEFAULT_STRATEGY) != Z_OK) return {};
    QByteArray out(qsizetype(deflateBound(&zs, uLong(in.size()))), Qt::Uninitialized);
    zs.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(in.constData()));
    zs.avail_in = uInt(in.size());
    zs.next_out = reinterpret_cast<Bytef*>(out.data());
    zs.avail_out = uInt(out.size());
    int rc;
    while ((rc = deflate(&zs, Z_FINISH)) == Z_OK || rc == Z_BUF_ERROR) {
        // deflateBound should make one call enough; grow if it ever is not.
        const qsizetype used = qsizetype(zs.total_out);
        out.resize(out.size() * 2);
        zs.next_out = reinterpret_cast<Bytef*>(out.data()) + used;
        zs.avail_out = uInt(out.size() - used);
    }
    out.resize(qsizetype(zs.total_out));
    deflateEnd(&zs);
    return rc == Z_STREAM_END ? out : QByteArray();
}

namespace {

// Inflates a gzip stream of at most kMaxInflated bytes. On failure returns false and says why.
bool gunzip(const QByteArray& in, QByteArray& out, QString& problem) {
    if (in.isEmpty()) {
        problem = QStringLiteral("empty file");
        return false;
    }
    if (in.size() < 2 || uchar(in[0]) != 0x1f || uchar(in[1]) != 0x8b) {
        problem = QStringLiteral("not a gzip file");
        return false;
    }
    z_stream zs{};
    if (inflateInit2(&zs, 31) != Z_OK) {
        problem = QStringLiteral("cannot start inflating");
        return false;
    }
    zs.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(in.constData()));
    zs.avail_in = uInt(in.size());
    constexpr qsizetype kChunk = 64 * 1024;
    out.clear();
    bool ok = false;
    for (;;) {
        const qsizetype have = out.size();
        out.resize(have + kChunk);
        zs.next_out = reinterpret_cast<Bytef*>(out.data()) + have;
        zs.avail_out = uInt(kChunk);
        const int rc = inflate(&zs, Z_NO_FLUSH);
        out.resize(have + kChunk - qsizetype(zs.avail_out));
        if (out.size() > kMaxInflated) {
            problem = QStringLiteral("inflates to more than 1 MB");
            break;
        }
        if (rc == Z_STREAM_END) {
            ok = true;
            if (zs.avail_in > 0) problem = QStringLiteral("bytes after the end of the gzip data");
            break;
        }
        if (rc == Z_OK) continue;
        if (rc == Z_BUF_ERROR) {
            // No progress possible: all input used up before the end of the stream.
            problem = QStringLiteral("gzip data cut short");
        } else {
            problem = QStringLiteral("damaged gzip data");
            if (zs.msg) problem += QStringLiteral(" (%1)").arg(QString::fromLatin1(zs.msg));
        }
        break;
    }
    inflateEnd(&zs);
    if (!ok) out.clear();
    return ok;
}

// ---- images --------------------------------------------------------------------------------

QString pngBase64(const RgbaImage& img) {
    if (img.isNull()) return {};  // reads back as "not a PNG", i.e. the slot's default
    QImage q(img.width(), img.height(), QImage::Format_RGBA8888);
    if (q.isNull()) return {};
    const ImageView v = img.view();
    for (int y = 0; y < img.height(); ++y) std::memcpy(q.scanLine(y), v.row(y), size_t(v.w) * 4);
    q.setDotsPerMeterX(kPngDotsPerMeter);
    q.setDotsPerMeterY(kPngDotsPerMeter);
    QByteArray png;
    QBuffer buf(&png);
    buf.open(QIODevice::WriteOnly);
    QImageWriter writer(&buf, "png");
    if (!writer.write(q)) return {};
    return QString::fromLatin1(png.toBase64());
}

uint32_t bigEndian32(const uchar* p) {
    return uint32_t(p[0]) << 24 | uint32_t(p[1]) << 16 | uint32_t(p[2]) << 8 | uint32_t(p[3]);
}

// Whether the bytes are a well-formed PNG chunk sequence: signature, IHDR first, every chunk
// inside the data with a correct CRC, IEND last. A record file is written by the program
// itself, so any damage to a sprite's chunks gives the slot's default.
bool pngChunksIntact(const QByteArray& png) {
    static const uchar kSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
    const auto* p = reinterpret_cast<const uchar*>(png.constData());
    const size_t n = size_t(png.size());
    if (n < 8 || std::memcmp(p, kSignature, 8) != 0) return false;
    size_t at = 8;
    bool first = true;
    while (at + 12 <= n) {
        const size_t len = bigEndian32(p + at);
        if (len > n - at - 12) return false;
        const uchar* type = p + at + 4;
        const uint32_t crc = uint32_t(crc32(crc32(0, nullptr, 0), type, uInt(len + 4)));
        if (crc != bigEndian32(type + 4 + len)) return false;
        if (first && std::memcmp(type, "IHDR", 4) != 0) return false;
        first = false;
        at += len + 12;
        if (std::memcmp(type, "IEND", 4) == 0) return true;
    }
    return false;
}

enum class ImageRead { Ok, NotPng, TooLarge };

// A sprite's rows go straight into its image; one larger than a sprite may be is declined on
// its header, before anything is allocated.
class SpriteSink : public PngRowSink {
  public:
    bool start(const PngHeader& h) override {
        size = QSize(int(std::min<uint32_t>(h.width, INT_MAX)),
                     int(std::min<uint32_t>(h.height, INT_MAX)));
        if (h.width > uint32_t(kMaxSpriteSide) || h.height > uint32_t(kMaxSpriteSide)) return false;
        image = RgbaImage(int(h.width), int(h.height));
        return true;
    }
    int bandHeight() const override { return kMaxSpriteSide; }
    void bandRows(uint32_t y0, uint32_t count, uint8_t** rows) override {
        const ImageView v = image.view();
        for (uint32_t i = 0; i < count; ++i) rows[i] = v.row(int(y0 + i));
    }
    void bandDone() override {}

    QSize size;
    RgbaImage image;
};

// Decodes a sprite through the program's PNG reader into straight 8-bit RGBA as stored, with
// 16-bit samples scaled to 8 (v * 255 / 65535, rounded) as sprites always were.
ImageRead decodePng(const QString& base64, RgbaImage& out, QSize& size) {
    const auto decoded =
        QByteArray::fromBase64Encoding(base64.toLatin1(), QByteArray::AbortOnBase64DecodingErrors);
    if (!decoded || !pngChunksIntact(decoded.decoded)) return ImageRead::NotPng;
    SpriteSink sink;
    PngReadOptions options;
    options.sixteen = Png16::Scaled;
    const PngRead read = readPng(reinterpret_cast<const uint8_t*>(decoded.decoded.constData()),
                                 size_t(decoded.decoded.size()), sink, options);
    size = sink.size;
    if (read == PngRead::Declined) return ImageRead::TooLarge;
    if (read != PngRead::Ok) return ImageRead::NotPng;
    out = std::move(sink.image);
    return ImageRead::Ok;
}

// ---- slots ---------------------------------------------------------------------------------

QJsonValue slotToJson(const Slot& s) {
    if (auto v = std::get_if<int64_t>(&s)) return QJsonValue(qint64(*v));
    // A non-finite real has no JSON form; Qt writes null, which reads back as the default.
    if (auto d = std::get_if<double>(&s)) return QJsonValue(*d);
    if (auto str = std::get_if<std::string>(&s)) return QJsonValue(QString::fromStdString(*str));
    return QJsonObject{{QStringLiteral("png"), pngBase64(std::get<RgbaImage>(s))}};
}

// A short rendering of a slot's value for messages.
QString describe(const Slot& s) {
    constexpr qsizetype kLongest = 40;
    QString text = QString::fromStdString(Record({s}).oneLine());
    text = text.mid(1, text.size() - 2);  // drop the list brackets
    for (QChar& c : text) {
        if (c.category() == QChar::Other_Control) c = u' ';  // the message stays one line
    }
    if (text.size() > kLongest) text = text.left(kLongest - 3) + QStringLiteral("...");
    return text;
}

// Turns one JSON value into a slot; on failure says why (without the slot number).
bool slotFromJson(const QJsonValue& v, Slot& out, QString& why) {
    switch (v.type()) {
        case QJsonValue::Double: {
            // Qt's parser already keeps whole numbers that fit as integers ("20.0" and "2e1"
            // included); this also covers whole reals it chose to keep as doubles.
            const QCborValue c = QCborValue::fromJsonValue(v);
            if (c.isInteger()) {
                out = int64_t(c.toInteger());
                return true;
            }
            const double d = c.toDouble();
            // 2^63 itself does not fit: compare against it as a double, exactly.
            constexpr double kTwo63 = 9223372036854775808.0;
            if (std::isfinite(d) && d == std::trunc(d) && d >= -kTwo63 && d < kTwo63) {
                out = int64_t(d);
            } else {
                out = d;
            }
            return true;
        }
        case QJsonValue::String:
            out = v.toString().toStdString();
            return true;
        case QJsonValue::Object: {
            const QJsonObject o = v.toObject();
            const QJsonValue png = o.value(QStringLiteral("png"));
            if (!png.isString()) break;
            RgbaImage img;
            QSize size;
            switch (decodePng(png.toString(), img, size)) {
                case ImageRead::Ok:
                    out = std::move(img);
                    return true;
                case ImageRead::NotPng:
                    why = QStringLiteral("image is not a readable PNG");
                    return false;
                case ImageRead::TooLarge:
                    why = QStringLiteral("image %1x%2 is larger than %3 a side")
                              .arg(size.width())
                              .arg(size.height())
                              .arg(kMaxSpriteSide);
                    return false;
            }
            break;
        }
        default:
            break;
    }
    why = QStringLiteral("not a number, string or image");
    return false;
}

void complain(const QString& path, const QString& problem) {
    std::fprintf(stderr, "kirabonta: %s: %s\n", qPrintable(path), qPrintable(problem));
}

}  // namespace

QByteArray encodeRecordFile(const Record& r) {
    QJsonArray array;
    for (size_t i = 0; i < r.size(); ++i) array.append(slotToJson(r[i]));
    return gzipBytes(QJsonDocument(array).toJson(QJsonDocument::Compact));
}

Record decodeRecordFile(const QByteArray& bytes, const RecordSchema& schema, QString* problem) {
    QStringList problems;
    auto finish = [&](Record r) {
        if (problem) *problem = problems.join(QStringLiteral("; "));
        return r;
    };

    QByteArray json;
    QString gzipProblem;
    const bool inflated = gunzip(bytes, json, gzipProblem);
    if (!gzipProblem.isEmpty()) problems << gzipProblem;
    if (!inflated) return finish(schema.defaults);

    QJsonParseError err;
    const QJsonDocument doc = QJsonDocument::fromJson(json, &err);
    if (err.error != QJsonParseError::NoError) {
        problems
            << QStringLiteral("not JSON (%1 at byte %2)").arg(err.errorString()).arg(err.offset);
        return finish(schema.defaults);
    }
    if (!doc.isArray()) {
        problems << QStringLiteral("not a JSON array");
        return finish(schema.defaults);
    }
    const QJsonArray array = doc.array();
    if (size_t(array.size()) != schema.defaults.size()) {
        problems << QStringLiteral("%1 slots instead of %2")
                        .arg(array.size())
                        .arg(schema.defaults.size());
        return finish(schema.defaults);
    }

    Record r = schema.defaults;
    for (size_t i = 0; i < r.size(); ++i) {
        Slot s;
        QString why;
        if (!slotFromJson(array.at(qsizetype(i)), s, why)) {
            problems << QStringLiteral("slot %1: %2").arg(i).arg(why);
        } else if (!schema.slotValid(i, s)) {
            problems << QStringLiteral("slot %1: %2 not accepted").arg(i).arg(describe(s));
        } else {
            r[i] = std::move(s);
        }
    }
    return finish(std::move(r));
}

Record loadRecordFile(const QString& path, const RecordSchema& schema, bool* missing) {
    if (missing) *missing = false;
    const QFileInfo info(path);
    if (!info.exists()) {
        if (missing) *missing = true;
        return schema.defaults;
    }
    if (info.isDir()) {
        complain(path, QStringLiteral("is a directory"));
        return schema.defaults;
    }
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        complain(path, QStringLiteral("cannot read (%1)").arg(file.errorString()));
        return schema.defaults;
    }
    const QByteArray bytes = file.read(kMaxFileBytes + 1);
    if (file.error() != QFileDevice::NoError) {
        complain(path, QStringLiteral("cannot read (%1)").arg(file.errorString()));
        return schema.defaults;
    }
    if (bytes.size() > kMaxFileBytes) {
        complain(path, QStringLiteral("file too large"));
        return schema.defaults;
    }
    QString problem;
    Record r = decodeRecordFile(bytes, schema, &problem);
    if (!problem.isEmpty()) complain(path, problem);
    return r;
}

bool saveRecordFile(const QString& path, const Record& r) {
    const QByteArray bytes = encodeRecordFile(r);
    if (bytes.isEmpty()) return false;
    if (QFileInfo(path).isDir()) return false;
    {
        // Leave a file that already says exactly this alone: no write, no new mtime.
        QFile old(path);
        if (old.open(QIODevice::ReadOnly) && old.read(bytes.size() + 1) == bytes) return true;
    }
    QSaveFile out(path);
    // Unbuffered: a failing write (a full disk) is seen here. Buffered, the bytes would only
    // be written inside commit(), which in Qt 6.4 ignores that failure and puts a short or
    // empty file in place of the old one.
    if (!out.open(QIODevice::WriteOnly | QIODevice::Unbuffered)) return false;
    if (out.write(bytes) != bytes.size()) {
        out.cancelWriting();
        return false;
    }
    return out.commit();
}

}  // namespace kb
