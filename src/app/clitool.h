#pragma once

struct TCommandLine;

// Runs a command-line tool action (--list, --stats, --check, --add) with the program's own
// modules in an invisible main window. Prints to standard output and error; returns the exit
// code: 0 success, 1 the file could not be read or written, 2 wrong usage.
// Immediate ends the process as soon as the output is flushed, without freeing what the
// process holds; Return tears everything down and returns (for callers that go on).
enum class TToolExit { Return, Immediate };
int RunCommandLineTool(const TCommandLine& Command, TToolExit Exit = TToolExit::Return);
