#pragma once
// Where a short message for the user goes: the note over the window's bottom edge. The
// application implements it; tests use a stand-in.
#include <QString>

namespace kb {

class MessageSink {
  public:
    virtual ~MessageSink() = default;
    virtual void showMessage(const QString& text) = 0;
};

}  // namespace kb
