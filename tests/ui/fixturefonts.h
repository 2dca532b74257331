// Real fonts from the Debian packages the set-up installs, copied into a
// temporary folder under the names a test wants.
#pragma once

#include <QDir>
#include <QFile>
#include <QString>
#include <QTemporaryDir>
#include <QTest>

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

} // namespace typeglass::fixtures
