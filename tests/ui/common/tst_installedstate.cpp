// A face turned off shows as such in its installed state, whether or not
// another file still provides its name; a face of the same file that is not
// turned off does not.
#include "ui/common/installedstate.h"

#include "platform/memoryfontinstaller.h"
#include "platform/memoryfontswitch.h"
#include "platform/memoryprofile.h"

#include <QTest>

namespace typeglass {

class TstInstalledState : public QObject {
    Q_OBJECT

private slots:
    void aTurnedOffFaceSaysSo_data();
    void aTurnedOffFaceSaysSo();
};

void TstInstalledState::aTurnedOffFaceSaysSo_data()
{
    QTest::addColumn<int>("face");
    QTest::addColumn<bool>("otherFileInstalled"); // another file still provides the name
    QTest::addColumn<bool>("turnedOff");
    QTest::addColumn<bool>("installed");
    QTest::newRow("the face turned off, the name provided by nothing else") << 1 << false << true << false;
    QTest::newRow("the face turned off, another file providing the name") << 1 << true << true << true;
    QTest::newRow("another face of the collection") << 0 << false << false << false;
}

void TstInstalledState::aTurnedOffFaceSaysSo()
{
    QFETCH(int, face);
    QFETCH(bool, otherFileInstalled);
    QFETCH(bool, turnedOff);
    QFETCH(bool, installed);
    const std::string file = "/usr/share/fonts/pair.ttc";
    const std::string other = "/usr/share/fonts/other.ttf";
    MemoryProfile profile;
    MemoryFontInstaller installer;
    if (otherFileInstalled) {
        profile.Set("fonts", "Face (TrueType)", other);
        installer.files["Face"] = {other};
    }
    MemoryFontSwitch fonts;
    QVERIFY(fonts.TurnOff({file, 1}).Ok());
    FileRelations relations;
    const InstalledState state =
        InstalledStateOf(file, face, "Face", LookUpInstalled("Face", profile, installer, &fonts), relations);
    QCOMPARE(state.turnedOff, turnedOff);
    QCOMPARE(state.Installed, installed);
    QCOMPARE(state.nameMark == QStringLiteral("turned off"), turnedOff);
    QCOMPARE(state.installedNote.contains(QStringLiteral("turned off")), turnedOff);
}

} // namespace typeglass

QTEST_GUILESS_MAIN(typeglass::TstInstalledState)
#include "tst_installedstate.moc"
