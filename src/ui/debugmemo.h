#pragma once

class QPlainTextEdit;
class TDebug;

// Shows the trace in the debug page's memo: the memo is cleared, then every new line goes on
// top. A memo that is destroyed is let go; nullptr unbinds.
void BindDebugMemo(TDebug& Debug, QPlainTextEdit* Memo);
