// Writes the hostile font files the benchmarks time into a folder: for the
// information reader (bench/info_crafted.sh) names-sharing-one-string.ttf,
// names-sliding.ttf, tables-whole-file-1MiB.ttf, tables-whole-file-4MB.ttf,
// directories-sharing-one-font.ttc and faces-sharing-one-font.ttc; for
// drawing, sbix-bomb-30000.ttf (a picture that decodes to 30000 x 30000
// pixels), huge-outlines.ttf, colour-layers-65535.ttf, axes-16000.ttf,
// graphite-65535.ttf (a directory of 65,535 records), graphite-4096-faces.ttc
// (4,096 faces of that directory) and random.ttf (64 KiB that are no font).
#include "tests/support/craftedfonts.h"
#include "tests/support/hostilefonts.h"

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
        WriteFile(folder + "sbix-bomb-30000.ttf", SbixBombDeflated(30000, 30000));
        WriteFile(folder + "huge-outlines.ttf", HugeOutlines(94));
        WriteFile(folder + "colour-layers-65535.ttf", ColourLayerBomb(65535));
        WriteFile(folder + "axes-16000.ttf", ManyAxes(16000));
        const Bytes graphite = GraphiteDirectory(MostSilfRecords);
        WriteFile(folder + "graphite-65535.ttf", graphite);
        WriteFile(folder + "graphite-4096-faces.ttc", FacesSharingOneFont(graphite, 4096));
        WriteFile(folder + "random.ttf", RandomBytes(std::size_t(64) << 10, 1));
    } catch (const std::exception &error) {
        std::fprintf(stderr, "write_crafted_fonts: %s\n", error.what());
        return 1;
    }
    return 0;
}
