// Dialog templates kept as data (JSON under resources/): the dialog's caption,
// size and font and its controls with ids, texts, rectangles in dialog units
// and styles; and the building of a dialog's controls from them.
#pragma once

#include <QFont>
#include <QRect>
#include <QRectF>
#include <QString>
#include <QStringList>

#include <utility>
#include <vector>

class QDialog;

namespace typeglass {

struct ControlTemplate {
    QString kind; // "static", "listbox", "button" or "edit"
    int id = -1;
    QString name; // the control's object name; empty for controls never addressed
    QString text;
    QRect rect; // dialog units
    QStringList styles;
    // How the control follows a dialog made larger than its template: the
    // share of the extra width its left edge moves and its width grows by,
    // and of the extra height its top moves and its height grows by.
    QRectF grow;

    bool HasStyle(const char *style) const { return styles.contains(QLatin1String(style)); }
};

struct DialogTemplate {
    QString name;
    QString caption;
    QStringList styles;
    QRect rect; // dialog units
    QString fontFace;
    int fontPoints = 8;
    std::vector<ControlTemplate> controls;

    // A dialog with a sizing frame may be made larger than its template,
    // never smaller.
    bool Resizable() const { return styles.contains(QLatin1String("WS_THICKFRAME")); }
};

// Reads a template from the program's resources. A template that is missing
// or damaged means a broken build: the program stops with a message.
DialogTemplate LoadDialogTemplate(const QString &resource);

// The template's font as fontconfig substitutes it.
QFont TemplateFont(const DialogTemplate &dialogTemplate);

// Dialog units of a font: a quarter of its average character width across,
// an eighth of its height down. A substituted font may run wider than the
// one the template was drawn for, so the unit across is widened until every
// text of the template fits its control.
class DialogUnits {
public:
    DialogUnits(const QFont &font, const DialogTemplate &dialogTemplate);
    QRect ToPixels(const QRect &units) const;
    int BaseX() const { return m_baseX; }
    int BaseY() const { return m_baseY; }

private:
    int m_baseX = 0;
    int m_baseY = 0;
};

// The texts a control shows later instead of its template's, by the
// control's name: a button whose caption changes.
using LaterTexts = std::vector<std::pair<QString, QString>>;

// Sets the dialog's caption, font and size from the template and makes
// its controls in template order, which is also the order Tab visits them;
// the texts are translated first, and the dialog units fit them and the
// later texts, which are given translated. The size is fixed, or for a
// resizable template the smallest the dialog takes; made larger, its
// controls move and grow by their shares of the extra room.
void BuildDialog(const DialogTemplate &dialogTemplate, QDialog &dialog, const LaterTexts &laterTexts = {});

} // namespace typeglass
