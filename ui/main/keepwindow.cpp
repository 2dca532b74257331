#include "ui/main/keepwindow.h"

#include "platform/status.h"
#include "platform/wholefilewrite.h"

#include "ui/common/ownedwindow.h"
#include "ui/main/sampleview.h"

#include <QBuffer>
#include <QClipboard>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QImageWriter>
#include <QMessageBox>
#include <QPushButton>
#include <QScreen>
#include <QStandardPaths>
#include <QVBoxLayout>

namespace typeglass {

namespace {

// The picture lies this many pixels inside its frame, as in the main window.
constexpr int FrameInset = 2;
// Between the main window and the kept ones, and between two kept ones.
constexpr int WindowGap = 8;

// `title` shown as it stands: Qt takes "[*]" in a title for the mark of an
// unsaved change unless it is doubled.
QString LiteralTitle(QString title)
{
    return title.replace(QLatin1String("[*]"), QLatin1String("[*][*]"));
}

// Writes `image` to `path` as PNG, whole or not at all, so that a failed
// save leaves an earlier file of that name whole.
Status WritePng(const QImage &image, const QString &path)
{
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    QImageWriter writer(&buffer, "png");
    if (!writer.write(image))
        return Status::Failed(writer.errorString().toStdString());
    return WriteFileWhole(QFile::encodeName(path).toStdString(), std::string_view(png.constData(), std::size_t(png.size())));
}

} // namespace

KeepWindow::KeepWindow(QImage sample, const QString &note, const QString &fullName, const QString &file, QWidget &parent)
    : QWidget(&parent, Qt::Window), m_sample(std::move(sample)), m_note(note), m_fullName(fullName)
{
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(LiteralTitle(fullName.isEmpty() ? file : tr("%1 — %2").arg(fullName, file)));

    auto *view = new SampleView(this);
    view->setObjectName("sample");
    const int noteHeight = m_note.isEmpty() ? 0 : view->NoteHeight();
    view->setFixedSize(m_sample.deviceIndependentSize().toSize() + QSize(2 * FrameInset, 2 * FrameInset + noteHeight));
    view->ShowImage(m_sample, QPoint(FrameInset, FrameInset), m_note);
    view->setToolTip(m_note);

    auto *copy = new QPushButton(tr("&Copy"), this);
    copy->setObjectName("copy");
    auto *save = new QPushButton(tr("&Save as PNG..."), this);
    save->setObjectName("save");
    auto *close = new QPushButton(tr("Close"), this);
    close->setObjectName("close");
    connect(copy, &QPushButton::clicked, this, &KeepWindow::Copy);
    connect(save, &QPushButton::clicked, this, &KeepWindow::SaveAsPng);
    connect(close, &QPushButton::clicked, this, &QWidget::close);

    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(copy);
    buttons->addWidget(save);
    buttons->addWidget(close);
    auto *layout = new QVBoxLayout(this);
    layout->setSizeConstraint(QLayout::SetFixedSize);
    layout->addWidget(view);
    layout->addLayout(buttons);

    CloseWithParent(*this);
    PlaceBelowTheLastKept();
}

void KeepWindow::Copy()
{
    QGuiApplication::clipboard()->setImage(m_sample);
}

void KeepWindow::SaveAsPng()
{
    QFileDialog dialog(this, tr("Save Sample as PNG"), SuggestedPath(), tr("PNG images (*.png)"));
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setDefaultSuffix("png");
    // The dialog asks before it lets an existing file be chosen.
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return;
    const QString path = dialog.selectedFiles().constFirst();
    if (const Status saved = WritePng(m_sample, path); !saved.Ok())
        QMessageBox::warning(this, tr("Save Sample as PNG"),
                             tr("The picture could not be saved as %1: %2.")
                                 .arg(QDir::toNativeSeparators(path), QString::fromStdString(saved.Error())));
}

// Kept windows line up down the main window's right, one below the other,
// and start again at the top once the screen is full.
void KeepWindow::PlaceBelowTheLastKept()
{
    adjustSize();
    QWidget *owner = parentWidget();
    QPoint at = owner->frameGeometry().topRight() + QPoint(WindowGap, 0);
    for (KeepWindow *kept : owner->findChildren<KeepWindow *>(Qt::FindDirectChildrenOnly))
        if (kept != this && kept->isVisible())
            at = kept->frameGeometry().bottomLeft() + QPoint(0, WindowGap);
    const QScreen *screen = owner->screen();
    if (screen && at.y() + frameGeometry().height() > screen->availableGeometry().bottom())
        at = owner->frameGeometry().topRight() + QPoint(WindowGap, 0);
    move(at);
}

QString KeepWindow::SuggestedPath() const
{
    QString folder = QStandardPaths::writableLocation(QStandardPaths::PicturesLocation);
    if (folder.isEmpty() || !QDir(folder).exists())
        folder = QDir::homePath();
    QString name = m_fullName.isEmpty() ? tr("sample") : m_fullName;
    name.replace('/', '-');
    return QDir(folder).filePath(name + ".png");
}

} // namespace typeglass
