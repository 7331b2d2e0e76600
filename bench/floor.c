// SPDX-License-Identifier: GPL-2.0-or-later
/* The floor of a whole-process figure: a statically linked C program that only writes a file
   of about the size of a plot's PNG (5 KB) and ends. bench/compare builds and times it. */
#include <stdio.h>
#include <string.h>

int main(int argc, char** argv) {
  static char data[5 * 1024];
  memset(data, 'x', sizeof data);
  FILE* file = argc > 1 ? fopen(argv[1], "wb") : NULL;
  if (file == NULL) return 1;
  int ok = fwrite(data, 1, sizeof data, file) == sizeof data;
  ok = fclose(file) == 0 && ok;
  return ok ? 0 : 1;
}
