#pragma once

#include <QString>

class QPlainTextEdit;

// The diagnostic trace: time-stamped lines, newest on top, in the debug page's memo.
// Nothing is kept before a memo is bound.
class TDebug {
public:
    void AssignControls(QPlainTextEdit* MemoValue);
    void AddLine(const QString& Text);
    QPlainTextEdit* GetMemo() const { return Memo; }

private:
    QPlainTextEdit* Memo = nullptr;
};
