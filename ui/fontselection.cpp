#include "fontselection.h"

#include "samplerenderer.h"
#include "shownpath.h"

#include "fontfiles/installedfont.h"
#include "platform/fontinstaller.h"

#include <QCoreApplication>
#include <QStringList>

#include <algorithm>

namespace typeglass {

namespace {

QString Tr(const char *text)
{
    return QCoreApplication::translate("FontSelection", text);
}

// The files that provide the name: the installer's, then the profile's own
// if the installer did not name it.
std::vector<std::string> ProvidingFiles(const std::string &fontName, Profile &profile, FontInstaller &installer)
{
    std::vector<std::string> files = installer.InstalledFiles(fontName);
    const std::string named = InstalledFontFile(fontName, profile);
    if (!named.empty() && std::find(files.begin(), files.end(), named) == files.end())
        files.push_back(named);
    return files;
}

QString FileSentence(const InstalledFile &file)
{
    if (file.otherFace) {
        const QString face = ShownPath(file.path) + QStringLiteral("#") + QString::number(*file.otherFace);
        return file.relation == FileRelation::SameFile
            ? Tr("Installed from another face of this very file: %1.").arg(face)
            : Tr("Installed from another face of an identical copy of this file: %1.").arg(face);
    }
    switch (file.relation) {
    case FileRelation::SameFile:
        return Tr("Installed from this very file (%1).").arg(ShownPath(file.path));
    case FileRelation::IdenticalCopy:
        return Tr("Installed from an identical copy of this file: %1.").arg(ShownPath(file.path));
    case FileRelation::OtherFile:
        break;
    }
    return Tr("Installed from another file: %1 (another version, or a file that only claims the name).")
        .arg(ShownPath(file.path));
}

// Whether no pixel of the drawing differs from the white it started as.
bool IsBlank(const QImage &image)
{
    const QImage pixels = image.convertToFormat(QImage::Format_RGB32);
    for (int y = 0; y < pixels.height(); ++y) {
        const auto *line = reinterpret_cast<const QRgb *>(pixels.constScanLine(y));
        if (!std::all_of(line, line + pixels.width(), [](QRgb pixel) { return qRed(pixel) == 255 && qGreen(pixel) == 255 && qBlue(pixel) == 255; }))
            return false;
    }
    return true;
}

// Whether face `faceIndex` of the file maps none of the characters of
// `text` that would show ink; false for a text of white space alone.
bool MapsNoneOf(const std::string &path, int faceIndex, const QString &text)
{
    const SampleFace::Loaded loaded = SampleFace::Load(path, faceIndex);
    if (!loaded.face)
        return false;
    bool inked = false;
    for (const char32_t character : text.toStdU32String()) {
        if (QChar::isSpace(character) || QChar::category(character) == QChar::Other_Control
            || QChar::category(character) == QChar::Other_Format)
            continue;
        inked = true;
        if (loaded.face->GlyphOf(character).glyphId != 0)
            return false;
    }
    return inked;
}

// Whether a file of `relation` provides the name by the selected face.
bool Has(const std::vector<InstalledFile> &files, FileRelation relation)
{
    return std::any_of(files.begin(), files.end(),
                       [relation](const InstalledFile &file) { return file.relation == relation && !file.otherFace; });
}

bool HasOtherFace(const std::vector<InstalledFile> &files)
{
    return std::any_of(files.begin(), files.end(), [](const InstalledFile &file) { return file.otherFace.has_value(); });
}

// The face of `file` that provides the name when none of its faces that do
// is `faceIndex`; nothing when one is, or when no face of it is known.
std::optional<std::uint32_t> OtherFace(const std::string &file, int faceIndex, const std::vector<InstalledFace> &faces)
{
    std::optional<std::uint32_t> other;
    for (const InstalledFace &face : faces) {
        if (face.file != file)
            continue;
        if (int(face.Face()) == faceIndex)
            return std::nullopt;
        if (!other)
            other = face.Face();
    }
    return other;
}

} // namespace

InstalledState ReadInstalledState(const std::string &path, int faceIndex, const std::string &fontName, Profile &profile,
                                  FontInstaller &installer, FileRelations &relations)
{
    InstalledState state;
    if (fontName.empty())
        return state;
    const QString name = QString::fromUtf8(fontName);
    state.Installed = IsFontInstalled(fontName, profile);
    if (!state.Installed) {
        state.installedNote = Tr("No installed font has the full name “%1”.").arg(name);
        return state;
    }
    const std::vector<InstalledFace> faces = installer.InstalledFaces(fontName);
    for (const std::string &file : ProvidingFiles(fontName, profile, installer)) {
        const FileRelation relation = relations.Between(path, file);
        state.files.push_back({file, relation, relation == FileRelation::OtherFile ? std::nullopt : OtherFace(file, faceIndex, faces)});
    }
    QStringList sentences{Tr("“%1” is installed.").arg(name)};
    if (state.files.empty())
        sentences << Tr("The file that provides it is not known.");
    for (const InstalledFile &file : state.files)
        sentences << FileSentence(file);
    if (Has(state.files, FileRelation::OtherFile) || HasOtherFace(state.files))
        sentences << Tr("The sample shows the selected file.");
    state.installedNote = sentences.join(QLatin1Char('\n'));
    if (!Has(state.files, FileRelation::SameFile)) {
        if (Has(state.files, FileRelation::IdenticalCopy))
            state.nameMark = Tr("a copy is installed");
        else if (HasOtherFace(state.files))
            state.nameMark = Tr("another face is installed");
        else if (Has(state.files, FileRelation::OtherFile))
            state.nameMark = Tr("another file is installed");
    }
    return state;
}

DrawnSample DrawFaceSample(const std::string &path, int faceIndex, const QString &text, const QRect &sampleRect)
{
    // A space draws no ink, yet makes the engine load the face.
    const bool blank = text.isEmpty();
    SampleRendering drawn = RenderFaceSample(path, faceIndex, blank ? QStringLiteral(" ") : text, sampleRect);
    if (drawn.image.isNull())
        return {QImage(), drawn.error.isEmpty() ? Tr("the sample frame has no room to draw in") : drawn.error, QString()};
    if (blank)
        drawn.image.fill(Qt::white);
    // Only a white drawing is looked into: loading the face again costs a
    // read of the whole file.
    QString blankReason;
    if (!blank && IsBlank(drawn.image) && MapsNoneOf(path, faceIndex, text))
        blankReason = Tr("this font has none of the sample text's characters");
    return {std::move(drawn.image), QString(), std::move(blankReason)};
}

} // namespace typeglass
