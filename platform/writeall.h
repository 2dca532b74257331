// Writing all of a byte array to a Qt file device.
#pragma once

#include <QByteArray>
#include <QFileDevice>

namespace typeglass {

// Writes all of `bytes` to an unbuffered file. A short write is followed by
// another, so that the failure that stops it carries its own reason (Qt
// reports a short write as an unknown error).
inline bool WriteAll(QFileDevice &file, const QByteArray &bytes)
{
    for (qint64 done = 0; done < bytes.size();) {
        const qint64 wrote = file.write(bytes.constData() + done, bytes.size() - done);
        if (wrote <= 0)
            return false;
        done += wrote;
    }
    return true;
}

} // namespace typeglass
