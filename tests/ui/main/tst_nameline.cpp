// The name line fitted from one selection to the next: whatever it kept
// measured from the lines before (another font, another mark), each line is
// the one fitted afresh, and none is wider than its label.
#include "ui/main/nameline.h"

#include <QApplication>
#include <QFont>
#include <QtTest>

using namespace typeglass;

namespace {

const QString Shape = QStringLiteral("%1 (%2)");
const QString Folder = QStringLiteral("a copy in /usr/share/fonts/truetype/dejavu");

struct Line {
    int pixelSize;
    int width;
    QString name;
    QString mark;
};

QFont FontAt(int pixelSize)
{
    QFont font = QApplication::font();
    font.setPixelSize(pixelSize);
    return font;
}

} // namespace

Q_DECLARE_METATYPE(QList<Line>)

class TstNameLine : public QObject {
    Q_OBJECT

private slots:
    void eachLineIsFittedAsAfresh_data();
    void eachLineIsFittedAsAfresh();
    void aLineThatFitsIsWholeAndOneThatDoesNotKeepsTheMarksEnds();
};

void TstNameLine::eachLineIsFittedAsAfresh_data()
{
    QTest::addColumn<QList<Line>>("lines");
    const QString longName = QStringLiteral("DejaVu Sans Condensed Bold Oblique Extra Light Semi Wide Display");
    QTest::newRow("one folder's fonts") << QList<Line>{{12, 220, "DejaVu Sans Mono", Folder}, {12, 220, "DejaVu Sans", Folder},
                                                       {12, 220, "DejaVu Serif", Folder}};
    // The frame and the mark measured in the smaller font are too narrow
    // for the larger: kept, the line would run past its label.
    QTest::newRow("the label's font grows") << QList<Line>{{12, 220, "DejaVu Sans", Folder}, {24, 220, "DejaVu Sans", Folder},
                                                           {24, 220, longName, "turned off"}};
    QTest::newRow("the label's font shrinks") << QList<Line>{{24, 300, longName, "turned off"}, {12, 300, longName, "turned off"}};
    // A short mark leaves the name more room than a longer one.
    QTest::newRow("another folder") << QList<Line>{{12, 300, longName, "turned off"}, {12, 300, longName, "another file in ~/.fonts"},
                                                   {12, 300, "DejaVu Sans", Folder}};
    QTest::newRow("the label narrows") << QList<Line>{{12, 400, longName, Folder}, {12, 150, longName, Folder},
                                                      {12, 40, longName, Folder}};
    QTest::newRow("no mark between") << QList<Line>{{12, 220, "DejaVu Sans", Folder}, {12, 220, "DejaVu Sans", QString()},
                                                    {24, 220, "DejaVu Sans", Folder}};
}

void TstNameLine::eachLineIsFittedAsAfresh()
{
    QFETCH(QList<Line>, lines);
    NameLine kept;
    for (const Line &line : lines) {
        const QFont font = FontAt(line.pixelSize);
        const QFontMetrics metrics(font);
        const QString fitted = kept.Fit(font, line.width, Shape, line.name, line.mark);
        QCOMPARE(fitted, NameLine().Fit(font, line.width, Shape, line.name, line.mark));
        if (metrics.horizontalAdvance(line.name) <= line.width)
            QVERIFY2(metrics.horizontalAdvance(fitted) <= line.width, qPrintable(fitted));
        // A name under half the line is never cut for its mark.
        if (!line.mark.isEmpty() && metrics.horizontalAdvance(line.name) < line.width / 2)
            QVERIFY2(fitted.startsWith(line.name + " ("), qPrintable(fitted));
    }
}

void TstNameLine::aLineThatFitsIsWholeAndOneThatDoesNotKeepsTheMarksEnds()
{
    const QFont font = FontAt(12);
    const QFontMetrics metrics(font);
    NameLine line;
    QCOMPARE(line.Fit(font, 2000, Shape, "DejaVu Sans", Folder), QString("DejaVu Sans (%1)").arg(Folder));
    QCOMPARE(line.Fit(font, 50, Shape, "DejaVu Sans", QString()), QString("DejaVu Sans"));
    // The name takes less than half the line, and stays whole.
    const int width = 2 * metrics.horizontalAdvance("DejaVu Sans") + 10;
    QVERIFY(metrics.horizontalAdvance(QString("DejaVu Sans (%1)").arg(Folder)) > width);
    const QString cut = line.Fit(font, width, Shape, "DejaVu Sans", Folder);
    QVERIFY2(cut.startsWith("DejaVu Sans (a") && cut.endsWith("javu)") && cut.contains(QChar(0x2026)), qPrintable(cut));
    QVERIFY(metrics.horizontalAdvance(cut) <= width);
}

QTEST_MAIN(TstNameLine)
#include "tst_nameline.moc"
