// SPDX-License-Identifier: GPL-2.0-or-later
#include "presenters/terminal/tmux_pane.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <vector>

// Runs the tmux command as a child process to read and change one option of the pane, and keeps
// what is needed to undo the change. TurnOnTmuxPassthrough reads the pane's value before it sets a
// new one, and the struct it returns is what GiveBackTmuxPassthrough needs later. The child gets
// this program's environ, so it looks for the same tmux server.
extern char** environ;

namespace traccia {

namespace {

// Runs tmux on the program's own pane, its output kept (the first line); true when it succeeded.
bool Tmux(std::vector<std::string> arguments, std::string* output = nullptr) {
  const char* pane = std::getenv("TMUX_PANE");
  std::vector<std::string> words = {"tmux", arguments[0]};
  if (pane != nullptr && *pane != '\0') words.insert(words.end(), {"-t", pane});
  words.insert(words.end(), arguments.begin() + 1, arguments.end());
  // The pointers lead into the strings of words, so argv is filled only once words is complete: a
  // later insert could move them.
  std::vector<char*> argv;
  for (std::string& word : words) argv.push_back(word.data());
  argv.push_back(nullptr);
  int ends[2];
  if (pipe2(ends, O_CLOEXEC) != 0) return false;
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
  posix_spawn_file_actions_adddup2(&actions, ends[1], STDOUT_FILENO);
  posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
  pid_t child = 0;
  const bool started = posix_spawnp(&child, "tmux", &actions, nullptr, argv.data(), environ) == 0;
  posix_spawn_file_actions_destroy(&actions);
  // While the parent held this write end open, the read below would never come to the end of the
  // output.
  close(ends[1]);
  std::string text;
  char bytes[256];
  // The output is drained before the wait, so that tmux cannot block on a full pipe; an
  // interrupted read is tried again.
  for (ssize_t count; started && (count = read(ends[0], bytes, sizeof bytes)) != 0;) {
    if (count > 0) text.append(bytes, std::size_t(count));
    if (count < 0 && errno != EINTR) break;
  }
  close(ends[0]);
  if (!started) return false;
  int status = 0;
  while (waitpid(child, &status, 0) < 0 && errno == EINTR) {
  }
  if (output != nullptr) *output = text.substr(0, text.find('\n'));
  return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

}  // namespace

TmuxPassthrough TurnOnTmuxPassthrough() {
  TmuxPassthrough passthrough;
  // When the value cannot be read there would be nothing to restore, so the option is left alone.
  if (!Tmux({"show-options", "-p", "-v", "allow-passthrough"}, &passthrough.before)) return passthrough;
  passthrough.on = Tmux({"set-option", "-p", "allow-passthrough", "on"});
  return passthrough;
}

void GiveBackTmuxPassthrough(TmuxPassthrough* passthrough) {
  if (!passthrough->on) return;
  // Cleared first, so that a second call changes nothing.
  passthrough->on = false;
  if (passthrough->before.empty()) {
    Tmux({"set-option", "-p", "-u", "allow-passthrough"});
  } else {
    Tmux({"set-option", "-p", "allow-passthrough", passthrough->before});
  }
}

}  // namespace traccia
