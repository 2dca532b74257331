#include "ui/common/remembered.h"

#include <QStandardPaths>

namespace typeglass {

QString RememberedFile()
{
    // Beside the font groups, in the folder of this program's own.
    return QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) + QStringLiteral("/typeglass/windows.conf");
}

std::unique_ptr<QSettings> Remembered()
{
    return std::make_unique<QSettings>(RememberedFile(), QSettings::IniFormat);
}

} // namespace typeglass
