#pragma once

struct TCommandLine;

// Runs a command-line tool action (--list, --stats, --check, --add) on the program's own
// modules (the document and the list views) without any window or display. Prints to standard
// output and error; returns the exit code: 0 success, 1 the file could not be read or written, 2
// wrong usage. Immediate ends the process as soon as the output is flushed, without freeing what
// the process holds; Return tears everything down and returns (for callers that go on).
enum class TToolExit { Return, Immediate };
int RunCommandLineTool(const TCommandLine& Command, TToolExit Exit = TToolExit::Return);
