#include "ui/common/ownedwindow.h"

#include <QEvent>
#include <QWidget>

namespace typeglass {

namespace {

// Lives as long as the window it closes, which takes it out of the parent's
// filters when it goes.
class ParentWatcher final : public QObject {
public:
    explicit ParentWatcher(QWidget &window) : QObject(&window), m_window(window)
    {
        window.parentWidget()->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject *, QEvent *event) override
    {
        // The program hides the main window only to close it; minimising it
        // hides it through the window system, which leaves its windows be.
        if (event->type() == QEvent::Hide && !event->spontaneous())
            m_window.close();
        return false;
    }

private:
    QWidget &m_window;
};

} // namespace

void CloseWithParent(QWidget &window)
{
    new ParentWatcher(window);
}

} // namespace typeglass
