#include "ui/debugmemo.h"

#include "platform/debuglog.h"

#include <QPlainTextEdit>
#include <QPointer>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>

void BindDebugMemo(TDebug& Debug, QPlainTextEdit* Memo) {
    if (!Memo) {
        Debug.SetSink({});
        return;
    }
    Memo->clear();
    Debug.SetSink([memo = QPointer<QPlainTextEdit>(Memo)](const QString& Line) {
        if (!memo)
            return;
        QTextCursor cursor(memo->document());
        cursor.movePosition(QTextCursor::Start);
        if (memo->document()->isEmpty())
            cursor.insertText(Line);
        else
            cursor.insertText(Line + QLatin1Char('\n'));
        // The oldest line goes once the memo is full, so that a long session's trace does not
        // grow without end (every change and every commit writes a line).
        if (memo->document()->blockCount() > DebugMemoMaxLines) {
            // The last block with the line break before it.
            QTextCursor last(memo->document()->lastBlock());
            last.select(QTextCursor::BlockUnderCursor);
            last.removeSelectedText();
        }
    });
}
