#include "ui/common/specimenexport.h"

#include "platform/wholefilewrite.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileDialog>
#include <QMessageBox>
#include <QPrintDialog>
#include <QPrinter>
#include <QWidget>

namespace typeglass {

namespace {

// What went wrong, in a box over the window that does not block it.
void SayFailed(QWidget &window, const char *name, const QString &title, const QString &text, const QString &error)
{
    auto *box = new QMessageBox(QMessageBox::Warning, title, text, QMessageBox::Ok, &window);
    box->setObjectName(name);
    box->setInformativeText(error);
    box->setAttribute(Qt::WA_DeleteOnClose);
    box->open();
}

} // namespace

SpecimenExport::SpecimenExport(QWidget &window) : QObject(&window), m_window(window)
{
    connect(&m_work, &LatestWork::GivenUp, this, [this] { Failed(tr("The specimen took too long to make.")); });
    connect(&m_printing, &LatestWork::GivenUp, this, [this] { PrintFailed(tr("The specimen took too long to print.")); });
}

void SpecimenExport::Ask(std::vector<SpecimenFace> faces, SpecimenContent content)
{
    // Qt's own dialog where no desktop provides one, as under the tests.
    const QString path = QFileDialog::getSaveFileName(&m_window, tr("Export Specimen"), QDir::home().filePath(tr("specimen.pdf")),
                                                      tr("PDF documents (*.pdf)"));
    if (path.isEmpty())
        return;
    Write(QDir::toNativeSeparators(path).toStdString(), std::move(faces), std::move(content));
}

void SpecimenExport::Write(const std::string &path, std::vector<SpecimenFace> faces, SpecimenContent content)
{
    m_work.Run<QString>(
        [path, faces = std::move(faces), content = std::move(content)](const LatestWork::Cancelled &cancelled) {
            const SpecimenDocument document = ComposeSpecimen(faces, content, cancelled);
            if (document.pdf.isEmpty())
                return document.error;
            const Status written = WriteFileWhole(path, std::string_view(document.pdf.constData(), std::size_t(document.pdf.size())));
            return written.Ok() ? QString() : QString::fromStdString(written.Error());
        },
        [this](QString error) {
            if (!error.isEmpty())
                Failed(error);
            else
                emit Written({});
        });
}

void SpecimenExport::AskPrint(std::vector<SpecimenFace> faces, SpecimenContent content)
{
    auto printer = std::make_unique<QPrinter>();
    printer->setDocName(SpecimenTitle());
    printer->setCreator(QCoreApplication::applicationName());
    QPrintDialog dialog(printer.get(), &m_window);
    dialog.setWindowTitle(tr("Print Specimen"));
    // The pages are laid out as the faces are read, so no range of them
    // can be known to print before.
    dialog.setOption(QAbstractPrintDialog::PrintPageRange, false);
    dialog.setOption(QAbstractPrintDialog::PrintCurrentPage, false);
    dialog.setOption(QAbstractPrintDialog::PrintSelection, false);
    if (dialog.exec() != QDialog::Accepted)
        return;
    Print(std::move(printer), std::move(faces), std::move(content));
}

void SpecimenExport::Print(std::unique_ptr<QPrinter> printer, std::vector<SpecimenFace> faces, SpecimenContent content)
{
    // A job copied into the worker's queue is copied whole, so the printer
    // is shared with it; this thread lets go of it here.
    std::shared_ptr<QPrinter> used(std::move(printer));
    m_printing.Run<QString>(
        [used, faces = std::move(faces), content = std::move(content)](const LatestWork::Cancelled &) {
            // A print once begun is drawn whole, even when another is asked
            // for or the window closes meanwhile: a printer's job cut short
            // would still come out, a part of it. The drawing limits bound
            // it as every drawing.
            QString error = DrawSpecimen(*used, faces, content, {});
            if (error.isEmpty() && used->printerState() == QPrinter::Error)
                error = tr("The printer reported an error.");
            return error;
        },
        [this](QString error) {
            if (!error.isEmpty())
                PrintFailed(error);
            else
                emit Printed({});
        });
}

void SpecimenExport::PrintFailed(const QString &error)
{
    SayFailed(m_window, "specimenPrintFailed", tr("Print Specimen"), tr("The specimen could not be printed."), error);
    emit Printed(error);
}

void SpecimenExport::Failed(const QString &error)
{
    SayFailed(m_window, "specimenExportFailed", tr("Export Specimen"), tr("The specimen could not be saved."), error);
    emit Written(error);
}

} // namespace typeglass
