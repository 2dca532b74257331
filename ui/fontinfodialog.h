// The font information window: everything the font file tells about
// itself, as text that can be selected and copied whole.
#pragma once

#include <QDialog>

class QPlainTextEdit;

namespace typeglass {

class TFontInfoDialog final : public QDialog {
    Q_OBJECT

public:
    // `fontName` titles the window; `text` is what it shows.
    TFontInfoDialog(const QString &fontName, const QString &text, QWidget *parent);

private:
    void CopyAll();

    QPlainTextEdit *m_text = nullptr;
};

} // namespace typeglass
