// A kept sample: a window of its own holding a copy of the picture the sample
// frame showed when the user kept it, which later selections and sample
// texts leave as it is, with the note that said the face was drawn with a
// line of its own. The picture can be copied to the clipboard and saved as a
// PNG file.
#pragma once

#include <QImage>
#include <QWidget>

namespace typeglass {

class KeepWindow final : public QWidget {
    Q_OBJECT

public:
    // `sample` as the frame showed it, below its `note` (empty when it is
    // the sample text), of the font `fullName` in `file`; it closes when
    // `parent` does.
    KeepWindow(QImage sample, const QString &note, const QString &fullName, const QString &file, QWidget &parent);

    const QImage &Sample() const { return m_sample; }
    const QString &Note() const { return m_note; }

private:
    void Copy();
    void SaveAsPng();
    void PlaceBelowTheLastKept();
    QString SuggestedPath() const;

    QImage m_sample;
    QString m_note;
    QString m_fullName;
};

} // namespace typeglass
