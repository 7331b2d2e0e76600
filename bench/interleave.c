// SPDX-License-Identifier: GPL-2.0-or-later
/* Times whole processes side by side: every round runs each command once, in turn, so that a
   change in the machine's load falls on all of them alike, and the medians compare fairly.
   Each command is one argument, its words split at spaces (no quoting: an argument with a
   space cannot be given); its output goes to /dev/null. Prints, per command, the median wall
   time in microseconds, a tab, and the command.

     interleave ROUNDS WARMUP COMMAND...
     taskset -c 3 bench/interleave 1000 50 'build/release/traccia --version' /bin/true */
#include <fcntl.h>
#include <spawn.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

extern char** environ;

enum { kMaxWords = 64 };

static char** SplitWords(char* command) {
  char** words = calloc(kMaxWords + 1, sizeof *words);
  int count = 0;
  for (char* word = strtok(command, " "); word != NULL; word = strtok(NULL, " ")) {
    if (count == kMaxWords) {
      fprintf(stderr, "interleave: more than %d words in a command\n", kMaxWords);
      exit(2);
    }
    words[count++] = word;
  }
  if (count == 0) {
    fprintf(stderr, "interleave: an empty command\n");
    exit(2);
  }
  return words;
}

static double Now(void) {
  struct timespec now;
  clock_gettime(CLOCK_MONOTONIC, &now);
  return now.tv_sec * 1e6 + now.tv_nsec / 1e3;
}

/* The microseconds from spawning the command to reaping it; negative when it did not exit 0. */
static double RunOnce(char** words, const posix_spawn_file_actions_t* quiet) {
  const double start = Now();
  pid_t pid;
  if (posix_spawnp(&pid, words[0], quiet, NULL, words, environ) != 0) return -1;
  int status = 0;
  if (waitpid(pid, &status, 0) != pid) return -1;
  const double elapsed = Now() - start;
  return WIFEXITED(status) && WEXITSTATUS(status) == 0 ? elapsed : -1;
}

static int Ascending(const void* a, const void* b) {
  const double x = *(const double*)a, y = *(const double*)b;
  return (x > y) - (x < y);
}

int main(int argc, char** argv) {
  if (argc < 4) {
    fprintf(stderr, "usage: interleave ROUNDS WARMUP COMMAND...\n");
    return 2;
  }
  const int rounds = atoi(argv[1]), warmup = atoi(argv[2]), commands = argc - 3;
  if (rounds <= 0 || warmup < 0) {
    fprintf(stderr, "interleave: ROUNDS must be positive and WARMUP not negative\n");
    return 2;
  }
  char*** words = calloc(commands, sizeof *words);
  char** names = calloc(commands, sizeof *names);
  double* times = calloc((size_t)commands * rounds, sizeof *times);
  for (int c = 0; c < commands; ++c) {
    names[c] = strdup(argv[3 + c]);
    words[c] = SplitWords(argv[3 + c]);
  }
  posix_spawn_file_actions_t quiet;
  posix_spawn_file_actions_init(&quiet);
  posix_spawn_file_actions_addopen(&quiet, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
  posix_spawn_file_actions_addopen(&quiet, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
  for (int round = -warmup; round < rounds; ++round) {
    for (int c = 0; c < commands; ++c) {
      const double elapsed = RunOnce(words[c], &quiet);
      if (elapsed < 0) {
        fprintf(stderr, "interleave: '%s' failed\n", names[c]);
        return 1;
      }
      if (round >= 0) times[(size_t)c * rounds + round] = elapsed;
    }
  }
  for (int c = 0; c < commands; ++c) {
    double* mine = times + (size_t)c * rounds;
    qsort(mine, rounds, sizeof *mine, Ascending);
    const double median = rounds % 2 ? mine[rounds / 2] : (mine[rounds / 2 - 1] + mine[rounds / 2]) / 2;
    printf("%.1f\t%s\n", median, names[c]);
  }
  return 0;
}
