// What the windows remember: written whole by the program, read back by
// QSettings as it reads an INI file, so that a file that QSettings wrote
// earlier loses nothing and every kind of text survives.
#include "ui/common/remembered.h"

#include <QDir>
#include <QFileInfo>
#include <QSettings>
#include <QSize>
#include <QTemporaryDir>
#include <QTest>

namespace typeglass {

class TstRemembered : public QObject {
    Q_OBJECT

private slots:
    void init();
    void whatIsRememberedReadsBackAsQSettingsReadsIt();
    void aValueOfAnotherKindIsLeftOut();
    void whatIsNotWrittenYetIsRememberedAndTheNewestWins();

private:
    QTemporaryDir m_configHome;
};

void TstRemembered::init()
{
    QVERIFY(m_configHome.isValid());
    SaveRemembered();
    qputenv("XDG_CONFIG_HOME", QFile::encodeName(m_configHome.path()));
    QDir(m_configHome.path()).removeRecursively();
    QCOMPARE(RememberedFile(), m_configHome.filePath("typeglass/windows.conf"));
}

void TstRemembered::whatIsRememberedReadsBackAsQSettingsReadsIt()
{
    {
        // As an earlier run left it.
        QVERIFY(QDir().mkpath(QFileInfo(RememberedFile()).path()));
        QSettings earlier(RememberedFile(), QSettings::IniFormat);
        earlier.setValue("information/size", QSize(640, 520));
        earlier.setValue("specimen/sizes", "12 16, 20");
    }
    const std::vector<std::pair<QString, QVariant>> values = {
        {"sheet/size", QSize(700, 500)},
        {"sheet/sampleSize", 48},
        {"specimen/wrap", true},
        {"information/tab", "characters"},
        {"texts/separators", "a;b,c=d"},
        {"texts/spaces", "  around  "},
        {"texts/escapes", "quote \" backslash \\ tab \t line\nend"},
        {"texts/control then digit", QString(QChar(1)) + "1a"},
        {"texts/at", "@Size(1 2)"},
        {"texts/unicode", "Grüße 字 🙂"},
        {"texts/empty", ""},
        {"no section", "plain"},
        {"General/named so", "a section"},
        {"odd/k\u00e9y/deeper", "nested"},
    };
    for (const auto &[key, value] : values)
        Remember({{key, value}});
    SaveRemembered();
    QCOMPARE(QDir(QFileInfo(RememberedFile()).path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
             QStringList{"windows.conf"});

    const QSettings read(RememberedFile(), QSettings::IniFormat);
    QCOMPARE(read.status(), QSettings::NoError);
    const RememberedValues remembered = Remembered();
    QCOMPARE(remembered.Value("information/size").toSize(), QSize(640, 520));
    QCOMPARE(remembered.Value("specimen/sizes").toString(), QString("12 16, 20"));
    for (const auto &[key, value] : values) {
        if (value.typeId() == QMetaType::QSize) {
            QCOMPARE(read.value(key).toSize(), value.toSize());
            QCOMPARE(remembered.Value(key).toSize(), value.toSize());
        } else {
            QCOMPARE(read.value(key).toString(), value.toString());
            QCOMPARE(remembered.Value(key).toString(), value.toString());
        }
    }
}

void TstRemembered::aValueOfAnotherKindIsLeftOut()
{
    Remember({{"sheet/where", QPoint(3, 4)}, {"sheet/size", QSize(1, 2)}});
    QVERIFY(!Remembered().Value("sheet/where").isValid());
    QCOMPARE(Remembered().Value("sheet/size").toSize(), QSize(1, 2));
}

// The file is written on a worker: what is not in it yet is read back all
// the same, and many quick changes of one value leave the last in the file.
void TstRemembered::whatIsNotWrittenYetIsRememberedAndTheNewestWins()
{
    for (int step = 0; step < 200; ++step) {
        Remember({{"sheet/sampleSize", step}, {QStringLiteral("step/n%1").arg(step), step}});
        QCOMPARE(Remembered().Value("sheet/sampleSize").toInt(), step);
    }
    SaveRemembered();
    const QSettings read(RememberedFile(), QSettings::IniFormat);
    QCOMPARE(read.value("sheet/sampleSize").toInt(), 199);
    for (int step = 0; step < 200; ++step)
        QCOMPARE(read.value(QStringLiteral("step/n%1").arg(step)).toInt(), step);
}

} // namespace typeglass

QTEST_GUILESS_MAIN(typeglass::TstRemembered)
#include "tst_remembered.moc"
