#include "shownwindow.h"

#include <QTest>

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
    m_window = std::make_unique<TFontWindow>(m_search, profile, m_workingDirectory, m_volumes, m_installer, m_groups);
    m_window->show();
    if (!QTest::qWaitForWindowExposed(m_window.get()))
        throw std::runtime_error("the main window was not shown");
}

QPoint CentreOf(const QListWidget &list, const QString &line)
{
    const auto found = list.findItems(line, Qt::MatchExactly);
    if (found.size() != 1)
        throw std::runtime_error("no line " + line.toStdString() + " in the list");
    return list.visualItemRect(found.front()).center();
}

} // namespace typeglass::bench
