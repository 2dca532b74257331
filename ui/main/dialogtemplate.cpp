/*
 * Turns a JSON description of a dialog into live Qt widgets. LoadDialogTemplate parses the
 * resource into plain structs; BuildDialog translates the texts, derives the dialog units from the
 * font and those texts, then makes and places the controls. A control's kind picks the widget and
 * its style strings tune it. The font must be set before the units are measured, and the units
 * must exist before a control is placed. Qt's parent links tie the widgets and their helpers to
 * the dialog, so nothing here deletes them.
 */
#include "ui/main/dialogtemplate.h"

#include "ui/main/sampleview.h"

#include <QApplication>
#include <QCheckBox>
#include <QCoreApplication>
#include <QDialog>
#include <QEvent>
#include <QFile>
#include <QFontMetrics>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QStyle>
#include <QStyleOptionFrame>
#include <QValidator>

#include <algorithm>
#include <cmath>

namespace typeglass {

namespace {

// Like a dialog edit box without automatic scrolling, the sample box takes no
// character that would not fit its width.
class FitWidthValidator final : public QValidator {
public:
    explicit FitWidthValidator(QLineEdit *edit) : QValidator(edit), m_edit(edit) {}

    State validate(QString &input, int &) const override
    {
        // QLineEdit refuses an edit judged Invalid, so the box keeps its previous text; a text
        // exactly as wide as the room still passes.
        return m_edit->fontMetrics().horizontalAdvance(input) <= availableWidth() ? Acceptable : Invalid;
    }

private:
    int availableWidth() const
    {
        QStyleOptionFrame option;
        option.initFrom(m_edit);
        // initFrom fills in only the general widget state, so the frame width is set by hand; it
        // must be 0 for a frameless box, or room would be taken off for a frame that is not drawn.
        option.lineWidth = m_edit->hasFrame() ? m_edit->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &option, m_edit) : 0;
        const QRect contents = m_edit->style()->subElementRect(QStyle::SE_LineEditContents, &option, m_edit);
        const QMargins margins = m_edit->textMargins();
        // QLineEdit keeps 2 pixels of margin on each side and 1 for the cursor.
        return contents.width() - margins.left() - margins.right() - 2 * 2 - 1;
    }

    QLineEdit *m_edit;
};

// A check box that only shows a state: a click or the space bar reports
// itself but leaves the mark as it was.
class ManualCheckBox final : public QCheckBox {
public:
    using QCheckBox::QCheckBox;

protected:
    // QAbstractButton calls this during a click, before it emits clicked, so the mark changes only
    // when the program sets it.
    void nextCheckState() override {}
};

constexpr int SampleTextLimit = 126;

// Expects x, y, width and height in that order. A missing array or entry, or a value that is no
// whole number, reads as 0 rather than failing.
QRect RectOf(const QJsonValue &value)
{
    const QJsonArray rect = value.toArray();
    return QRect(rect.at(0).toInt(), rect.at(1).toInt(), rect.at(2).toInt(), rect.at(3).toInt());
}

QStringList StylesOf(const QJsonValue &value)
{
    QStringList styles;
    for (const QJsonValue &style : value.toArray())
        styles.append(style.toString());
    return styles;
}

// The shares come in the order x, y, width, height: [0, 0, 1, 0.5] keeps the top left corner and
// takes all the extra width and half the extra height. Without the array the result is all zeros,
// which TemplateStretch::Add takes as a control that stays put.
QRectF GrowOf(const QJsonValue &value)
{
    const QJsonArray grow = value.toArray();
    return QRectF(grow.at(0).toDouble(), grow.at(1).toDouble(), grow.at(2).toDouble(), grow.at(3).toDouble());
}

ControlTemplate ControlOf(const QJsonObject &object)
{
    ControlTemplate control;
    control.kind = object.value("kind").toString();
    control.id = object.value("id").toInt(-1);
    control.name = object.value("name").toString();
    control.text = object.value("text").toString();
    control.rect = RectOf(object.value("rect"));
    control.styles = StylesOf(object.value("styles"));
    control.grow = GrowOf(object.value("grow"));
    return control;
}

QWidget *MakeStatic(const ControlTemplate &control, QWidget *parent)
{
    if (control.HasStyle("SS_BLACKFRAME"))
        return new SampleView(parent);
    if (control.HasStyle("SS_GRAYFRAME")) {
        auto *frame = new QFrame(parent);
        frame->setFrameStyle(QFrame::Box | QFrame::Plain);
        QPalette palette = frame->palette();
        palette.setColor(QPalette::WindowText, Qt::gray);
        frame->setPalette(palette);
        return frame;
    }
    auto *label = new QLabel(control.text, parent);
    // QLabel would otherwise guess the format and could read a text with angle brackets, such as a
    // font's own name shown here later, as markup.
    label->setTextFormat(Qt::PlainText);
    label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    return label;
}

QWidget *MakeListBox(QWidget *parent)
{
    auto *list = new QListWidget(parent);
    list->setSelectionMode(QAbstractItemView::SingleSelection);
    list->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    list->setUniformItemSizes(true);
    // No tab stop: the list takes the focus only when clicked.
    list->setFocusPolicy(Qt::ClickFocus);
    return list;
}

// Push buttons in a QDialog are auto-default unless told otherwise, and Enter in an edit box would
// then press one.
QWidget *MakeButton(const ControlTemplate &control, QWidget *parent)
{
    if (control.HasStyle("BS_CHECKBOX"))
        return new ManualCheckBox(control.text, parent);
    auto *button = new QPushButton(control.text, parent);
    // No push button of a template is the default one.
    button->setAutoDefault(false);
    return button;
}

// The length limit also cuts a longer template text; without ES_AUTOHSCROLL the width limits
// typing as well. The validator measures at each edit, so it follows a later change of font or
// size.
QWidget *MakeEdit(const ControlTemplate &control, QWidget *parent)
{
    auto *edit = new QLineEdit(control.text, parent);
    edit->setFrame(control.HasStyle("WS_BORDER"));
    edit->setMaxLength(SampleTextLimit);
    if (!control.HasStyle("ES_AUTOHSCROLL"))
        edit->setValidator(new FitWidthValidator(edit));
    return edit;
}

QWidget *MakeControl(const ControlTemplate &control, QWidget *parent)
{
    if (control.kind == "static")
        return MakeStatic(control, parent);
    if (control.kind == "listbox")
        return MakeListBox(parent);
    if (control.kind == "button")
        return MakeButton(control, parent);
    if (control.kind == "edit")
        return MakeEdit(control, parent);
    qFatal("Dialog template: unknown control kind \"%s\"", qPrintable(control.kind));
}

void PlaceControl(QWidget *widget, const ControlTemplate &control, const DialogUnits &units)
{
    widget->setObjectName(control.name);
    widget->setGeometry(units.ToPixels(control.rect));
    if (control.kind == "static") {
        // Static controls let clicks through to what lies beneath, and frames
        // lie beneath everything.
        widget->setAttribute(Qt::WA_TransparentForMouseEvents);
        widget->setFocusPolicy(Qt::NoFocus);
        // A static with neither text nor name is mere decoration. One with a name, such as a label
        // filled in later, keeps its place in the stack.
        if (control.text.isEmpty() && control.name.isEmpty())
            widget->lower();
    } else if (control.HasStyle("WS_TABSTOP")) {
        // Runs after the control is made, so WS_TABSTOP overrides the click-only focus MakeListBox
        // gives; without the style the widget keeps the policy it has.
        widget->setFocusPolicy(Qt::StrongFocus);
    }
}

// Moves and stretches the controls of a resizable dialog by their shares of
// the room it has beyond its template's size.
class TemplateStretch final : public QObject {
public:
    TemplateStretch(QDialog &dialog, QSize templateSize) : QObject(&dialog), m_dialog(dialog), m_templateSize(templateSize)
    {
        dialog.installEventFilter(this);
    }

    void Add(QWidget *control, QRect pixels, QRectF grow)
    {
        if (grow != QRectF())
            m_controls.push_back({control, pixels, grow});
    }

    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (watched == &m_dialog && event->type() == QEvent::Resize)
            Place(m_dialog.size() - m_templateSize);
        return false;
    }

private:
    // `pixels` is the control's place at the template's size and never changes, so each Place
    // starts from it and rounding does not add up over many resizes.
    struct Stretched {
        QWidget *control;
        QRect pixels;
        QRectF grow;
    };

    void Place(QSize extra) const
    {
        const int across = std::max(0, extra.width());
        const int down = std::max(0, extra.height());
        // With 100 pixels of extra width, shares of 0.5 for x and for width move a control 50 to
        // the right and widen it by 50.
        const auto share = [](double part, int room) { return int(std::lround(part * room)); };
        for (const Stretched &stretched : m_controls) {
            const QRect &at = stretched.pixels;
            const QRectF &grow = stretched.grow;
            stretched.control->setGeometry(at.x() + share(grow.x(), across), at.y() + share(grow.y(), down),
                                           at.width() + share(grow.width(), across),
                                           at.height() + share(grow.height(), down));
        }
    }

    QDialog &m_dialog;
    QSize m_templateSize;
    std::vector<Stretched> m_controls;
};

// The pixels a control needs across to show its whole text.
int TextWidth(const ControlTemplate &control, const QFontMetrics &metrics)
{
    QString text = control.text;
    if (control.kind == "button")
        text.remove(QLatin1Char('&'));
    if (text.isEmpty() || control.kind == "edit")
        return 0;
    const int width = metrics.horizontalAdvance(text);
    QStyle *style = QApplication::style();
    if (control.HasStyle("BS_CHECKBOX"))
        return width + style->pixelMetric(QStyle::PM_IndicatorWidth) + style->pixelMetric(QStyle::PM_CheckBoxLabelSpacing) + 2;
    if (control.HasStyle("BS_PUSHBUTTON"))
        return width + 2 * (style->pixelMetric(QStyle::PM_ButtonMargin) + style->pixelMetric(QStyle::PM_DefaultFrameWidth));
    return width;
}

// The template with its caption and its controls' texts in the user's
// language, each translated in the context of the template's name; an edit
// box keeps its text, the sample the user types over.
DialogTemplate Translated(const DialogTemplate &dialogTemplate)
{
    const QByteArray context = dialogTemplate.name.toUtf8();
    const auto translated = [&context](const QString &text) {
        return text.isEmpty() ? text : QCoreApplication::translate(context.constData(), text.toUtf8().constData());
    };
    DialogTemplate result = dialogTemplate;
    result.caption = translated(result.caption);
    for (ControlTemplate &control : result.controls) {
        if (control.kind != "edit")
            control.text = translated(control.text);
    }
    return result;
}

} // namespace

DialogTemplate LoadDialogTemplate(const QString &resource)
{
    QFile file(resource);
    if (!file.open(QIODevice::ReadOnly))
        qFatal("Dialog template %s is missing from the program", qPrintable(resource));
    QJsonParseError error;
    const QJsonDocument document = QJsonDocument::fromJson(file.readAll(), &error);
    // Catches both text that does not parse, which gives a null document, and valid JSON whose top
    // level is no object. Fields missing inside the object are not errors: they take empty, zero
    // or default values.
    if (!document.isObject())
        qFatal("Dialog template %s is damaged: %s", qPrintable(resource), qPrintable(error.errorString()));
    const QJsonObject object = document.object();
    DialogTemplate dialogTemplate;
    dialogTemplate.name = object.value("name").toString();
    dialogTemplate.caption = object.value("caption").toString();
    dialogTemplate.styles = StylesOf(object.value("styles"));
    dialogTemplate.rect = RectOf(object.value("rect"));
    const QJsonObject font = object.value("font").toObject();
    dialogTemplate.fontFace = font.value("face").toString();
    dialogTemplate.fontPoints = font.value("points").toInt(8);
    for (const QJsonValue &control : object.value("controls").toArray())
        dialogTemplate.controls.push_back(ControlOf(control.toObject()));
    return dialogTemplate;
}

QFont TemplateFont(const DialogTemplate &dialogTemplate)
{
    QFont font(dialogTemplate.fontFace);
    font.setPointSize(dialogTemplate.fontPoints);
    return font;
}

DialogUnits::DialogUnits(const QFont &font, const DialogTemplate &dialogTemplate)
{
    const QFontMetrics metrics(font);
    // Letters 390 pixels long together average 7.5 each: 390 / 26 = 15, and (15 + 1) / 2 gives 8.
    static const QString letters = QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz");
    // The average width of the 52 letters, rounded, as dialog managers take it.
    m_baseX = (metrics.horizontalAdvance(letters) / 26 + 1) / 2;
    m_baseY = metrics.height();
    for (const ControlTemplate &control : dialogTemplate.controls) {
        // The division rounds up to the smallest base with which width * base / 4 covers the text:
        // 130 pixels in a control 50 units wide give (520 + 49) / 50 = 11, as 10 would yield only
        // 125. A width of 0 is skipped because it would divide by zero.
        if (control.rect.width() > 0)
            m_baseX = std::max(m_baseX, (4 * TextWidth(control, metrics) + control.rect.width() - 1) / control.rect.width());
    }
}

QRect DialogUnits::ToPixels(const QRect &units) const
{
    // Adding half the divisor rounds to the nearest pixel: 10 units at a base of 7 give 72 / 4 =
    // 18, not 17.
    const auto across = [this](int value) { return (value * m_baseX + 2) / 4; };
    const auto down = [this](int value) { return (value * m_baseY + 4) / 8; };
    return QRect(across(units.x()), down(units.y()), across(units.width()), down(units.height()));
}

void BuildDialog(const DialogTemplate &dialogTemplate, QDialog &dialog, const LaterTexts &laterTexts)
{
    // Comes first because the units below are measured with dialog.font() and the child widgets
    // inherit it.
    dialog.setFont(TemplateFont(dialogTemplate));
    // The units fit the texts as the user reads them, those shown later too.
    const DialogTemplate shown = Translated(dialogTemplate);
    DialogTemplate measured = shown;
    for (const auto &[name, text] : laterTexts) {
        // Each match adds a copy of the control with the later text to `measured` alone, so the
        // units fit both captions but only one widget is made. Looping over `shown` keeps the
        // references valid while `measured` grows.
        for (const ControlTemplate &control : shown.controls) {
            if (control.name == name) {
                measured.controls.push_back(control);
                measured.controls.back().text = text;
            }
        }
    }
    dialog.setWindowTitle(shown.caption);
    const DialogUnits units(dialog.font(), measured);
    const QRect frame = units.ToPixels(shown.rect);
    dialog.move(frame.topLeft());
    if (!shown.Resizable()) {
        dialog.setFixedSize(frame.size());
        for (const ControlTemplate &control : shown.controls)
            PlaceControl(MakeControl(control, &dialog), control, units);
        return;
    }
    dialog.setMinimumSize(frame.size());
    dialog.resize(frame.size());
    // Made once the dialog has its template size, so the geometry recorded for each control below
    // is the unstretched one.
    auto *stretch = new TemplateStretch(dialog, frame.size());
    for (const ControlTemplate &control : shown.controls) {
        QWidget *widget = MakeControl(control, &dialog);
        PlaceControl(widget, control, units);
        stretch->Add(widget, widget->geometry(), control.grow);
    }
}

} // namespace typeglass
