// The Overview tab of the information window: what a person asks of a font
// first, in a few readable lines.
#pragma once

#include "ui/info/faceinformation.h"

#include <QScrollArea>
#include <QString>

#include <vector>

namespace typeglass {

struct OverviewLine {
    const char *key; // names the row's value label: "overview-<key>"
    QString label;
    QString text; // plain text; empty when the font does not say
    QString link; // a web address the text links to, or empty
    QString whole; // the whole of a text shown shortened, behind a toggle; empty when the text is whole
};

// `text` as rich text, escaped, its web addresses (http and https alone)
// links that keep to one line.
QString LinkedHtml(const QString &text);

// The lines of the overview of `facts`, in the order shown. `features` and
// `axes` are already in words; `installedNote` says whether the installed
// font of that name is this file.
std::vector<OverviewLine> OverviewLines(const FaceInformation &facts, const QString &features, const QString &axes,
                                        const QString &colour, const QString &installedNote);

// The lines of the overview of a file that is no font: why, and what the
// file has (its path and size).
std::vector<OverviewLine> NotAFontLines(const FaceInformation &facts, const QString &reason);

class OverviewPage final : public QScrollArea {
    Q_OBJECT

public:
    explicit OverviewPage(QWidget *parent = nullptr);

    // Shows `title` above `lines`; rows with no text are hidden.
    void Show(const QString &title, const std::vector<OverviewLine> &lines);
};

} // namespace typeglass
