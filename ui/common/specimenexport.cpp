#include "ui/common/specimenexport.h"

#include "platform/wholefilewrite.h"

#include <QDir>
#include <QFileDialog>
#include <QMessageBox>
#include <QWidget>

namespace typeglass {

SpecimenExport::SpecimenExport(QWidget &window) : QObject(&window), m_window(window)
{
    connect(&m_work, &LatestWork::GivenUp, this, [this] { Failed(tr("The specimen took too long to make.")); });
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

void SpecimenExport::Failed(const QString &error)
{
    auto *box = new QMessageBox(QMessageBox::Warning, tr("Export Specimen"), tr("The specimen could not be saved."), QMessageBox::Ok,
                                &m_window);
    box->setObjectName("specimenExportFailed");
    box->setInformativeText(error);
    box->setAttribute(Qt::WA_DeleteOnClose);
    box->open();
    emit Written(error);
}

} // namespace typeglass
