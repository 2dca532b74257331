// The About box: the logo where it always was, the program's name and
// version below it, each clear of the next and of the Close button.
#include "ui/main/aboutdialog.h"

#include <QLabel>
#include <QPushButton>
#include <QtTest>

using namespace typeglass;

// Shows the real dialog, finds its children by object name, then checks their texts and laid-out
// geometry against the rectangle LogoRect computes for the dialog's width.
class TstAboutDialog : public QObject {
    Q_OBJECT

private slots:
    void showsNameAndVersionUnderTheLogo();
};

void TstAboutDialog::showsNameAndVersionUnderTheLogo()
{
    TAboutDialog about(nullptr);
    about.show();
    QVERIFY(QTest::qWaitForWindowExposed(&about));
    auto *name = about.findChild<QLabel *>("programName");
    auto *version = about.findChild<QLabel *>("programVersion");
    auto *close = about.findChild<QPushButton *>("close");
    // A failed QVERIFY returns from the function, so a renamed or missing child ends the test
    // before its pointer is used.
    QVERIFY(name && version && close);
    QCOMPARE(name->text(), QString("Typeglass"));
    QCOMPARE(version->text(), QString("Version " TYPEGLASS_VERSION));

    const QRect logo = TAboutDialog::LogoRect(about.width());
    QCOMPARE(logo.size(), QSize(164, 70));
    // QRect's bottom() is top + height - 1, the last row inside: a logo 70 high at y 33 ends at
    // 102, so the name may start at 103.
    QVERIFY(name->geometry().top() > logo.bottom());
    QVERIFY(version->geometry().top() > name->geometry().bottom());
    QVERIFY(close->geometry().top() > version->geometry().bottom());
    for (QLabel *label : {name, version}) {
        QVERIFY(about.rect().contains(label->geometry()));
        QVERIFY(label->height() >= label->sizeHint().height());
        QVERIFY(label->width() >= label->sizeHint().width());
        // center() rounds to whole pixels, so odd and even widths may differ by one.
        QVERIFY(qAbs(label->geometry().center().x() - logo.center().x()) <= 1);
    }
}

QTEST_MAIN(TstAboutDialog)
#include "tst_aboutdialog.moc"
