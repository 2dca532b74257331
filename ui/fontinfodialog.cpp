/*
 * Sets up a read-only, fixed-pitch text window with Close and Copy All buttons. The constructor
 * fills it through the same Show call that later gives it another font's title and text, so both
 * cases take one path.
 */
#include "fontinfodialog.h"

#include <QClipboard>
#include <QDialogButtonBox>
#include <QFontDatabase>
#include <QGuiApplication>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace typeglass {

FontInfoDialog::FontInfoDialog(const QString &fontName, const QString &text, QWidget *parent)
    : QDialog(parent)
{
    m_text = new QPlainTextEdit(this);
    m_text->setObjectName("infoText");
    m_text->setReadOnly(true);
    m_text->setLineWrapMode(QPlainTextEdit::WidgetWidth);
    m_text->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));

    auto *buttons = new QDialogButtonBox(QDialogButtonBox::Close, this);
    QPushButton *copy = buttons->addButton(tr("&Copy All"), QDialogButtonBox::ActionRole);
    copy->setObjectName("copyAll");
    connect(copy, &QPushButton::clicked, this, &FontInfoDialog::CopyAll);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(m_text);
    layout->addWidget(buttons);
    resize(720, 640);
    // Show writes into m_text, so it runs after the controls exist; constructing the dialog
    // therefore also puts it on screen.
    Show(fontName, text);
}

void FontInfoDialog::Show(const QString &fontName, const QString &text)
{
    setWindowTitle(fontName.isEmpty() ? tr("Font Information") : tr("Font Information: %1").arg(fontName));
    m_text->setPlainText(text);
    show();
    raise();
    activateWindow();
}

// Copies the whole text, whatever part of it is selected.
void FontInfoDialog::CopyAll()
{
    QGuiApplication::clipboard()->setText(m_text->toPlainText());
}

} // namespace typeglass
