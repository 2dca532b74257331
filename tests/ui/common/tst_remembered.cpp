// What the windows remember: written whole by the program, read back by
// QSettings as it reads an INI file, so that a file that QSettings wrote
// earlier loses nothing and every kind of text survives.
#include "ui/common/remembered.h"
#include "ui/common/rememberedini.h"

#include <QDir>
#include <QFileInfo>
#include <QSettings>
#include <QSize>
#include <QTemporaryDir>
#include <QTest>

#include <sys/stat.h>

namespace typeglass {

class TstRemembered : public QObject {
    Q_OBJECT

private slots:
    void init();
    void whatIsRememberedReadsBackAsQSettingsReadsIt();
    void aValueOfAnotherKindIsLeftOut();
    void whatIsNotWrittenYetIsRememberedAndTheNewestWins();
    void aFileThatCannotBeReadIsLeftAsItIs();
    void readsEveryLineAsQSettingsReadsIt_data();
    void readsEveryLineAsQSettingsReadsIt();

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

// A FIFO where the file should be is neither read nor replaced; what was
// remembered is read back all the same.
void TstRemembered::aFileThatCannotBeReadIsLeftAsItIs()
{
    QVERIFY(QDir().mkpath(QFileInfo(RememberedFile()).path()));
    QCOMPARE(::mkfifo(QFile::encodeName(RememberedFile()).constData(), 0600), 0);
    Remember({{"sheet/sampleSize", 30}});
    SaveRemembered();
    struct stat status {};
    QCOMPARE(::lstat(QFile::encodeName(RememberedFile()).constData(), &status), 0);
    QVERIFY(S_ISFIFO(status.st_mode));
    QCOMPARE(Remembered().Value("sheet/sampleSize").toInt(), 30);
    QVERIFY(QFile::remove(RememberedFile()));
    SaveRemembered();
    QCOMPARE(QSettings(RememberedFile(), QSettings::IniFormat).value("sheet/sampleSize").toInt(), 30);
}

void TstRemembered::readsEveryLineAsQSettingsReadsIt_data()
{
    QTest::addColumn<QByteArray>("text");
    QTest::newRow("sections and no section") << QByteArray("top=1\n[sheet]\nsize=@Size(700 500)\n[General]\nplain=a\n[%General]\nnamed=b\n");
    QTest::newRow("escaped keys") << QByteArray("[odd]\nk%E9y\\deeper=x\n[a%20b]\n%U5B57=y\nbad%Zkey=z\n");
    QTest::newRow("keys QSettings finds or not") << QByteArray("[\xC3\xA4]\nschl\xC3\xBCssel=1\n[t]\na\\b=2\n\\lead=3\nmid\\\\dle=4\n");
    QTest::newRow("quotes and blanks") << QByteArray("[t]\na = \"  around  \" \nb=  trailing  \nc=\"a;b,c=d\"\nd=x\\t \ne=\"\"\nf=\n");
    QTest::newRow("escapes") << QByteArray("[t]\na=\\a\\b\\f\\n\\r\\t\\v\\\"\\?\\'\\\\\nb=\\x1a1\\x41g\nc=\\101\\0\nd=\\q\\x\n");
    QTest::newRow("comments") << QByteArray("; a comment\n[t]\na=1 ; after\nb=\"in ; quotes\"\n;c=2\n  ; indented\n");
    QTest::newRow("continued lines") << QByteArray("[t]\na=one\\\ntwo\nb=\"open\nclosed\"\nc=x\\\r\ny\n");
    QTest::newRow("other kinds") << QByteArray("[t]\nlist=a, b\nvariant=@Variant(\\0\\0\\0\\x2\\0\\0\\0\\0\\x5)\nbytes=@ByteArray(xy)\nrect=@Rect(1 2 3 4)\nnone=@Invalid()\nat=@@Size(1 2)\nodd=@Sizes\nsides=@Size(1 2 3)\nrectangle=@Rect(1)\npoint=@Point(1 2)\ninvalid=@Invalid(x)\nnul=@String(a\\0b)\n");
    QTest::newRow("odd lines") << QByteArray("\xEF\xBB\xBF[t]\nno equals\n=empty key\na=1\na=2\n[unclosed\nb=3\n[t]\nc=\xC3\xA4\xE5\xAD\x97\n");
    QTest::newRow("line ends") << QByteArray("[t]\r\na=1\r\nb=2\rc=3");
}

// Texts that QSettings wrote, or a person did: every text or size
// QSettings reads is read the same, and nothing QSettings reads as another
// kind, or not at all, is read.
void TstRemembered::readsEveryLineAsQSettingsReadsIt()
{
    QFETCH(QByteArray, text);
    // A name of its own: QSettings keeps what it read of a name.
    const QString path = m_configHome.filePath(QStringLiteral("read-%1.conf").arg(QTest::currentDataTag()).replace(' ', '-'));
    QVERIFY(QDir().mkpath(m_configHome.path()));
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    QCOMPARE(file.write(text), text.size());
    file.close();
    const QSettings judge(path, QSettings::IniFormat);
    QVariantMap expected;
    for (const QString &key : judge.allKeys()) {
        const QVariant value = judge.value(key);
        if (value.typeId() == QMetaType::QString || value.typeId() == QMetaType::QSize)
            expected.insert(key, value);
    }
    QVERIFY(!expected.isEmpty());
    QCOMPARE(IniValues(text), expected);
}

} // namespace typeglass

QTEST_GUILESS_MAIN(typeglass::TstRemembered)
#include "tst_remembered.moc"
