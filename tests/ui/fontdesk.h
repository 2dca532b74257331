// The main window over real folders of real fonts, read by the directory
// search of the disk, with the groups store a test gives it; and answers to
// the modal windows that the commands it opens show.
#pragma once

#include "fixturefonts.h"
#include "windowdriver.h"

#include "platform/memoryfontinstaller.h"
#include "platform/memoryprofile.h"
#include "platform/memoryvolumes.h"
#include "platform/memoryworkingdirectory.h"
#include "platform/posixdirectorysearch.h"
#include "ui/fontwindow.h"
#include "ui/sampleview.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QTimer>
#include <QtTest>

#include <deque>
#include <functional>
#include <memory>

namespace typeglass::test {

// Folder A holds sans.ttf (DejaVu Sans) and serif.ttf (Liberation Serif),
// folder B bold.ttf (DejaVu Sans Bold), folder "empty" nothing; the window
// starts in A.
struct FontDesk : WindowDriver {
    QTemporaryDir temp;
    std::string a;
    std::string b;
    PosixDirectorySearch search;
    MemoryProfile profile;
    std::unique_ptr<MemoryWorkingDirectory> workingDirectory;
    MemoryVolumes volumes{{"/"}};
    MemoryFontInstaller installer;

    FontDesk()
    {
        const QString root = temp.path();
        a = root.toStdString() + "/A/";
        b = root.toStdString() + "/B/";
        QVERIFY(fixtures::CopyFont(fixtures::DejaVuSans, root + "/A", "sans.ttf"));
        QVERIFY(fixtures::CopyFont(fixtures::LiberationSerif, root + "/A", "serif.ttf"));
        QVERIFY(fixtures::CopyFont(fixtures::DejaVuSansBold, root + "/B", "bold.ttf"));
        QVERIFY(QDir(root).mkdir("empty"));
        workingDirectory = std::make_unique<MemoryWorkingDirectory>(root.toStdString() + "/A");
    }
    // The window goes before the platform objects it uses.
    ~FontDesk() { window.reset(); }

    TFontWindow &Open(GroupStore &groups)
    {
        return Show(std::make_unique<TFontWindow>(search, profile, *workingDirectory, volumes, installer, groups));
    }

    QString Selected() const
    {
        const QListWidgetItem *line = FontList()->currentItem();
        return line && line->isSelected() ? line->text() : QString();
    }
};

// Answers modal windows as they come, one step each, in order: a step is
// taken once a window of its class is the active modal one. Steps may open
// further modal windows; those are answered from inside them.
class ModalAnswers final : public QObject {
public:
    using Step = std::function<void(QWidget *)>;

    ModalAnswers()
    {
        connect(&m_poll, &QTimer::timeout, this, &ModalAnswers::AnswerActiveModal);
        m_poll.start(10);
    }

    ModalAnswers &Then(const char *className, Step step)
    {
        m_steps.push_back({className, std::move(step)});
        return *this;
    }
    // Puts `text` into the modal window's text field and presses Enter.
    ModalAnswers &Enter(const char *className, const QString &text)
    {
        return Then(className, [text](QWidget *modal) {
            // A file dialog's name is set whole: typing would open its
            // completer, which takes the Enter.
            QLineEdit *edit = modal->findChild<QLineEdit *>("fileNameEdit");
            if (edit) {
                edit->setText(text);
            } else {
                edit = modal->findChild<QLineEdit *>();
                edit->selectAll();
                QTest::keyClicks(edit, text);
            }
            QTest::keyClick(edit, Qt::Key_Return);
        });
    }
    // Notes the message box's text and clicks its `button`.
    ModalAnswers &Press(QMessageBox::StandardButton button, QString *text = nullptr)
    {
        return Then("QMessageBox", [button, text](QWidget *modal) {
            auto *box = static_cast<QMessageBox *>(modal);
            if (text)
                *text = box->text();
            QTest::mouseClick(box->button(button), Qt::LeftButton);
        });
    }
    ModalAnswers &Escape(const char *className)
    {
        return Then(className, [](QWidget *modal) { QTest::keyClick(modal, Qt::Key_Escape); });
    }

    bool Done() const { return m_steps.empty(); }

private:
    void AnswerActiveModal()
    {
        QWidget *modal = QApplication::activeModalWidget();
        if (!modal || modal == m_answered || m_steps.empty() || !modal->inherits(m_steps.front().first))
            return;
        m_answered = modal;
        Step step = std::move(m_steps.front().second);
        m_steps.pop_front();
        // Taken on a timer of its own: Qt fires no timer again while its
        // last firing runs, and a step may run the modal loop of the next.
        QTimer::singleShot(0, modal, [step = std::move(step), modal] { step(modal); });
    }

    QTimer m_poll;
    std::deque<std::pair<const char *, Step>> m_steps;
    QPointer<QWidget> m_answered;
};

} // namespace typeglass::test
