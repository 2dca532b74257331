/*
 * Picks the wording from the recorded problem alone; the file's error number is used only when
 * opening or reading failed.
 */
#include "readproblem.h"

#include <QCoreApplication>

#include <cstring>

namespace typeglass {

QString ReadProblemText(const WholeFile &file, std::uint64_t maxSize)
{
    switch (file.problem) {
    case WholeFile::Problem::None:
        break;
    case WholeFile::Problem::CannotOpen:
    case WholeFile::Problem::CannotRead:
        return QString::fromLocal8Bit(std::strerror(file.error));
    case WholeFile::Problem::NotRegular:
        return QCoreApplication::translate("ReadProblem", "not a regular file");
    case WholeFile::Problem::TooLarge:
        // The shift turns bytes into whole MiB, rounding down: 268435456 >> 20 gives 256.
        return QCoreApplication::translate("ReadProblem", "larger than %1 MiB").arg(maxSize >> 20);
    }
    return {};
}

} // namespace typeglass
