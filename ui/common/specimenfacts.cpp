#include "ui/common/specimenfacts.h"

#include "fontfiles/facedifferences.h"
#include "fontfiles/nametable.h"

namespace typeglass {

namespace {

// On one line, without the zeros fonts pad names with.
QString NameOf(const FontInfo &info, std::uint16_t nameID)
{
    const std::optional<std::string> name = PreferredName(info, nameID);
    return name ? QString::fromStdString(*name).remove(QChar(0)).simplified() : QString();
}

} // namespace

SpecimenFacts SpecimenFactsOf(const FontInfo &info)
{
    return {QString::fromStdString(info.fullName).remove(QChar(0)).simplified(), NameOf(info, NameID::Version),
            NameOf(info, NameID::License), NameOf(info, NameID::LicenseURL)};
}

} // namespace typeglass
