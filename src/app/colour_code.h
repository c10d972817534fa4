#pragma once
#include <QString>

namespace kb {

// "#" and two lower-case hexadecimal digits each for red, green and blue: (10, 11, 12) gives
// "#0a0b0c".
inline QString colourCode(int r, int g, int b) {
    return QString("#%1%2%3")
        .arg(r, 2, 16, QChar('0'))
        .arg(g, 2, 16, QChar('0'))
        .arg(b, 2, 16, QChar('0'));
}

}  // namespace kb
