#pragma once

class QPlainTextEdit;
class TDebug;

// The most lines the debug memo keeps; older ones go.
inline constexpr int DebugMemoMaxLines = 1000;

// Shows the trace in the debug page's memo: the memo is cleared, then every new line goes on
// top, and the oldest goes once DebugMemoMaxLines are there. A memo that is destroyed is let
// go; nullptr unbinds.
void BindDebugMemo(TDebug& Debug, QPlainTextEdit* Memo);
