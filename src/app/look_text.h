#pragma once
// A look of the settings record (a colour or a size string) as the widgets take it.
#include <QString>

#include "core/records.h"

namespace kb {

inline QString look(const Record& settings, size_t slot) {
    return QString::fromStdString(settingString(settings, slot));
}

}  // namespace kb
