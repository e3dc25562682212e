#pragma once

struct TCommandLine;

// Runs a command-line tool action (--list, --stats, --check, --add) with the program's own
// modules in an invisible main window. Prints to standard output and error; returns the exit
// code: 0 success, 1 the file could not be read or written, 2 wrong usage.
int RunCommandLineTool(const TCommandLine& Command);
