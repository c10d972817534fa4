// Fuzz target: loading the settings record (save.txt) from untrusted bytes.
#include "core/records.h"
#include "record_check.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const kb::RecordSchema schema{kb::defaultSettings(), kb::settingsSlotValid};
    kb::fuzz::checkRecordLoader(data, size, schema);
    return 0;
}
