// The sheet's rows over a catalogue they take nothing from until asked:
// its files made a block at a time, each once and whole, by whichever reader
// takes the block of its first face; a row not read yet found by its file's
// text, letter case aside.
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

} // namespace typeglass

QTEST_GUILESS_MAIN(typeglass::TstSheetRows)
#include "tst_sheetrows.moc"
