// The commands that export a specimen as a PDF and print it. Export asks
// where to save it, then composes it and writes it whole on a worker. Print
// asks the desktop's print dialog for a printer, on the window's thread as
// such a dialog is, then hands that printer to a worker, which reads the
// faces and paints the pages on it: Qt's PDF and print engines may be
// painted from one thread at a time, any thread, and the window's thread
// never touches the printer again. A failure of either is said in a message
// box that does not block. The window's thread never waits on a file, a
// drawing or the printer.
#pragma once

#include "ui/common/latestwork.h"
#include "ui/common/specimenpdf.h"

#include <QObject>
#include <QString>

#include <memory>
#include <string>
#include <vector>

class QPrinter;
class QWidget;

namespace typeglass {

class SpecimenExport final : public QObject {
    Q_OBJECT

public:
    // Its dialogs are over `window`.
    explicit SpecimenExport(QWidget &window);

    // Asks the user where to save the specimen of `faces`, then writes it there.
    void Ask(std::vector<SpecimenFace> faces, SpecimenContent content);
    // Writes the specimen of `faces` to the file `path`.
    void Write(const std::string &path, std::vector<SpecimenFace> faces, SpecimenContent content);
    bool Writing() const { return m_work.Pending(); }

    // Asks the user for a printer in the print dialog, then prints the
    // specimen of `faces` on it; cancelling the dialog prints nothing.
    void AskPrint(std::vector<SpecimenFace> faces, SpecimenContent content);
    // Prints the specimen of `faces` on `printer`, set up already, which
    // from now on only the worker uses.
    void Print(std::unique_ptr<QPrinter> printer, std::vector<SpecimenFace> faces, SpecimenContent content);

signals:
    // The newest specimen was written, or not: `error` says why, and is
    // empty when it was.
    void Written(const QString &error);
    // The newest specimen was handed to its printer, or not.
    void Printed(const QString &error);

private:
    void Failed(const QString &error);
    void PrintFailed(const QString &error);

    QWidget &m_window;
    LatestWork m_work;
    LatestWork m_printing;
};

} // namespace typeglass
