// SPDX-License-Identifier: GPL-2.0-or-later
// The entry of the page: the interactive program, with no command line.
#include "app/commands.h"

int main() { return traccia::RunInteractiveCommand({}); }
