#include "shownwindow.h"

#include <QEventLoop>
#include <QTest>
#include <QTimer>

#include <cstdlib>
#include <stdexcept>

namespace typeglass::bench {

int OffscreenApplication::UseOffscreenPlatform()
{
    // Before QApplication is made, which reads it.
    ::setenv("QT_QPA_PLATFORM", "offscreen", 1);
    return 1;
}

OffscreenApplication::OffscreenApplication(char *programName)
    : m_argc(UseOffscreenPlatform()), m_argv{programName, nullptr}, m_application(m_argc, m_argv)
{
}

ShownWindow::ShownWindow(const std::string &folder, Profile &profile) : m_workingDirectory(folder)
{
    m_window = std::make_unique<TFontWindow>(m_search, profile, m_workingDirectory, m_volumes, m_installer, m_fontSwitch, m_groups, m_rendering, m_languages);
    m_window->show();
    if (!QTest::qWaitForWindowExposed(m_window.get()))
        throw std::runtime_error("the main window was not shown");
    WaitForSelection();
}

void ShownWindow::WaitForSelection()
{
    if (!m_window->SelectionPending())
        return;
    // The signal ends the loop the moment the selection is shown; a poll
    // would add its interval to the time measured.
    QEventLoop loop;
    QObject::connect(m_window.get(), &TFontWindow::SelectionShown, &loop, [&loop] { loop.exit(0); });
    // A timer of this call's own, gone when it returns: a single shot would
    // stay registered for its minute, and thousands of them would slow every
    // timer the window starts.
    QTimer limit;
    limit.setSingleShot(true);
    QObject::connect(&limit, &QTimer::timeout, &loop, [&loop] { loop.exit(1); });
    limit.start(std::chrono::seconds(60));
    if (loop.exec() != 0)
        throw std::runtime_error("the window did not show its selection within a minute");
}

QPoint CentreOf(const QListWidget &list, const QString &line)
{
    const auto found = list.findItems(line, Qt::MatchExactly);
    if (found.size() != 1)
        throw std::runtime_error("no line " + line.toStdString() + " in the list");
    return list.visualItemRect(found.front()).center();
}

} // namespace typeglass::bench
