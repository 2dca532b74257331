// The About box: the logo over a grey frame, the program's name and version
// below it, and a Close button; modal over the main window. Enter and Escape
// close it as well.
#pragma once

#include <QDialog>

namespace typeglass {

class TAboutDialog final : public QDialog {
    Q_OBJECT

public:
    explicit TAboutDialog(QWidget *parent);

    // Where the logo is drawn in a client area `clientWidth` pixels wide.
    static QRect LogoRect(int clientWidth);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    void AddNameAndVersion();
};

} // namespace typeglass
