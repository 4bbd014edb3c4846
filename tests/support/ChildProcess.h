#pragma once
// Child processes for the tests that drive whole programs: the game binary run through the shell with
// its output captured, and programs started directly that a test kills at a moment of its choosing.
#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <string>
#include <vector>

extern char** environ;

namespace processtest {

// How a run ended: its exit status (-1 when it did not exit by itself, killed by a signal, say) and
// everything it wrote to its standard output and error.
struct RunResult {
    int exitCode = -1;
    std::string output;
};

// The game binary of this build, quoted for the shell.
inline std::string QuotedPackline() {
    return std::string("'") + PACKLINE_BINARY + "'";
}

// A shell command, started on construction with its standard error joined to its output. Finish()
// reads the output to its end and waits for the command; a run never finished is waited for when it
// goes out of scope.
class ShellRun {
public:
    explicit ShellRun(const std::string& command) : pipe_(::popen((command + " 2>&1").c_str(), "r")) {}
    ~ShellRun() {
        if (pipe_ != nullptr) ::pclose(pipe_);
    }
    ShellRun(const ShellRun&) = delete;
    ShellRun& operator=(const ShellRun&) = delete;

    bool Started() const { return pipe_ != nullptr; }

    RunResult Finish() {
        RunResult result;
        if (pipe_ == nullptr) return result;
        char buffer[4096];
        while (size_t read = std::fread(buffer, 1, sizeof(buffer), pipe_)) result.output.append(buffer, read);
        const int status = ::pclose(pipe_);
        pipe_ = nullptr;
        result.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
        return result;
    }

private:
    FILE* pipe_;
};

inline RunResult RunShell(const std::string& command) {
    return ShellRun(command).Finish();
}

// `packline ARGUMENTS` (quoted for the shell by the caller), after `prefix` (such as "env -u DISPLAY").
inline RunResult RunPackline(const std::string& arguments, const std::string& prefix = "") {
    return RunShell(prefix + (prefix.empty() ? "" : " ") + QuotedPackline() + " " + arguments);
}

// Which of a started program's outputs go to /dev/null.
enum class Silenced { Output, OutputAndErrors };

// Starts `program` directly, with `arguments` (the first is its argv[0]) and `environment`; its
// standard output, and its errors if so told, go to /dev/null. Open descriptors without close-on-exec
// go over to it. The child's id, or -1 when it could not start.
inline pid_t Spawn(const std::string& program, const std::vector<std::string>& arguments,
                   char** environment = environ, Silenced silenced = Silenced::OutputAndErrors) {
    std::vector<char*> argv;
    for (const std::string& argument : arguments) argv.push_back(const_cast<char*>(argument.c_str()));
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
    if (silenced == Silenced::OutputAndErrors) {
        posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
    }
    pid_t pid = -1;
    if (::posix_spawn(&pid, program.c_str(), &actions, nullptr, argv.data(), environment) != 0) pid = -1;
    posix_spawn_file_actions_destroy(&actions);
    return pid;
}

// Waits until the child has ended, through interrupted waits; its wait status.
inline int WaitFor(pid_t pid) {
    int status = 0;
    while (::waitpid(pid, &status, 0) < 0 && errno == EINTR) {
    }
    return status;
}

// Kills the child with SIGKILL and waits for it; its wait status (a child that had already ended
// reports how it ended).
inline int KillAndWait(pid_t pid) {
    ::kill(pid, SIGKILL);
    return WaitFor(pid);
}

inline bool EndedByKill(int status) {
    return WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL;
}

}  // namespace processtest
