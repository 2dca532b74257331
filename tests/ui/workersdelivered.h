// For a test that asserts that nothing happened: what the workers of Qt's
// global thread pool handed to the window's thread has all arrived. A result
// is handed on as a call queued on the application object, and queued calls
// arrive in the order they were made, so one queued once every worker is
// done arrives after them all.
#pragma once

#include <QCoreApplication>
#include <QThreadPool>
#include <QtTest>

#include <memory>

namespace typeglass::test {

// False when the workers or the calls did not finish within the bound.
inline bool WorkersDelivered(int boundMilliseconds = 10000)
{
    if (!QThreadPool::globalInstance()->waitForDone(boundMilliseconds))
        return false;
    const auto arrived = std::make_shared<bool>(false);
    QMetaObject::invokeMethod(QCoreApplication::instance(), [arrived] { *arrived = true; }, Qt::QueuedConnection);
    return QTest::qWaitFor([&arrived] { return *arrived; }, boundMilliseconds);
}

} // namespace typeglass::test
