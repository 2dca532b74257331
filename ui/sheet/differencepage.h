// What differs between the two faces the sheet compares: the differences a
// line each, as typeglass-info --diff prints them, the line of each face
// drawn one above the other in the rows' look, and the characters that only
// one of them maps, each in a grid drawn in its own face. Each file is read
// once, whole and bounded, on a worker; a new look draws the lines again
// from the faces held.
#pragma once

#include "ui/common/latestwork.h"
#include "ui/sheet/rowdrawings.h"

#include "platform/renderingsettings.h"

#include <QString>
#include <QStringList>
#include <QWidget>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

class QLabel;
class QListWidget;

namespace typeglass {

class CharacterGrid;
class LoadedFace;

class DifferencePage final : public QWidget {
    Q_OBJECT

public:
    // One face compared: its file, a full path, its face in the file and
    // what the sheet calls it.
    struct Side {
        std::string path;
        int face = 0;
        QString name;
    };

    explicit DifferencePage(RenderingChoice rendering, QWidget *parent = nullptr);
    ~DifferencePage() override;

    // Compares `before` with `after`, their lines drawn in `look`.
    void Compare(const Side &before, const Side &after, const RowLook &look);
    // Draws both lines again in `look`, from the faces already read.
    void SetLook(const RowLook &look);
    // Forgets the comparison and the work on it.
    void Clear();

    // The differences shown, a line each; empty while reading, when the two
    // agree or when a face could not be read.
    const QStringList &Lines() const { return m_lines; }

signals:
    // What the latest Compare asked for is shown, or why it cannot be.
    void Compared();

private:
    struct Comparison;
    struct DrawnLines;
    void Show(Comparison comparison);
    void ShowLines(DrawnLines lines);
    void DrawLines();
    void Arrange();

    RenderingChoice m_rendering;
    RowLook m_look;
    std::shared_ptr<LoadedFace> m_before;
    std::shared_ptr<LoadedFace> m_after;
    // Their files' bytes, which the faces hold too, to choose their lines from.
    std::shared_ptr<const std::vector<std::uint8_t>> m_beforeFile;
    std::shared_ptr<const std::vector<std::uint8_t>> m_afterFile;
    QStringList m_lines;
    LatestWork m_reading;
    LatestWork m_drawing;

    QLabel *m_status = nullptr;
    QListWidget *m_differences = nullptr;
    QLabel *m_beforeName = nullptr;
    QLabel *m_beforeLine = nullptr;
    QLabel *m_afterName = nullptr;
    QLabel *m_afterLine = nullptr;
    QLabel *m_onlyBeforeTitle = nullptr;
    QLabel *m_onlyAfterTitle = nullptr;
    CharacterGrid *m_onlyBefore = nullptr;
    CharacterGrid *m_onlyAfter = nullptr;
};

} // namespace typeglass
