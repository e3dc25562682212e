// The item's rows in the six list views: which lists hold it, and what its row shows.
#include "views/listrows.h"

#include "model/contexts.h"
#include "model/document.h"
#include "model/task.h"
#include "model/tasks.h"
#include "platform/debuglog.h"
#include "platform/errors.h"
#include "views/markup.h"

#include <array>

namespace {

// The image markup of every icon, built once: rows ask for it thousands of times.
const QString& iconHtml(TIconType Icon) {
    static const std::array<QString, icHelp + 1> codes = [] {
        std::array<QString, icHelp + 1> all;
        for (int i = 0; i <= icHelp; ++i)
            all[size_t(i)] = IconHtmlCode(TIconType(i));
        return all;
    }();
    return codes[Icon <= icHelp ? Icon : icBlank];
}

// User text for the markup; text without a character to escape is shared, not copied.
QString escaped(const QString& Text) {
    for (const QChar c : Text) {
        const char16_t u = c.unicode();
        if (u == u'&' || u == u'<' || u == u'>' || u == u'"')
            return EscapeMarkup(Text);
    }
    return Text;
}

// Whether a note shows the note icon: it holds more than white space and control characters.
bool noteShowsIcon(const QString& Note) {
    for (const QChar c : Note)
        if (c.unicode() > 32 && !c.isSpace())
            return true;
    return false;
}

} // namespace

QString DoneBoxHtml(bool Checked) {
    static const QString checked =
        QStringLiteral("<a href=\"done\">") + IconHtmlCode(icChecked) + QStringLiteral("</a>");
    static const QString unchecked =
        QStringLiteral("<a href=\"done\">") + IconHtmlCode(icUnchecked) + QStringLiteral("</a>");
    return Checked ? checked : unchecked;
}

QString ListCellText(const TTask& Task, TOrvViewColumnType Column,
                     const TDisplaySettings& Display) {
    switch (Column) {
    case ctDoneCheckBox:
        return DoneBoxHtml(Task.GetChecked());
    case ctMain:
        return ItemIconHtml(Task, Display) + QLatin1Char(' ') + escaped(Task.GetName());
    case ctAccomplishDate:
        return Task.GetNextDateHtml();
    case ctNoteIcon:
        return noteShowsIcon(Task.GetNote()) ? iconHtml(icNote) : QString();
    case ctContext: {
        const TTasks* owner = Task.GetOwner();
        const TDocument* document = owner ? owner->GetDocument() : nullptr;
        const TContexts* contexts = document ? document->GetContexts() : nullptr;
        const TOrvContext* context = contexts ? contexts->GetContext(Task.GetContextID()) : nullptr;
        return context ? escaped(context->GetName()) : QString();
    }
    case ctSubItemsCount:
        return QString::number(Task.ChildsCount(false));
    case ctScore:
        return Task.GetToDoScoreStr();
    }
    return QString();
}

void RunReportingErrors(const QString& ClassName, const std::function<void()>& Refresh) {
    QString message;
    try {
        Refresh();
        return;
    } catch (const EOrvError& e) {
        message = e.Message();
    } catch (const std::exception& e) {
        message = QString::fromLocal8Bit(e.what());
    } catch (...) {
        message = QStringLiteral("unknown error");
    }
    OrvLog(QStringLiteral("Exception \"") + message + QStringLiteral("\" in class ") + ClassName);
    throw EOrvError(message);
}

QString ItemIconHtml(const TTask& Task, const TDisplaySettings& Display) {
    if (!Display.ShowItemIcons)
        return QString();
    return iconHtml(Task.GetIconType());
}
