#pragma once

#include <sched.h>
#include <sys/mount.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <fstream>
#include <functional>
#include <optional>
#include <string>

namespace corvane::test {

// Runs body in a child process that has mount points of its own (a private
// mount namespace, inside a user namespace where the tester is not root),
// so that a test may mount a small tmpfs or bind-mount a file without
// touching the machine. Returns what body reports ("" for all well), or
// nothing when no such namespace can be had here; the test then skips.
inline std::optional<std::string> InPrivateMounts(const std::function<std::string()>& body) {
    constexpr int kNoNamespace = 77;
    int pipe[2];
    if (::pipe(pipe) != 0) return "no pipe";
    const uid_t uid = ::geteuid();
    const gid_t gid = ::getegid();
    const pid_t pid = ::fork();
    if (pid < 0) return "no fork";
    if (pid == 0) {
        ::close(pipe[0]);
        const int flags = CLONE_NEWNS | (uid == 0 ? 0 : CLONE_NEWUSER);
        if (::unshare(flags) != 0) ::_exit(kNoNamespace);
        if (uid != 0) {
            std::ofstream("/proc/self/setgroups") << "deny";
            std::ofstream("/proc/self/uid_map") << "0 " << uid << " 1";
            std::ofstream("/proc/self/gid_map") << "0 " << gid << " 1";
        }
        // Nothing mounted here may reach the machine's own mount points.
        if (::mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0)
            ::_exit(kNoNamespace);
        const std::string report = body();
        if (::write(pipe[1], report.data(), report.size()) < 0) ::_exit(1);
        ::_exit(0);
    }
    ::close(pipe[1]);
    std::string report;
    char buffer[4096];
    for (ssize_t n; (n = ::read(pipe[0], buffer, sizeof buffer)) != 0;) {
        if (n < 0) break;
        report.append(buffer, static_cast<std::size_t>(n));
    }
    ::close(pipe[0]);
    int status = 0;
    ::waitpid(pid, &status, 0);
    if (WIFEXITED(status) && WEXITSTATUS(status) == kNoNamespace) return std::nullopt;
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) return report + " (the child failed)";
    return report;
}

// A tmpfs of the given size at folder, inside InPrivateMounts.
inline bool MountTmpfs(const std::string& folder, std::size_t bytes) {
    const std::string options = "size=" + std::to_string(bytes);
    return ::mount("tmpfs", folder.c_str(), "tmpfs", 0, options.c_str()) == 0;
}

// file mounted over target (an existing file), inside InPrivateMounts.
inline bool BindMount(const std::string& file, const std::string& target) {
    return ::mount(file.c_str(), target.c_str(), nullptr, MS_BIND, nullptr) == 0;
}

}  // namespace corvane::test
