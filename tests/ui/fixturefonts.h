// Real fonts from the Debian packages the set-up installs, copied into a
// temporary folder under the names a test wants.
#pragma once

#include <QDir>
#include <QFile>
#include <QString>
#include <QTemporaryDir>
#include <QTest>
#include <QtEndian>

namespace typeglass::fixtures {

inline const QString DejaVuSans = QStringLiteral("/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf");
inline const QString DejaVuSansBold = QStringLiteral("/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf");
inline const QString LiberationSerif = QStringLiteral("/usr/share/fonts/truetype/liberation2/LiberationSerif-Regular.ttf");

// Copies `font` to `name` inside `folder` (made as needed); false when it
// could not.
inline bool CopyFont(const QString &font, const QString &folder, const QString &name)
{
    QDir().mkpath(folder);
    return QFile::copy(font, folder + '/' + name);
}

// A collection of two faces: the sfnt `font` after the header, and one
// whose offset table lies past the end of the file.
inline QByteArray CollectionWithAFacePastTheEnd(QByteArray font)
{
    constexpr quint32 HeaderSize = 20;
    const int tables = qFromBigEndian<quint16>(font.constData() + 4);
    for (int i = 0; i < tables; ++i) {
        char *offset = font.data() + 12 + 16 * i + 8;
        qToBigEndian<quint32>(qFromBigEndian<quint32>(offset) + HeaderSize, offset);
    }
    return QByteArray("ttcf") + QByteArray::fromHex("00010000" "00000002" "00000014" "FFFFFF00") + font;
}

} // namespace typeglass::fixtures
