#pragma once
// The checks every record-file fuzz target makes on one input.
#include <cstddef>
#include <cstdint>

#include "core/record_file.h"

namespace kb::fuzz {

// Decodes the input (see fuzz_input.h) as a record file of this schema and aborts unless:
// the record has the schema's length, every slot is one the schema accepts, and saving that
// record and loading it again gives the same record without any complaint.
void checkRecordLoader(const uint8_t* data, size_t size, const RecordSchema& schema);

}  // namespace kb::fuzz
