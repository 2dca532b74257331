/*
 * Builds a modal About box from a dialog template resource, makes the button the template names
 * "close" the default one that accepts the box, and paints the logo where LogoRect places it.
 */
#include "aboutdialog.h"

#include "dialogtemplate.h"

#include <QImage>
#include <QPainter>
#include <QPushButton>

namespace typeglass {

namespace {
constexpr const char *TemplateResource = ":/dialog_1.json";
constexpr const char *LogoResource = ":/bitmap_1.bmp";
} // namespace

TAboutDialog::TAboutDialog(QWidget *parent) : QDialog(parent)
{
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint
                   | Qt::WindowCloseButtonHint);
    setModal(true);
    BuildDialog(LoadDialogTemplate(TemplateResource), *this);
    auto *close = findChild<QPushButton *>("close");
    if (!close)
        qFatal("The About box's template has no Close button");
    close->setDefault(true);
    connect(close, &QPushButton::clicked, this, &QDialog::accept);
}

QRect TAboutDialog::LogoRect(int clientWidth)
{
    // The left edge lies half the logo's 164 pixels left of the middle: a client width of 400
    // gives 200 - 82 = 118.
    return QRect(clientWidth / 2 - 82, 33, 164, 70);
}

void TAboutDialog::paintEvent(QPaintEvent *)
{
    // The logo is loaded for every paint and let go at its end.
    const QImage logo(LogoResource);
    QPainter painter(this);
    painter.drawImage(LogoRect(width()), logo);
}

} // namespace typeglass
