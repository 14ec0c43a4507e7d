#pragma once
// Store tests that need another process: a second copy of the game, a lock holder, or a run
// with fewer rights than the test's own.
#include <pwd.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <functional>
#include <string>

// Runs `body` in a child process that ends without any clean-up of its own (no destructors,
// no close), as a process that is stopped would.
template <typename Body>
pid_t Fork(Body body) {
  const pid_t pid = fork();
  if (pid == 0) {
    body();
    _exit(0);
  }
  return pid;
}

// Runs `body` in a child and returns what it reported; "child failed" when it did not end
// normally.
inline std::string RunInChild(const std::function<std::string()>& body) {
  int ends[2];
  if (pipe(ends) != 0) return "no pipe";
  const pid_t pid = Fork([&] {
    close(ends[0]);
    const std::string report = body();
    if (write(ends[1], report.data(), report.size()) != static_cast<ssize_t>(report.size())) _exit(1);
    _exit(0);
  });
  close(ends[1]);
  std::string report;
  char buffer[512];
  for (ssize_t n; (n = read(ends[0], buffer, sizeof buffer)) > 0;) report.append(buffer, static_cast<size_t>(n));
  close(ends[0]);
  int status = 0;
  waitpid(pid, &status, 0);
  return WIFEXITED(status) && WEXITSTATUS(status) == 0 ? report : "child failed";
}

// In a child: gives up root for the "nobody" user, so file modes apply as to a player. A
// no-op for a test that is not run as root.
inline bool BecomeAPlayer() {
  if (geteuid() != 0) return true;
  const passwd* nobody = getpwnam("nobody");
  return nobody && setgid(nobody->pw_gid) == 0 && setuid(nobody->pw_uid) == 0;
}

// In a child: no file may grow past `bytes`, as on a full disk.
inline void FillTheDisk(rlim_t bytes) {
  std::signal(SIGXFSZ, SIG_IGN);
  const rlimit limit{bytes, bytes};
  setrlimit(RLIMIT_FSIZE, &limit);
}
