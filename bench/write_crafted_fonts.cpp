// Writes the hostile font files of bench/info_crafted.sh into a folder:
// names-sharing-one-string.ttf, names-sliding.ttf, tables-whole-file-1MiB.ttf,
// tables-whole-file-4MB.ttf, directories-sharing-one-font.ttc and
// faces-sharing-one-font.ttc.
#include "tests/support/craftedfonts.h"

#include <cstdio>
#include <exception>
#include <string>

int main(int argc, char **argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "Usage: write_crafted_fonts FOLDER\n");
        return 2;
    }
    using namespace typeglass::test;
    const std::string folder = std::string(argv[1]) + "/";
    try {
        WriteFile(folder + "names-sharing-one-string.ttf", NamesSharingOneString());
        WriteFile(folder + "names-sliding.ttf", NamesSlidingOverEachOther());
        WriteFile(folder + "tables-whole-file-1MiB.ttf", TablesNamingTheWholeFile(std::size_t(1) << 20));
        WriteFile(folder + "tables-whole-file-4MB.ttf", TablesNamingTheWholeFile(4000000));
        WriteFile(folder + "directories-sharing-one-font.ttc", DirectoriesSharingOneFont(NamesSharingOneString(), 65535));
        WriteFile(folder + "faces-sharing-one-font.ttc", FacesSharingOneFont(NamesSharingOneString()));
    } catch (const std::exception &error) {
        std::fprintf(stderr, "write_crafted_fonts: %s\n", error.what());
        return 1;
    }
    return 0;
}
