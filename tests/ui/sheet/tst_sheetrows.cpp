// The sheet's rows over a catalogue they take nothing from until asked:
// its files made a block at a time, each once and whole, by whichever reader
// takes the block of its first face; a row not read yet found by its file's
// text, letter case aside; a full name claimed by faces of several files,
// the rows read in any order, leads each to the first of another file.
#include "ui/sheet/sheetrows.h"

#include "fontfiles/fontcollection.h"

#include <QTest>

#include <memory>

namespace typeglass {

class TstSheetRows : public QObject {
    Q_OBJECT

private slots:
    void blocksMakeEveryFileOnceAndWhole_data();
    void blocksMakeEveryFileOnceAndWhole();
    void unreadRowsAreFoundByTheirFilesText_data();
    void unreadRowsAreFoundByTheirFilesText();
    void aNameClaimedAgainLeadsToTheFirstOtherFile();

private:
    static std::shared_ptr<const TFontCollection> Catalogue();
};

// A single face, a collection that crosses two block boundaries of 256
// faces, a file beginning right on one, and one after it.
std::shared_ptr<const TFontCollection> TstSheetRows::Catalogue()
{
    auto fonts = std::make_shared<TFontCollection>();
    FoundFontFile big{"b-big.ttc", {}, 600};
    for (std::uint32_t face = 0; face < 511; ++face)
        big.faces.push_back(face);
    fonts->InsertAll(std::vector<FoundFontFile>{{"a-one.ttf", {0}, 1}, big, {"c-pair.ttc", {0, 1}, 2}, {"Ärger.otf", {0}, 1}});
    return fonts;
}

void TstSheetRows::blocksMakeEveryFileOnceAndWhole_data()
{
    QTest::addColumn<int>("block");
    QTest::addColumn<QStringList>("files"); // each as "path firstRow faces, last face's text"
    QTest::newRow("the first block") << 0 << QStringList{"/f/a-one.ttf 0 1, a-one.ttf", "/f/b-big.ttc 1 511, b-big.ttc#510"};
    QTest::newRow("a block inside the collection") << 1 << QStringList{};
    QTest::newRow("a file on the boundary") << 2 << QStringList{"/f/c-pair.ttc 512 2, c-pair.ttc#1", "/f/Ärger.otf 514 1, Ärger.otf"};
    QTest::newRow("past the end") << 3 << QStringList{};
}

void TstSheetRows::blocksMakeEveryFileOnceAndWhole()
{
    QFETCH(int, block);
    QFETCH(QStringList, files);
    QStringList made;
    for (const SheetFile &file : FilesStartingIn("/f/", *Catalogue(), block * 256, (block + 1) * 256)) {
        QCOMPARE(file.faceTexts.size(), file.faces.size());
        made << QString("%1 %2 %3, %4").arg(QString::fromStdString(file.path)).arg(file.firstRow).arg(file.faces.size()).arg(file.faceTexts.back());
    }
    QCOMPARE(made, files);
}

void TstSheetRows::unreadRowsAreFoundByTheirFilesText_data()
{
    QTest::addColumn<QString>("search");
    QTest::addColumn<int>("rows");
    QTest::newRow("a face's index") << "BIG.TTC#51" << 2; // #51 and #510
    QTest::newRow("another letter case, beyond ASCII") << "äRGER" << 1;
    QTest::newRow("nothing") << "zzz" << 0;
}

void TstSheetRows::unreadRowsAreFoundByTheirFilesText()
{
    QFETCH(QString, search);
    QFETCH(int, rows);
    SheetRows sheet;
    sheet.Reset("/f/", Catalogue());
    QCOMPARE(sheet.Count(), 515);
    QCOMPARE(sheet.FileText(513), QString("c-pair.ttc#1"));
    QCOMPARE(sheet.PathOf(514), std::string("/f/Ärger.otf"));
    SheetQuery query;
    query.search = search;
    QCOMPARE(int(sheet.Shown(query).size()), rows);
}

void TstSheetRows::aNameClaimedAgainLeadsToTheFirstOtherFile()
{
    SheetRows sheet;
    sheet.Reset("/f/", Catalogue());
    const auto claim = [&sheet](int row) {
        SheetFace facts;
        facts.fontName = "Claimed";
        sheet.SetFacts(row, std::move(facts));
    };
    const auto sameNames = [&sheet] {
        QList<int> rows;
        for (const int row : {0, 512, 513, 514})
            rows << sheet.SameNameRow(row);
        return rows;
    };
    // Two faces of one file are no duplicates of each other.
    claim(513);
    claim(512);
    QCOMPARE(sameNames(), (QList<int>{-1, -1, -1, -1}));
    QVERIFY(!sheet.Duplicate(512));
    claim(514);
    QCOMPARE(sameNames(), (QList<int>{-1, 514, 514, 512}));
    // A row before all the others, read last.
    claim(0);
    QCOMPARE(sameNames(), (QList<int>{512, 0, 0, 0}));
    QVERIFY(sheet.Duplicate(514));
}

} // namespace typeglass

QTEST_GUILESS_MAIN(typeglass::TstSheetRows)
#include "tst_sheetrows.moc"
