// Driving the main window as a user does: finding its controls by name,
// clicking lines of its lists and its buttons, and waiting, as a user does,
// until the selection is read and drawn on its worker. Each test's desk owns
// the window and the platform objects under it.
#pragma once

#include "ui/common/workerpool.h"
#include "ui/main/fontwindow.h"
#include "ui/main/sampleview.h"

#include <QCheckBox>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QtTest>

#include <memory>
#include <optional>

namespace typeglass::test {

struct WindowDriver {
    std::unique_ptr<TFontWindow> window;

    // The window goes, and then the work its queues had running, which may
    // still use the platform objects a desk holds: a desk closes the window
    // before those go.
    void Close()
    {
        window.reset();
        if (!WorkerPool::Program().WaitUntilIdle(std::chrono::seconds(60)))
            qFatal("the workers did not finish after the window went");
    }

    // Makes `window` the shown, active main window.
    TFontWindow &Show(std::unique_ptr<TFontWindow> made)
    {
        window = std::move(made);
        window->show();
        window->activateWindow();
        if (!QTest::qWaitForWindowActive(window.get()))
            qFatal("the window did not become active");
        WaitForSelection();
        return *window;
    }

    // Until the window shows the selection asked for last: a selection is
    // read and drawn on a worker. Generous, for a sanitizer build on a busy
    // machine.
    void WaitForSelection() const { QTRY_VERIFY_WITH_TIMEOUT(!window->SelectionPending(), 20000); }

    // Gives `open` a callback for what opening a folder or path came to,
    // and waits for it and for the selection it leads to.
    template <typename Open>
    Status WaitForOpened(Open open) const
    {
        auto outcome = std::make_shared<std::optional<Status>>();
        open([outcome](const Status &opened) { *outcome = opened; });
        if (!QTest::qWaitFor([&outcome] { return outcome->has_value(); }, 20000))
            return Status::Failed("the window never said what opening came to");
        WaitForSelection();
        return **outcome;
    }

    template <typename T>
    T *Control(const char *name) const { return window->findChild<T *>(name); }
    QListWidget *FontList() const { return Control<QListWidget>("fontList"); }
    QListWidget *DirList() const { return Control<QListWidget>("dirList"); }
    QString FontName() const { return Control<QLabel>("fontName")->text(); }
    QString DirText() const { return Control<QLabel>("directory")->text(); }
    QCheckBox *Installed() const { return Control<QCheckBox>("installed"); }
    QString InstallCaption() const { return Control<QPushButton>("install")->text(); }
    SampleView *Sample() const { return Control<SampleView>("sample"); }
    // The selected line of the font list; empty with none.
    QString Selected() const
    {
        const QListWidgetItem *line = FontList()->currentItem();
        return line && line->isSelected() ? line->text() : QString();
    }

    void ClickFont(int row) const
    {
        QListWidget *list = FontList();
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(list->item(row)).center());
        WaitForSelection();
    }
    void DoubleClickDirectory(const QString &line) const
    {
        QListWidget *list = DirList();
        const auto found = list->findItems(line, Qt::MatchExactly);
        QVERIFY2(found.size() == 1, qPrintable(line));
        const QPoint at = list->visualItemRect(found.front()).center();
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, at);
        QTest::mouseDClick(list->viewport(), Qt::LeftButton, {}, at);
        WaitForSelection();
    }
    void Click(const char *button) const { QTest::mouseClick(Control<QPushButton>(button), Qt::LeftButton); }
    // Clicks Install or Uninstall and waits until its work is over, its
    // questions answered and its outcome said.
    void ClickInstall() const
    {
        QSignalSpy finished(window.get(), &TFontWindow::InstallFinished);
        Click("install");
        QTRY_VERIFY_WITH_TIMEOUT(finished.count() > 0, 20000);
    }
};

} // namespace typeglass::test
