// Windows of their own that belong to the main window, such as kept samples
// and the font groups: they close when the main window is closed.
#pragma once

class QWidget;

namespace typeglass {

// Closes `window` whenever its parent is closed.
void CloseWithParent(QWidget &window);

} // namespace typeglass
