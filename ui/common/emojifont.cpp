#include "ui/common/emojifont.h"

#include "platform/fontconfigemoji.h"

#include <QFontInfo>
#include <QStringList>

namespace typeglass {

QFont WithEmojiFamily(const QFont &font)
{
    QFont families;
    const std::string &emoji = EmojiFamily();
    if (emoji.empty())
        return families;
    // The family the font resolves to, as a name the template asks for may
    // be one fontconfig substitutes.
    families.setFamilies(QStringList{QFontInfo(font).family(), QString::fromStdString(emoji)});
    return families;
}

} // namespace typeglass
