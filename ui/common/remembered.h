// What the windows remember between runs, in the user's configuration
// folder: $XDG_CONFIG_HOME/typeglass/windows.conf, by default
// ~/.config/typeglass/windows.conf. The main window remembers nothing: it
// starts as it always does. A value that is missing or cannot be read is
// the window's own default; a file that cannot be written loses only what
// was to be remembered.
#pragma once

#include <QSettings>
#include <QString>

#include <memory>

namespace typeglass {

// The file, by the desktop's configuration folder as it is now.
QString RememberedFile();

// The settings of that file, read when made, written when given up.
std::unique_ptr<QSettings> Remembered();

} // namespace typeglass
