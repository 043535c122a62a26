// Test support: a JACK server with the dummy backend and child processes (tonebench-module) that are
// always stopped by their process id, also when a test fails half-way.
#pragma once

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>
#include <thread>
#include <vector>

namespace tb::testing {

// TONEBENCH_ALLOW_NO_JACK=1: a machine known to have no JACK; the JACK tests skip instead of failing.
inline bool NoJackAllowed() {
  const char* allow = std::getenv("TONEBENCH_ALLOW_NO_JACK");
  return allow && std::string(allow) == "1";
}

// The first program of that name on PATH, or nothing.
inline std::optional<std::string> FindProgram(const std::string& name) {
  const char* path = std::getenv("PATH");
  std::string dirs = path ? path : "/usr/bin:/bin";
  std::size_t at = 0;
  while (at <= dirs.size()) {
    const std::size_t end = dirs.find(':', at);
    const std::string dir = dirs.substr(at, end == std::string::npos ? std::string::npos : end - at);
    const std::filesystem::path candidate = std::filesystem::path(dir.empty() ? "." : dir) / name;
    if (::access(candidate.c_str(), X_OK) == 0) return candidate.string();
    if (end == std::string::npos) break;
    at = end + 1;
  }
  return std::nullopt;
}

// A child process that ends with its parent (PR_SET_PDEATHSIG) and is stopped by id.
class ChildProcess {
 public:
  ChildProcess() = default;
  ChildProcess(const ChildProcess&) = delete;
  ChildProcess& operator=(const ChildProcess&) = delete;
  ~ChildProcess() { Stop(); }

  // Starts argv; with captureStdout its standard output can be read with ReadLine.
  bool Start(const std::vector<std::string>& argv, bool captureStdout) {
    int pipeFds[2] = {-1, -1};
    if (captureStdout && ::pipe2(pipeFds, O_CLOEXEC) != 0) return false;
    const pid_t parent = ::getpid();
    const pid_t pid = ::fork();
    if (pid < 0) return false;
    if (pid == 0) {
      ::prctl(PR_SET_PDEATHSIG, SIGTERM);
      if (::getppid() != parent) ::_exit(127);
      const int devNull = ::open("/dev/null", O_RDWR);
      ::dup2(captureStdout ? pipeFds[1] : devNull, STDOUT_FILENO);
      ::dup2(devNull, STDERR_FILENO);
      ::dup2(devNull, STDIN_FILENO);
      sigset_t none;
      sigemptyset(&none);
      ::sigprocmask(SIG_SETMASK, &none, nullptr);
      std::vector<char*> args;
      for (const auto& a : argv) args.push_back(const_cast<char*>(a.c_str()));
      args.push_back(nullptr);
      ::execv(args[0], args.data());
      ::_exit(127);
    }
    m_pid = pid;
    m_buffer.clear();
    if (captureStdout) {
      ::close(pipeFds[1]);
      m_stdout = pipeFds[0];
    }
    return true;
  }

  // Reads one line of the child's output within the time given.
  std::optional<std::string> ReadLine(std::chrono::milliseconds timeout) {
    const auto until = std::chrono::steady_clock::now() + timeout;
    while (m_stdout >= 0) {
      if (const auto nl = m_buffer.find('\n'); nl != std::string::npos) {
        std::string line = m_buffer.substr(0, nl);
        m_buffer.erase(0, nl + 1);
        return line;
      }
      const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(until - std::chrono::steady_clock::now());
      if (left.count() <= 0) return std::nullopt;
      pollfd p{m_stdout, POLLIN, 0};
      if (::poll(&p, 1, static_cast<int>(left.count())) <= 0) continue;
      char chunk[256];
      const ssize_t n = ::read(m_stdout, chunk, sizeof chunk);
      if (n <= 0) return std::nullopt;
      m_buffer.append(chunk, static_cast<std::size_t>(n));
    }
    return std::nullopt;
  }

  bool Running() {
    if (m_pid <= 0) return false;
    int status = 0;
    if (::waitpid(m_pid, &status, WNOHANG) == m_pid) {
      m_pid = -1;
      m_exitStatus = status;
      return false;
    }
    return true;
  }

  // SIGTERM, up to 5 s to end, then SIGKILL. Returns the exit status (-1 when killed or unknown).
  int Stop() {
    if (m_pid > 0) {
      ::kill(m_pid, SIGTERM);
      const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(5);
      int status = 0;
      pid_t done = 0;
      while ((done = ::waitpid(m_pid, &status, WNOHANG)) == 0 && std::chrono::steady_clock::now() < until)
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
      if (done == 0) {
        ::kill(m_pid, SIGKILL);
        ::waitpid(m_pid, &status, 0);
        status = -1;
      }
      m_exitStatus = status;
      m_pid = -1;
    }
    if (m_stdout >= 0) ::close(m_stdout);
    m_stdout = -1;
    return m_exitStatus;
  }
  pid_t Pid() const { return m_pid; }

 private:
  pid_t m_pid = -1;
  int m_stdout = -1;
  std::string m_buffer;
  int m_exitStatus = -1;
};

// Runs a program to its end (at most timeout); returns its exit code, -1 on failure.
inline int RunQuietly(const std::vector<std::string>& argv, std::chrono::milliseconds timeout) {
  ChildProcess p;
  if (!p.Start(argv, false)) return -1;
  const auto until = std::chrono::steady_clock::now() + timeout;
  while (p.Running()) {
    if (std::chrono::steady_clock::now() > until) return -1;
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
  const int status = p.Stop();
  return status >= 0 && WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// A JACK server of its own (named per process, so parallel runs do not meet) with the dummy backend.
// Everything started in this process afterwards (RtMidi, children) talks to it.
class JackServer {
 public:
  // Starts jackd and waits until jack_lsp answers. On failure, why says what went wrong.
  bool Start(std::string& why) {
    const auto jackd = FindProgram("jackd");
    m_lsp = FindProgram("jack_lsp").value_or("");
    if (!jackd || m_lsp.empty()) {
      why = "jackd or jack_lsp is not installed";
      return false;
    }
    m_name = "tonebench-test-" + std::to_string(::getpid());
    ::setenv("JACK_DEFAULT_SERVER", m_name.c_str(), 1);
    ::setenv("JACK_NO_AUDIO_RESERVATION", "1", 1);
    if (!m_jackd.Start({*jackd, "-n", m_name, "--no-realtime", "--sync", "-t", "5000", "-d", "dummy", "-r", "48000", "-p", "256"},
                      false)) {
      why = "jackd could not be started";
      return false;
    }
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (std::chrono::steady_clock::now() < until) {
      if (!m_jackd.Running()) {
        why = "jackd ended at once (no JACK server can run here)";
        return false;
      }
      if (RunQuietly({m_lsp}, std::chrono::seconds(5)) == 0) return true;
      std::this_thread::sleep_for(std::chrono::milliseconds(100));
    }
    why = "jackd did not answer within 10 s";
    m_jackd.Stop();
    return false;
  }
  // Stops jackd and removes the semaphores its clients left in /dev/shm (a server stopped while
  // clients are connected leaves them behind; each test run would add more).
  void Stop() {
    m_jackd.Stop();
    if (m_name.empty()) return;
    std::error_code ec;
    const std::string mark = "_" + m_name + "_";
    for (const auto& entry : std::filesystem::directory_iterator("/dev/shm", ec)) {
      const std::string file = entry.path().filename().string();
      if (file.rfind("jack_sem.", 0) == 0 && file.find(mark) != std::string::npos)
        std::filesystem::remove(entry.path(), ec);
    }
  }
  ~JackServer() { Stop(); }
  const std::string& Name() const { return m_name; }

 private:
  ChildProcess m_jackd;
  std::string m_name;
  std::string m_lsp;
};

}  // namespace tb::testing
