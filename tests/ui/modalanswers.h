// Answers to the modal windows that the main window's commands show.
#pragma once

#include <QAbstractButton>
#include <QApplication>
#include <QLineEdit>
#include <QMessageBox>
#include <QPointer>
#include <QTimer>
#include <QtTest>

#include <deque>
#include <functional>

namespace typeglass::test {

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
