// The font information window: everything the font file tells about
// itself, as text that can be selected and copied whole. Closing it hides
// it, so that the next font asked about shows in it again at once.
#pragma once

#include <QDialog>

class QPlainTextEdit;

namespace typeglass {

class FontInfoDialog final : public QDialog {
    Q_OBJECT

public:
    // `fontName` titles the window; `text` is what it shows.
    FontInfoDialog(const QString &fontName, const QString &text, QWidget *parent);

    // Shows the information of another font, in front.
    void Show(const QString &fontName, const QString &text);

private:
    void CopyAll();

    QPlainTextEdit *m_text = nullptr;
};

} // namespace typeglass
