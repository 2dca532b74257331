// The work queue the windows' work runs on: every item is taken once, by no
// more workers at once than the bound; results arrive on the window's
// thread; a cancelled item's results never do, and a newer wish keeps the
// work it shares with the older; a worker stuck inside one call is given up,
// its owner told, and another takes its place; a pool ends with a worker
// still stuck.
#include "ui/common/latestwork.h"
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
    void workCancelledWhileWorkedOnIsDoneAgainWhenWantedAgain_data();
    void workCancelledWhileWorkedOnIsDoneAgainWhenWantedAgain();
    void stuckWorkersAreGivenUpAndTheItemsAfterThemDone();
    void onlyTheNewestRequestSaysItWasGivenUp();
    void aPoolEndsWithAWorkerStuck();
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

// An item cancelled while a worker is on it delivers nothing: wanted again
// before that worker is done, it is queued anew rather than left to the
// cancelled work, whether CancelAll or a wish without it cancelled it.
void WorkQueueTest::workCancelledWhileWorkedOnIsDoneAgainWhenWantedAgain_data()
{
    QTest::addColumn<bool>("byCancelAll");
    QTest::newRow("all cancelled") << true;
    QTest::newRow("left out of a wish") << false;
}

void WorkQueueTest::workCancelledWhileWorkedOnIsDoneAgainWhenWantedAgain()
{
    QFETCH(bool, byCancelAll);
    Gate gate;
    std::atomic<int> running = 0;
    QList<int> delivered;
    WorkQueue<int> queue(2, [&](const int &item, const WorkTicket &ticket) {
        if (++running == 1)
            gate.Pass();
        ticket.Hand(item, std::function<void(int)>([&](int result) { delivered << result; }));
    });
    const auto same = [](const int &a, const int &b) { return a == b; };
    queue.Want({1}, same);
    QTRY_COMPARE(running.load(), 1);
    if (byCancelAll)
        queue.CancelAll();
    else
        queue.Want({}, same);
    queue.Want({1}, same);
    QTRY_COMPARE(running.load(), 2);
    gate.Open();
    QTRY_COMPARE(delivered, QList<int>{1});
}

namespace {

// A call that does not return until the test lets it, and never asks
// whether it is cancelled; on the heap, for a worker that outlives a test.
struct Stuck {
    Gate gate;
    std::atomic<int> inside = 0;
    std::atomic<int> returned = 0;
    void Call()
    {
        ++inside;
        gate.Pass();
        ++returned;
    }
};

} // namespace

void WorkQueueTest::stuckWorkersAreGivenUpAndTheItemsAfterThemDone()
{
    WorkerPool pool(4, std::chrono::milliseconds(50));
    const auto stuck = std::make_shared<Stuck>();
    QList<int> delivered;
    QList<int> givenUp;
    {
        WorkQueue<int> queue(
            2,
            [stuck, &delivered](const int &item, const WorkTicket &ticket) {
                if (item < 2)
                    stuck->Call();
                ticket.Hand(item, std::function<void(int)>([&delivered](int result) { delivered << result; }));
            },
            [&givenUp](const int &item) { givenUp << item; }, pool);
        queue.Want({0, 1, 2, 3, 4, 5, 6, 7});
        // Both workers stuck: each is given up, and the two that take their
        // places do the rest.
        QTRY_COMPARE(delivered.size(), 6);
        std::ranges::sort(delivered);
        QCOMPARE(delivered, (QList<int>{2, 3, 4, 5, 6, 7}));
        std::ranges::sort(givenUp);
        QCOMPARE(givenUp, (QList<int>{0, 1}));
        QCOMPARE(stuck->returned.load(), 0);
        stuck->gate.Open();
        QTRY_COMPARE(stuck->returned.load(), 2);
        // What the given-up workers hand over once back comes to no one.
        queue.Want({8});
        QTRY_COMPARE(delivered.size(), 7);
    }
    QVERIFY(pool.WaitUntilIdle(std::chrono::seconds(10)));
    QCOMPARE(delivered.back(), 8);
}

void WorkQueueTest::onlyTheNewestRequestSaysItWasGivenUp()
{
    WorkerPool pool(4, std::chrono::milliseconds(50));
    const auto stuck = std::make_shared<Stuck>();
    LatestWork work(nullptr, pool);
    int givenUp = 0;
    connect(&work, &LatestWork::GivenUp, &work, [&] { ++givenUp; });
    work.Run<int>([stuck](const LatestWork::Cancelled &) { stuck->Call(); return 1; }, [](int) { QFAIL("a result came"); });
    QTRY_COMPARE(givenUp, 1);
    QVERIFY(!work.Pending());
    // An older request stuck says nothing once a newer one runs.
    work.Run<int>([stuck](const LatestWork::Cancelled &) { stuck->Call(); return 2; }, [](int) { QFAIL("a result came"); });
    QTRY_COMPARE(stuck->inside.load(), 2);
    int newest = 0;
    work.Run<int>([](const LatestWork::Cancelled &) { return 3; }, [&](int result) { newest = result; });
    QTRY_COMPARE(newest, 3);
    QVERIFY(pool.WaitUntilIdle(std::chrono::seconds(10)));
    QCoreApplication::processEvents();
    QCOMPARE(givenUp, 1);
    stuck->gate.Open();
    QTRY_COMPARE(stuck->returned.load(), 2);
}

// As the program ends with a worker inside a call that never returns: the
// pool's end does not wait for it, and says that it is still inside.
void WorkQueueTest::aPoolEndsWithAWorkerStuck()
{
    const auto stuck = std::make_shared<Stuck>();
    {
        WorkerPool pool(2, std::chrono::milliseconds(50));
        pool.Start([stuck] { stuck->Call(); });
        QTRY_COMPARE(stuck->inside.load(), 1);
        QVERIFY(!pool.Finish());
    }
    QCOMPARE(stuck->returned.load(), 0);
    stuck->gate.Open();
    QTRY_COMPARE(stuck->returned.load(), 1);
}

QTEST_GUILESS_MAIN(WorkQueueTest)
#include "tst_workqueue.moc"
