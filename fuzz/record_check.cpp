/*
 * Sends one input through decode, encode and a second decode, and turns any broken rule into an
 * abort, which the fuzzer reports as a crash. The length check comes first, so the slot loop
 * visits only positions the schema has.
 */
#include "record_check.h"

#include <cstdio>
#include <cstdlib>

#include "fuzz_input.h"

namespace kb::fuzz {

namespace {
[[noreturn]] void failed(const char* what, const QString& detail = {}) {
    std::fprintf(stderr, "record loader check failed: %s %s\n", what, qPrintable(detail));
    std::abort();
}
}  // namespace

void checkRecordLoader(const uint8_t* data, size_t size, const RecordSchema& schema) {
    QString problem;
    // A complaint about the raw input is ignored here; only the second decode must leave its
    // message empty.
    const Record r = decodeRecordFile(recordFileBytes(data, size), schema, &problem);
    if (r.size() != schema.defaults.size()) failed("wrong length");
    for (size_t i = 0; i < r.size(); ++i) {
        if (!schema.slotValid(i, r[i])) failed("a slot the schema refuses", QString::number(i));
    }
    const QByteArray saved = encodeRecordFile(r);
    if (saved.isEmpty()) failed("the record cannot be encoded");
    QString again;
    if (decodeRecordFile(saved, schema, &again) != r) failed("save and load changed the record");
    if (!again.isEmpty()) failed("a saved record loads with a complaint:", again);
}

}  // namespace kb::fuzz
