/*
 * Stamps each trace line with the current date and time and inserts it at the top of the bound
 * memo, with a newline after it unless the memo was empty; while no memo is bound, lines are
 * dropped.
 */
#include "core/debuglog.h"

#include "platform/clock.h"
#include "platform/regionalsettings.h"

#include <QPlainTextEdit>
#include <QTextCursor>

void TDebug::AssignControls(QPlainTextEdit* MemoValue) {
    Memo = MemoValue;
    if (Memo)
        Memo->clear();
}

void TDebug::AddLine(const QString& Text) {
    if (!Memo)
        return;
    const QString line = TRegionalSettings::DateTimeToStr(TClock::Now()) + QLatin1Char(' ') + Text;
    QTextCursor cursor(Memo->document());
    cursor.movePosition(QTextCursor::Start);
    if (Memo->document()->isEmpty())
        cursor.insertText(line);
    else
        cursor.insertText(line + QLatin1Char('\n'));
}
