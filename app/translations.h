// The window program's words in the user's language: its own translations,
// installed beside it, and Qt's for the standard buttons of its dialogs.
#pragma once

#include <QLocale>
#include <QString>

namespace typeglass {

// Where the program's translations are, found from the program's own folder:
// share/typeglass/translations beside its bin/, in an installation and in the
// build tree alike.
QString TranslationsFolder();

// Installs into the application the program's English plural forms, and over
// them its words and Qt's own for `locale` where they are found (`folder`
// holds the program's). A language without a translation reads English. The
// translators live as long as the application.
void InstallTranslations(const QLocale &locale, const QString &folder);

} // namespace typeglass
