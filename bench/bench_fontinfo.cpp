// Opening the font information window for the largest .ttf of Debian's
// fonts-noto-core, beside reading that file from disk once: the file read,
// parsed, put into words and shown in the window.
#include "ratioreporter.h"

#include "fontfiles/fontinfo.h"
#include "ui/fontinfodialog.h"
#include "ui/fontinfotext.h"
#include "ui/samplerenderer.h"

#include <QApplication>

#include <benchmark/benchmark.h>

#include <fcntl.h>
#include <unistd.h>

#include <filesystem>
#include <vector>

namespace typeglass::bench {

namespace {

std::string LargestNotoFont()
{
    std::string largest;
    std::uintmax_t size = 0;
    std::error_code error;
    for (const auto &entry : std::filesystem::directory_iterator("/usr/share/fonts/truetype/noto", error)) {
        if (entry.path().extension() == ".ttf" && entry.file_size(error) > size) {
            size = entry.file_size(error);
            largest = entry.path().string();
        }
    }
    return largest;
}

// open, one read of the whole file into a buffer of its size, close.
void ReadOnce(benchmark::State &state, const std::string &path)
{
    const auto size = std::filesystem::file_size(path);
    std::vector<char> buffer(size);
    for (auto _ : state) {
        const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
        benchmark::DoNotOptimize(::read(fd, buffer.data(), buffer.size()));
        ::close(fd);
        benchmark::ClobberMemory();
    }
    state.counters["per_open"] = PerItem(1);
}

// What the Info button does: read, parse, the text, the window shown and
// painted; the first time in a new window, later in the one made before.
void ShowInfo(FontInfoDialog *&dialog, const std::string &path, const QString &shownPath)
{
    const QByteArray file = ReadFontFile(path);
    const FontInfo info = ReadFontInfo(std::span(reinterpret_cast<const std::uint8_t *>(file.constData()),
                                                 std::size_t(file.size())));
    const QString text = FontInfoText(info, shownPath, QStringLiteral("AaBbCcEeRrSs"));
    if (dialog)
        dialog->Show(QStringLiteral("Noto"), text);
    else
        dialog = new FontInfoDialog(QStringLiteral("Noto"), text, nullptr);
    QCoreApplication::processEvents();
}

void OpenInfoWindow(benchmark::State &state, const std::string &path)
{
    const QString shownPath = QString::fromStdString(path);
    for (auto _ : state) {
        FontInfoDialog *dialog = nullptr;
        ShowInfo(dialog, path, shownPath);
        delete dialog;
    }
    state.counters["per_open"] = PerItem(1);
}

// The window is still open from the font asked about before.
void UpdateInfoWindow(benchmark::State &state, const std::string &path)
{
    const QString shownPath = QString::fromStdString(path);
    FontInfoDialog *dialog = nullptr;
    ShowInfo(dialog, path, shownPath);
    for (auto _ : state)
        ShowInfo(dialog, path, shownPath);
    delete dialog;
    state.counters["per_open"] = PerItem(1);
}

void ReopenInfoWindow(benchmark::State &state, const std::string &path)
{
    const QString shownPath = QString::fromStdString(path);
    FontInfoDialog *dialog = nullptr;
    ShowInfo(dialog, path, shownPath);
    for (auto _ : state) {
        dialog->hide();
        ShowInfo(dialog, path, shownPath);
    }
    delete dialog;
    state.counters["per_open"] = PerItem(1);
}

// The parts of it, one by one.
void ReadFontFileOnly(benchmark::State &state, const std::string &path)
{
    for (auto _ : state)
        benchmark::DoNotOptimize(ReadFontFile(path));
    state.counters["per_open"] = PerItem(1);
}

void ParseOnly(benchmark::State &state, const std::string &path)
{
    const QByteArray file = ReadFontFile(path);
    for (auto _ : state)
        benchmark::DoNotOptimize(ReadFontInfo(std::span(reinterpret_cast<const std::uint8_t *>(file.constData()), std::size_t(file.size()))));
    state.counters["per_open"] = PerItem(1);
}

void TextOnly(benchmark::State &state, const std::string &path)
{
    const QByteArray file = ReadFontFile(path);
    const FontInfo info = ReadFontInfo(std::span(reinterpret_cast<const std::uint8_t *>(file.constData()), std::size_t(file.size())));
    for (auto _ : state)
        benchmark::DoNotOptimize(FontInfoText(info, QString::fromStdString(path), QStringLiteral("AaBbCcEeRrSs")));
    state.counters["per_open"] = PerItem(1);
}

void WindowOnly(benchmark::State &state, const std::string &path)
{
    const QByteArray file = ReadFontFile(path);
    const FontInfo info = ReadFontInfo(std::span(reinterpret_cast<const std::uint8_t *>(file.constData()), std::size_t(file.size())));
    const QString text = FontInfoText(info, QString::fromStdString(path), QStringLiteral("AaBbCcEeRrSs"));
    for (auto _ : state) {
        auto *dialog = new FontInfoDialog(QStringLiteral("Noto"), text, nullptr);
        dialog->show();
        QCoreApplication::processEvents();
        delete dialog;
    }
    state.counters["per_open"] = PerItem(1);
}

// Showing new text in a window made before.
void WindowReused(benchmark::State &state, const std::string &path)
{
    const QByteArray file = ReadFontFile(path);
    const FontInfo info = ReadFontInfo(std::span(reinterpret_cast<const std::uint8_t *>(file.constData()), std::size_t(file.size())));
    const QString text = FontInfoText(info, QString::fromStdString(path), QStringLiteral("AaBbCcEeRrSs"));
    FontInfoDialog dialog(QStringLiteral("Noto"), text, nullptr);
    dialog.show();
    QCoreApplication::processEvents();
    for (auto _ : state) {
        dialog.hide();
        dialog.Show(QStringLiteral("Noto"), text);
        QCoreApplication::processEvents();
    }
    state.counters["per_open"] = PerItem(1);
}

} // namespace

int Main(int argc, char **argv)
{
    const std::string font = LargestNotoFont();
    if (font.empty())
        return 1;
    benchmark::RegisterBenchmark("ReadOnce", ReadOnce, font)->Unit(benchmark::kMicrosecond);
    benchmark::RegisterBenchmark("OpenInfoWindow", OpenInfoWindow, font)->Unit(benchmark::kMicrosecond);
    benchmark::RegisterBenchmark("ReopenInfoWindow", ReopenInfoWindow, font)->Unit(benchmark::kMicrosecond);
    benchmark::RegisterBenchmark("UpdateInfoWindow", UpdateInfoWindow, font)->Unit(benchmark::kMicrosecond);
    benchmark::RegisterBenchmark("Parts/ReadFontFile", ReadFontFileOnly, font)->Unit(benchmark::kMicrosecond);
    benchmark::RegisterBenchmark("Parts/ReadFontInfo", ParseOnly, font)->Unit(benchmark::kMicrosecond);
    benchmark::RegisterBenchmark("Parts/FontInfoText", TextOnly, font)->Unit(benchmark::kMicrosecond);
    benchmark::RegisterBenchmark("Parts/Window", WindowOnly, font)->Unit(benchmark::kMicrosecond);
    benchmark::RegisterBenchmark("Parts/WindowReused", WindowReused, font)->Unit(benchmark::kMicrosecond);
    std::printf("font: %s (%ju bytes)\n", font.c_str(), std::uintmax_t(std::filesystem::file_size(font)));
    return RunBenchmarks(argc, argv, "per_open",
                         {{"OpenInfoWindow", "ReadOnce"}, {"ReopenInfoWindow", "ReadOnce"}, {"UpdateInfoWindow", "ReadOnce"},
                          {"Parts/ReadFontInfo", "ReadOnce"}, {"Parts/Window", "ReadOnce"}});
}

} // namespace typeglass::bench

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", qgetenv("QT_QPA_PLATFORM").isEmpty() ? "offscreen" : qgetenv("QT_QPA_PLATFORM"));
    QApplication app(argc, argv);
    return typeglass::bench::Main(argc, argv);
}
