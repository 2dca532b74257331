// The work queue the windows' work runs on: every item is taken once, by no
// more workers at once than the bound; results arrive on the window's
// thread; a cancelled item's results never do, and a newer wish keeps the
// work it shares with the older.
#include "ui/common/workqueue.h"

#include <QSet>
#include <QTest>
#include <QThread>

#include <atomic>
#include <mutex>

using namespace typeglass;

namespace {

// Holds the workers until it opens.
struct Gate {
    std::atomic<bool> open = false;
    void Pass() { open.wait(false); }
    void Open()
    {
        open = true;
        open.notify_all();
    }
};

} // namespace

class WorkQueueTest : public QObject {
    Q_OBJECT

private slots:
    void everyItemIsTakenOnceByBoundedWorkersAndDeliveredOnTheWindowsThread();
    void cancelledItemsDeliverNothing();
    void aNewerWishKeepsTheWorkItSharesAndCancelsTheRest();
};

void WorkQueueTest::everyItemIsTakenOnceByBoundedWorkersAndDeliveredOnTheWindowsThread()
{
    constexpr int Items = 200;
    constexpr int Workers = 3;
    Gate gate;
    std::atomic<int> running = 0;
    std::atomic<int> mostRunning = 0;
    std::atomic<bool> offTheWindowsThread = true;
    QList<int> delivered;
    bool onTheWindowsThread = true;
    QThread *const windows = QThread::currentThread();
    WorkQueue<int> queue(Workers, [&](const int &item, const WorkTicket &ticket) {
        const int now = ++running;
        for (int most = mostRunning; now > most && !mostRunning.compare_exchange_weak(most, now);) {
        }
        if (QThread::currentThread() == windows)
            offTheWindowsThread = false;
        gate.Pass();
        --running;
        ticket.Hand(item, std::function<void(int)>([&](int result) {
                        onTheWindowsThread = onTheWindowsThread && QThread::currentThread() == windows;
                        delivered << result;
                    }));
    });
    std::vector<int> items(Items);
    for (int item = 0; item < Items; ++item)
        items[std::size_t(item)] = item;
    queue.Want(items);
    QTRY_COMPARE(running.load(), Workers);
    gate.Open();
    QTRY_COMPARE(delivered.size(), Items);
    QCOMPARE(QSet<int>(delivered.begin(), delivered.end()).size(), Items);
    QVERIFY(mostRunning <= Workers);
    QVERIFY(offTheWindowsThread);
    QVERIFY(onTheWindowsThread);
}

void WorkQueueTest::cancelledItemsDeliverNothing()
{
    Gate gate;
    std::atomic<int> running = 0;
    std::atomic<int> sawCancelled = 0;
    QList<int> delivered;
    WorkQueue<int> queue(2, [&](const int &item, const WorkTicket &ticket) {
        if (item < 100) {
            ++running;
            gate.Pass();
        }
        // Handed over even so: the queue drops it.
        ticket.Hand(item, std::function<void(int)>([&](int result) { delivered << result; }));
        if (ticket.Cancelled())
            ++sawCancelled;
    });
    queue.Want({1, 2, 3, 4});
    QTRY_COMPARE(running.load(), 2);
    queue.CancelAll();
    gate.Open();
    QTRY_COMPARE(sawCancelled.load(), 2);
    // Posted after the cancelled results, so delivered after them.
    queue.Want({100});
    QTRY_COMPARE(delivered, QList<int>{100});
}

void WorkQueueTest::aNewerWishKeepsTheWorkItSharesAndCancelsTheRest()
{
    Gate gate;
    std::atomic<int> running = 0;
    std::atomic<int> finished = 0;
    QList<int> delivered;
    WorkQueue<int> queue(2, [&](const int &item, const WorkTicket &ticket) {
        if (item < 100) {
            ++running;
            gate.Pass();
        }
        ticket.Hand(item, std::function<void(int)>([&](int result) { delivered << result; }));
        ++finished;
    });
    const auto same = [](const int &a, const int &b) { return a == b; };
    queue.Want({1, 2, 3, 4}, same);
    QTRY_COMPARE(running.load(), 2);
    // 1 and 2 are being worked on: 2 goes on, 1 is cancelled, 3 and 4 are
    // no longer queued, and 5 is.
    queue.Want({2, 5}, same);
    gate.Open();
    QTRY_COMPARE(finished.load(), 3);
    queue.Want({100});
    QTRY_VERIFY(delivered.contains(100));
    std::ranges::sort(delivered);
    QCOMPARE(delivered, (QList<int>{2, 5, 100}));
}

QTEST_GUILESS_MAIN(WorkQueueTest)
#include "tst_workqueue.moc"
