/*
 * Filters Qt's messages by their text and passes the rest on to the handler saved at installation.
 */
#include "tools/common/QuietQt.h"

#include <QString>
#include <QtGlobal>
#include <cstdio>

namespace lm::tools {
namespace {

QtMessageHandler previous = nullptr;

void Filter(QtMsgType type, const QMessageLogContext& context, const QString& message) {
    if (type == QtWarningMsg && message.contains(QLatin1String("XDG_RUNTIME_DIR not set")))
        return;
    if (previous)
        previous(type, context, message);
    else
        std::fprintf(stderr, "%s\n", qPrintable(qFormatLogMessage(type, context, message)));
}

} // namespace

void DropRuntimeFolderWarning() {
    // Call this once: a second call would save Filter as its own predecessor and recurse without
    // end.
    previous = qInstallMessageHandler(Filter);
}

} // namespace lm::tools
