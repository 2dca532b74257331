// Standard output with every failure noticed: a full disk or a file that
// refuses the bytes ends the program with status 1 and a message, instead of
// passing for success. A closed pipe still ends it by SIGPIPE, as it should.
// Standard output is one stream for the whole process, and so is the record
// of its first failure kept here.
#pragma once

#include <string_view>

namespace typeglass {

// Writes all of `text` to standard output; after a failure nothing more is.
void WriteOut(std::string_view text);
// Delivers what standard output holds buffered, before a message on
// standard error that should follow it.
void FlushOut();
// Flushes standard output. False, with the reason on standard error under
// the program's name, when any of the output was lost.
bool FinishOutput(const char *program);

} // namespace typeglass
