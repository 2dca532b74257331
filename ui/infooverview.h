// The Overview tab of the information window: what a person asks of a font
// first, in a few readable lines.
#pragma once

#include "fontfacts.h"

#include <QScrollArea>
#include <QString>

#include <vector>

class QLabel;

namespace typeglass {

struct OverviewLine {
    QString label;
    QString text; // plain text; empty when the font does not say
    QString link; // a web address the text links to, or empty
};

// The lines of the overview of `facts`, in the order shown. `features` and
// `axes` are already in words; `installedNote` says whether the installed
// font of that name is this file.
std::vector<OverviewLine> OverviewLines(const FontFacts &facts, const QString &features, const QString &axes,
                                        const QString &colour, const QString &installedNote);

// One label holds the whole overview: a window shown again shows, lays out
// and paints one widget rather than two a line.
class OverviewPage final : public QScrollArea {
    Q_OBJECT

public:
    explicit OverviewPage(QWidget *parent = nullptr);

    // Shows `title` above `lines`; lines with no text are left out.
    void Show(const QString &title, const std::vector<OverviewLine> &lines);

private:
    QLabel *m_text = nullptr;
};

} // namespace typeglass
