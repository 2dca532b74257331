// A kept sample: a window of its own holding a copy of the picture the sample
// frame showed when the user kept it, which later selections and sample
// texts leave as it is. The picture can be copied to the clipboard and saved
// as a PNG file.
#pragma once

#include <QImage>
#include <QWidget>

namespace typeglass {

class KeepWindow final : public QWidget {
    Q_OBJECT

public:
    // `sample` as the frame showed it, of the font `fullName` in `file`; it
    // closes when `parent` does.
    KeepWindow(QImage sample, const QString &fullName, const QString &file, QWidget &parent);

    const QImage &Sample() const { return m_sample; }

private:
    void Copy();
    void SaveAsPng();
    void PlaceBelowTheLastKept();
    QString SuggestedPath() const;

    QImage m_sample;
    QString m_fullName;
};

} // namespace typeglass
