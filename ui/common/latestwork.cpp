#include "ui/common/latestwork.h"

namespace typeglass {

namespace {

// A drawing that takes longer than this says so.
constexpr int SlowMilliseconds = 150;

} // namespace

LatestWork::LatestWork(QObject *parent) : QObject(parent)
{
    m_slow.setSingleShot(true);
    m_slow.setInterval(SlowMilliseconds);
    connect(&m_slow, &QTimer::timeout, this, &LatestWork::Slow);
}

void LatestWork::Drop()
{
    m_work.CancelAll();
    m_pending = false;
    m_slow.stop();
}

void LatestWork::Started()
{
    m_pending = true;
    m_slow.start();
}

void LatestWork::Delivered()
{
    m_pending = false;
    m_slow.stop();
    emit Finished();
}

} // namespace typeglass
