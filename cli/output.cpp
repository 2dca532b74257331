#include "output.h"

#include <cerrno>
#include <cstdio>
#include <cstring>

namespace typeglass {

namespace {

int FirstError = 0; // errno of the first failed write or flush of standard output

void Note(bool failed)
{
    if (failed && !FirstError)
        FirstError = errno ? errno : EIO;
}

} // namespace

void WriteOut(std::string_view text)
{
    if (FirstError || text.empty())
        return;
    errno = 0;
    Note(std::fwrite(text.data(), 1, text.size(), stdout) != text.size());
}

void FlushOut()
{
    if (FirstError)
        return;
    errno = 0;
    Note(std::fflush(stdout) != 0);
}

bool FinishOutput(const char *program)
{
    FlushOut();
    errno = 0;
    Note(std::ferror(stdout) != 0); // a write made through printf that failed
    if (!FirstError)
        return true;
    std::fprintf(stderr, "%s: cannot write the output: %s\n", program, std::strerror(FirstError));
    return false;
}

} // namespace typeglass
