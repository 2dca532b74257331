#include "pngfile.h"

#include "platform/wholefilewrite.h"

#include <QBuffer>
#include <QImageWriter>

#include <algorithm>

namespace typeglass {

namespace {

// Qt's PNG writer turns a quality from 0 (smallest file) to 100 (none
// compressed) into zlib's level; 80 gives level 1, the fastest that still
// compresses. A thumbnail is written once: the default level takes about
// twice as long for a sixth fewer bytes.
constexpr int FastestCompression = 80;

// A picture of greys alone as 8-bit grey: a third of the bytes for the PNG
// writer to compress, and most of its time with them. Each pixel's red is its
// grey; Qt's own conversion would build colour-space tables for nothing.
QImage Greys(const QImage &image)
{
    const QImage pixels = image.convertToFormat(QImage::Format_RGB32);
    QImage greys(pixels.size(), QImage::Format_Grayscale8);
    if (greys.isNull())
        return pixels;
    for (int y = 0; y < pixels.height(); ++y) {
        const auto *from = reinterpret_cast<const QRgb *>(pixels.constScanLine(y));
        std::transform(from, from + pixels.width(), greys.scanLine(y), [](QRgb pixel) { return uchar(qRed(pixel)); });
    }
    return greys;
}

} // namespace

Status WritePngFile(const QImage &image, const std::string &path)
{
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    QImageWriter writer(&buffer, "png");
    writer.setQuality(FastestCompression);
    if (!writer.write(image.allGray() ? Greys(image) : image))
        return Status::Failed("the picture cannot be made into a PNG: " + writer.errorString().toStdString());
    // The file manager names the output: a link there is replaced, not
    // followed, and the thumbnail is its owner's alone, as thumbnails are.
    return WriteFileWhole(path, std::string_view(png.constData(), std::size_t(png.size())),
                          {.followLink = false, .ownerOnly = true});
}

} // namespace typeglass
