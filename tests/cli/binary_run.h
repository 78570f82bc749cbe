// Runs the built program as a whole process in a fresh directory and gives its exit
// status, what it wrote and the files it left.
#pragma once

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace orv::test {

namespace fs = std::filesystem;

struct Output {
  int status = -1;
  std::string out, err;
  std::vector<std::string> filesLeft;  // in the working directory
};

inline std::string FileText(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

// Runs the program with exactly these arguments in an empty directory, with standard
// input from /dev/null (not a terminal) and the environment given ("NAME=value"; TERM
// is unset unless given). Standard output goes to `stdoutPath` when given.
inline Output Orvantis(const std::vector<std::string>& args,
                       const std::vector<std::string>& env = {},
                       const std::string& stdoutPath = "") {
  const fs::path dir = fs::temp_directory_path() / ("orv-cli-" + std::to_string(::getpid()));
  fs::remove_all(dir);
  fs::create_directories(dir / "work");
  const std::string out = stdoutPath.empty() ? (dir / "out").string() : stdoutPath;
  const std::string err = (dir / "err").string();
  pid_t pid = ::fork();
  if (pid == 0) {
    if (::chdir((dir / "work").c_str()) != 0) ::_exit(127);
    ::dup2(::open("/dev/null", O_RDONLY), 0);
    ::dup2(::open(out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644), 1);
    ::dup2(::open(err.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644), 2);
    std::vector<std::string> words = {ORV_BINARY};
    words.insert(words.end(), args.begin(), args.end());
    std::vector<char*> argv, envp;
    for (std::string& w : words) argv.push_back(w.data());
    argv.push_back(nullptr);
    std::vector<std::string> environment = {"PATH=/usr/bin:/bin", "LANG=C.UTF-8"};
    environment.insert(environment.end(), env.begin(), env.end());
    for (std::string& e : environment) envp.push_back(e.data());
    envp.push_back(nullptr);
    ::execve(ORV_BINARY, argv.data(), envp.data());
    ::_exit(127);
  }
  int status = 0;
  ::waitpid(pid, &status, 0);
  Output o;
  o.status = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
  if (stdoutPath.empty()) o.out = FileText(out);
  o.err = FileText(err);
  for (const auto& entry : fs::directory_iterator(dir / "work"))
    o.filesLeft.push_back(entry.path().filename().string());
  fs::remove_all(dir);
  return o;
}

}  // namespace orv::test
