#pragma once
// Tests that start a child process. In a cross build the tests run under the build's emulator
// (qemu-user; KB_TEST_EMULATOR is its command, empty in a native build): a program of the
// build that a test starts must run under it too, and where the emulator cannot start a child
// at all (qemu 7.2, Debian 12's, refuses the clone with which QProcess starts one) the test
// is skipped, saying so.
#include <QProcess>
#include <QString>
#include <QStringList>
#include <string>

#ifndef KB_TEST_EMULATOR
#define KB_TEST_EMULATOR ""
#endif

namespace kb::test {

// Starts one of the build's own programs with args: through the emulator in a cross build.
inline void startBuiltProgram(QProcess& p, const QString& program, const QStringList& args) {
    QStringList emulator = QString(KB_TEST_EMULATOR).split(' ', Qt::SkipEmptyParts);
    if (emulator.isEmpty()) return p.start(program, args);
    const QString command = emulator.takeFirst();
    p.start(command, emulator + QStringList{program} + args);
}

// Why this process cannot start a child under the emulator, or nothing when it can. A native
// build always can: there a child that does not start is a failure, never a skip.
inline std::string whyNoChildProcess() {
    const QString emulator = KB_TEST_EMULATOR;
    if (emulator.isEmpty()) return {};
    QProcess p;
    p.start("true", {});
    if (p.waitForStarted(10000)) {
        p.waitForFinished(10000);
        return {};
    }
    return QString(
               "under the emulator (%1) this process cannot start a child (%2): the "
               "emulator refuses the clone that QProcess starts one with, as qemu-user 7.2 "
               "(Debian 12's) does")
        .arg(emulator, p.errorString())
        .toStdString();
}

}  // namespace kb::test
