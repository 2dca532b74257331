// typeglass: the font browser. It reads no command line: Qt is given the
// program's name alone, so no argument changes what it does.
#include "previewapp.h"

int main(int, char **argv)
{
    int argumentCount = 1;
    char *arguments[] = {argv[0], nullptr};
    typeglass::TPreviewApp app(argumentCount, arguments);
    app.InitMainWindow();
    app.exec();
    // Every orderly end is a success, whatever the loop returned.
    return 0;
}
