#include "ui/debugmemo.h"

#include "platform/debuglog.h"

#include <QPlainTextEdit>
#include <QPointer>
#include <QTextCursor>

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
    });
}
