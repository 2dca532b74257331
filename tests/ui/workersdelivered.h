// For a test that asserts that nothing happened: what the workers of the
// program's pool handed to the window's thread has all arrived. A result
// is handed on as a call queued on the application object, and queued calls
// arrive in the order they were made, so one queued once every worker is
// done arrives after them all.
#pragma once

#include <QCoreApplication>
#include <QtTest>

#include "ui/common/workerpool.h"

#include <memory>

namespace typeglass::test {

// False when the workers or the calls did not finish within the bound.
inline bool WorkersDelivered(int boundMilliseconds = 10000)
{
    if (!WorkerPool::Program().WaitUntilIdle(std::chrono::milliseconds(boundMilliseconds)))
        return false;
    const auto arrived = std::make_shared<bool>(false);
    QMetaObject::invokeMethod(QCoreApplication::instance(), [arrived] { *arrived = true; }, Qt::QueuedConnection);
    return QTest::qWaitFor([&arrived] { return *arrived; }, boundMilliseconds);
}

} // namespace typeglass::test
