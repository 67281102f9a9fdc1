// Cases about permissions and owners, run where they mean something. The administrator passes
// every permission check, and CI runs the tests as root: such a case runs in a child process
// that has become an unprivileged user, and tells the test what it saw.
#pragma once

#include <grp.h>
#include <pwd.h>
#include <sys/types.h>
#include <sys/wait.h>
#include <unistd.h>

#include <functional>
#include <optional>
#include <string>

namespace test {

struct User {
    uid_t uid;
    gid_t gid;
};

// The user a case runs as: "nobody" (or uid 65534 where no such entry exists). Nothing when the
// tests do not run as root, since only root can become another user and give files to one.
inline std::optional<User> UnprivilegedUser() {
    if (::geteuid() != 0) return std::nullopt;
    if (const passwd* pw = ::getpwnam("nobody")) return User{pw->pw_uid, pw->pw_gid};
    return User{65534, 65534};
}

// Why a case cannot run here, for GTEST_SKIP.
inline const char* kNeedsRoot =
    "needs root: the case runs as an unprivileged user and uses files of other owners";

// Runs `body` in a child process as `user` and answers what it answered; "child: ..." when the
// child could not become the user or did not finish.
inline std::string RunAs(const User& user, const std::function<std::string()>& body) {
    int pipefd[2];
    if (::pipe(pipefd) != 0) return "child: no pipe";
    const pid_t pid = ::fork();
    if (pid < 0) return "child: no fork";
    if (pid == 0) {
        ::close(pipefd[0]);
        std::string answer;
        if (::setgroups(0, nullptr) != 0 || ::setgid(user.gid) != 0 || ::setuid(user.uid) != 0 ||
            ::geteuid() != user.uid)
            answer = "child: could not become uid " + std::to_string(user.uid);
        else
            answer = body();
        for (size_t at = 0; at < answer.size();) {
            const ssize_t n = ::write(pipefd[1], answer.data() + at, answer.size() - at);
            if (n <= 0) break;
            at += static_cast<size_t>(n);
        }
        ::_exit(0);
    }
    ::close(pipefd[1]);
    std::string answer;
    char buf[4096];
    for (ssize_t n; (n = ::read(pipefd[0], buf, sizeof buf)) > 0;)
        answer.append(buf, static_cast<size_t>(n));
    ::close(pipefd[0]);
    int status = 0;
    ::waitpid(pid, &status, 0);
    if (!WIFEXITED(status)) return "child: ended by signal " + std::to_string(WTERMSIG(status));
    return answer;
}

}  // namespace test
