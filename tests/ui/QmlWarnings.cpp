#include "QmlWarnings.h"

#include <QMutex>
#include <QtGlobal>
#include <cstdio>
#include <utility>

namespace vesk::test::QmlWarnings
{

namespace
{

QMutex mutex;
QStringList collected;
QtMessageHandler previous = nullptr;
bool installed = false;

// The engine's own warnings carry the QML file as their place or in their text; console.warn and
// friends come in the "qml" and "js" categories. The engine's end names objects it left half made.
bool fromQml(const QMessageLogContext &context, const QString &message)
{
    const QLatin1String file(context.file ? context.file : "");
    const QLatin1String category(context.category ? context.category : "");
    return file.endsWith(QLatin1String(".qml")) || file.endsWith(QLatin1String(".js"))
        || category == QLatin1String("qml") || category == QLatin1String("js") || message.contains(u".qml:")
        || message.contains(QLatin1String("being created at engine destruction"));
}

void collect(QtMsgType type, const QMessageLogContext &context, const QString &message)
{
    if (type != QtDebugMsg && type != QtInfoMsg && fromQml(context, message)) {
        QMutexLocker lock(&mutex);
        collected.append(message);
    }
    if (previous)
        previous(type, context, message);
    else
        std::fprintf(stderr, "%s\n", qPrintable(qFormatLogMessage(type, context, message)));
}

} // namespace

void install()
{
    QMutexLocker lock(&mutex);
    if (!installed)
        previous = qInstallMessageHandler(collect);
    installed = true;
}

QStringList take()
{
    QMutexLocker lock(&mutex);
    return std::exchange(collected, {});
}

} // namespace vesk::test::QmlWarnings
