#pragma once
// Collects every warning and error that QML prints (binding and type errors, failed loads, console
// warnings), so that a UI test fails on any of them. Each UI test program installs it once and checks
// after every test function that nothing was collected; the messages are still printed as usual.

#include <QStringList>

namespace vesk::test::QmlWarnings
{

void install();
// The warnings collected since the last call.
QStringList take();

} // namespace vesk::test::QmlWarnings

// In a test class's cleanup(): fails the test function that made QML warn.
#define VESK_VERIFY_NO_QML_WARNINGS()                                                                                  \
    do {                                                                                                               \
        const QStringList qmlWarnings = vesk::test::QmlWarnings::take();                                               \
        QVERIFY2(qmlWarnings.isEmpty(), qPrintable(QStringLiteral("QML warned:\n") + qmlWarnings.join(u'\n')));        \
    } while (false)
