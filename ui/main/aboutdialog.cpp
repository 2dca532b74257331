/*
 * Builds a modal dialog from a template resource, adds two labels under the logo and paints the
 * logo itself. LogoRect ties the two together: the labels are placed from its bottom edge and
 * paintEvent draws into it. The template must be built before the close button is looked up.
 */
#include "ui/main/aboutdialog.h"

#include "ui/main/dialogtemplate.h"

#include <QImage>
#include <QLabel>
#include <QPainter>
#include <QPushButton>

namespace typeglass {

namespace {
constexpr const char *TemplateResource = ":/dialog_1.json";
constexpr const char *LogoResource = ":/bitmap_1.bmp";

#ifndef TYPEGLASS_VERSION
#define TYPEGLASS_VERSION "0"
#endif

QLabel *CentredLabel(const QString &text, const char *name, QWidget &parent)
{
    auto *label = new QLabel(text, &parent);
    label->setObjectName(name);
    label->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    return label;
}
} // namespace

TAboutDialog::TAboutDialog(QWidget *parent) : QDialog(parent)
{
    // CustomizeWindowHint turns off the default title bar parts, so the wanted ones are listed.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint
                   | Qt::WindowCloseButtonHint);
    setModal(true);
    BuildDialog(LoadDialogTemplate(TemplateResource), *this);
    auto *close = findChild<QPushButton *>("close");
    if (!close)
        qFatal("The About box's template has no Close button");
    close->setDefault(true);
    connect(close, &QPushButton::clicked, this, &QDialog::accept);
    AddNameAndVersion();
}

// Under the logo, centred as it is: the name a size larger, the version
// below it, one line apart.
void TAboutDialog::AddNameAndVersion()
{
    QLabel *name = CentredLabel(tr("Typeglass"), "programName", *this);
    QFont nameFont = name->font();
    nameFont.setBold(true);
    // Set before the height is measured below, so the larger font is counted.
    nameFont.setPointSizeF(nameFont.pointSizeF() * 1.5);
    name->setFont(nameFont);
    QLabel *version = CentredLabel(tr("Version %1").arg(QStringLiteral(TYPEGLASS_VERSION)), "programVersion", *this);

    const int lineGap = fontMetrics().height();
    // bottom() is the last row inside the rectangle, 102, so 1 is added: with a line height of 16
    // the name starts at 119.
    const int nameTop = LogoRect(width()).bottom() + 1 + lineGap;
    const int nameHeight = name->sizeHint().height();
    name->setGeometry(0, nameTop, width(), nameHeight);
    version->setGeometry(0, nameTop + nameHeight + lineGap / 2, width(), version->sizeHint().height());
}

QRect TAboutDialog::LogoRect(int clientWidth)
{
    // 82 is half of 164: a width of 400 puts the left edge at 118.
    return QRect(clientWidth / 2 - 82, 33, 164, 70);
}

void TAboutDialog::paintEvent(QPaintEvent *)
{
    // The logo is loaded for every paint and let go at its end.
    const QImage logo(LogoResource);
    QPainter painter(this);
    // The image is scaled to the rectangle, whatever its own size.
    painter.drawImage(LogoRect(width()), logo);
}

} // namespace typeglass
