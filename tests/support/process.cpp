/*
 * Runs a program by fork and exec with its output sent to files, then waits for it and reads the
 * files back. Files rather than pipes mean that the child cannot stall on a full pipe while the
 * parent is only waiting. The capture directory lives until the function returns, after both files
 * have been read.
 */
#include "process.h"

#include "sfntbuilder.h"

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>

namespace typeglass::test {

ProcessResult RunProcess(const std::vector<std::string> &argv, const std::string &workingDirectory,
                         const std::vector<std::pair<std::string, std::string>> &environment,
                         const std::string &standardOutput)
{
    TempDir capture;
    const std::string outPath = standardOutput.empty() ? capture.file("out") : standardOutput;
    const std::string errPath = capture.file("err");
    const pid_t child = fork();
    if (child == 0) {
        // A file named by the caller is not truncated. It is opened before the change of
        // directory, so a relative path counts from the parent's directory.
        const int out = ::open(outPath.c_str(), O_WRONLY | O_CREAT | (standardOutput.empty() ? O_TRUNC : 0), 0600);
        const int err = ::open(errPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        if (out < 0 || err < 0 || dup2(out, 1) < 0 || dup2(err, 2) < 0)
            _exit(126);
        if (!workingDirectory.empty() && chdir(workingDirectory.c_str()) != 0)
            _exit(126);
        // These are added to the inherited environment and replace variables of the same name.
        for (const auto &[name, value] : environment)
            setenv(name.c_str(), value.c_str(), 1);
        std::vector<char *> args;
        for (const auto &arg : argv)
            args.push_back(const_cast<char *>(arg.c_str()));
        args.push_back(nullptr);
        execvp(args[0], args.data());
        // Reached only when `execvp` fails, for example because there is no such program. `_exit`
        // ends the child without running the exit handlers and stream flushes it inherited from
        // the parent.
        _exit(127);
    }
    ProcessResult result;
    int status = 0;
    if (child < 0 || waitpid(child, &status, 0) != child)
        return result;
    // A child ended by a signal has no exit status and gives -1.
    result.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    const Bytes out = standardOutput.empty() ? ReadFile(outPath) : Bytes();
    const Bytes err = ReadFile(errPath);
    result.out.assign(out.begin(), out.end());
    result.err.assign(err.begin(), err.end());
    return result;
}

} // namespace typeglass::test
