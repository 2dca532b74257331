// The command that exports a specimen as a PDF: it asks where to save it,
// composes it and writes it whole on a worker, and says why in a message box
// when that fails. The window's thread never waits on the file or a drawing.
#pragma once

#include "ui/common/latestwork.h"
#include "ui/common/specimenpdf.h"

#include <QObject>
#include <QString>

#include <string>
#include <vector>

class QWidget;

namespace typeglass {

class SpecimenExport final : public QObject {
    Q_OBJECT

public:
    // Its dialogs are over `window`.
    explicit SpecimenExport(QWidget &window);

    // Asks the user where to save the specimen of `faces`, then writes it there.
    void Ask(std::vector<SpecimenFace> faces, SpecimenContent content);
    // Writes the specimen of `faces` to the file `path`.
    void Write(const std::string &path, std::vector<SpecimenFace> faces, SpecimenContent content);
    bool Writing() const { return m_work.Pending(); }

signals:
    // The newest specimen was written, or not: `error` says why, and is
    // empty when it was.
    void Written(const QString &error);

private:
    void Failed(const QString &error);

    QWidget &m_window;
    LatestWork m_work;
};

} // namespace typeglass
