// Linked into every libFuzzer binary: the parsers log what they refuse, and at millions of inputs
// that log would be the run's largest output. Nothing is printed; a fault still aborts.
#include <QtGlobal>

#include <cstdint>

extern "C" int LLVMFuzzerInitialize(int *, char ***)
{
    qInstallMessageHandler([](QtMsgType, const QMessageLogContext &, const QString &) {});
    return 0;
}
