// Writing the data file: the header, every item in outline order, the contexts and the
// context relations, as UTF-8 XML without white space between elements.
#include "storage/datafile.h"

#include "model/contexts.h"
#include "model/document.h"
#include "model/subcontexts.h"
#include "model/task.h"
#include "model/tasks.h"
#include "platform/appinfo.h"
#include "platform/clock.h"
#include "platform/regionalsettings.h"
#include "storage/config.h"

#include <QIODevice>

namespace {

bool isXmlChar(char32_t c) {
    return c == 0x9 || c == 0xA || c == 0xD || (c >= 0x20 && c <= 0xD7FF) ||
           (c >= 0xE000 && c <= 0xFFFD) || (c >= 0x10000 && c <= 0x10FFFF);
}

// A small XML writer for the data file's flat shape: elements and escaped text, collected in
// a buffer that goes to the device as UTF-8 in large pieces.
class TXmlOut {
public:
    explicit TXmlOut(QIODevice* Device) : Device(Device) { Buffer.reserve(Chunk + 4096); }

    void Raw(QLatin1String Text) { Buffer += Text; }
    void Start(QLatin1String Name) {
        Buffer += QLatin1Char('<');
        Buffer += Name;
        Buffer += QLatin1Char('>');
    }
    void End(QLatin1String Name) {
        Buffer += QLatin1String("</");
        Buffer += Name;
        Buffer += QLatin1Char('>');
        if (Buffer.size() > Chunk)
            Flush();
    }
    // An element with text; an empty one is written <name/>. User text is escaped so that it
    // reads back unchanged: carriage returns as character references (a parser would fold
    // them into line feeds), and characters XML cannot carry at all as U+FFFD so that the
    // file stays readable.
    void Element(QLatin1String Name, QStringView Text) {
        if (Text.isEmpty()) {
            Buffer += QLatin1Char('<');
            Buffer += Name;
            Buffer += QLatin1String("/>");
            return;
        }
        Start(Name);
        Escape(Text);
        End(Name);
    }
    // Writes what is buffered; false once any write fell short (the rest is then dropped).
    bool Flush() {
        if (!Failed && !Buffer.isEmpty()) {
            const QByteArray bytes = Buffer.toUtf8();
            Failed = Device->write(bytes) != bytes.size();
        }
        Buffer.clear();
        return !Failed;
    }

private:
    void Escape(QStringView Text) {
        for (qsizetype i = 0; i < Text.size(); ++i) {
            const QChar ch = Text[i];
            switch (ch.unicode()) {
            case '<':
                Buffer += QLatin1String("&lt;");
                continue;
            case '>':
                Buffer += QLatin1String("&gt;");
                continue;
            case '&':
                Buffer += QLatin1String("&amp;");
                continue;
            case '\r':
                Buffer += QLatin1String("&#13;");
                continue;

            default:
                break;
            }
            if (ch.isHighSurrogate() && i + 1 < Text.size() && Text[i + 1].isLowSurrogate()) {
                const char32_t c = QChar::surrogateToUcs4(ch, Text[i + 1]);
                if (isXmlChar(c)) {
                    Buffer += ch;
                    Buffer += Text[i + 1];
                } else {
                    Buffer += QChar(0xFFFD);
                }
                ++i;
            } else if (ch.isSurrogate() || !isXmlChar(ch.unicode())) {
                Buffer += QChar(0xFFFD);
            } else {
                Buffer += ch;
            }
        }
    }

    static constexpr qsizetype Chunk = 1 << 18;
    QIODevice* Device;
    QString Buffer;
    bool Failed = false;
};

QString boolText(bool Value) {
    return Value ? QStringLiteral("true") : QStringLiteral("false");
}

QString numberText(double Value) {
    QString text = QString::number(Value, 'g', 15);
    return text.replace(QLatin1Char('.'), TRegionalSettings::DecimalSeparator());
}

void writeTask(TXmlOut& Xml, const TTask* t) {
    using L = QLatin1String;
    Xml.Start(L("task"));
    Xml.Element(L("id"), GUIDToString(t->GetID()));
    Xml.Element(L("parentid"),
                t->GetParent() ? GUIDToString(t->GetParent()->GetID()) : QStringLiteral("root"));
    Xml.Element(L("context_id"), GUIDToString(t->GetContextID()));
    Xml.Element(L("name"), t->GetName());
    Xml.Element(L("importance"), QString::number(t->GetImportance()));
    Xml.Element(L("effort"), QString::number(t->GetEffort()));
    Xml.Element(L("note"), t->GetNote());
    Xml.Element(L("tasktype"), t->GetTaskTypeStr());
    Xml.Element(L("accomplishtype"), t->GetAccomplishTypeStr());
    Xml.Element(L("repeattype"), t->GetRepeatTypeStr());
    Xml.Element(L("repeatvalue"), QString::number(t->GetRepeatValue()));
    Xml.Element(L("nextdate"), t->GetNextDateStr());
    Xml.Element(L("leadtype"), t->GetLeadTypeStr());
    Xml.Element(L("leadvalue"), QString::number(t->GetLeadValue()));
    Xml.Element(L("durationtype"), t->GetDurationTypeStr());
    Xml.Element(L("durationvalue"), numberText(t->GetDurationValue()));
    Xml.Element(L("status"), t->GetStatusTypeStr());
    Xml.Element(L("calendarcolor"), t->GetCalendarColorStr());
    Xml.Element(L("tags"), t->GetTags());
    Xml.Element(L("created"), t->GetCreatedStr());
    Xml.Element(L("lastmodified"), t->GetLastModifiedStr());
    Xml.Element(L("checked"), boolText(t->GetChecked()));
    Xml.Element(L("dependonprevious"), boolText(t->GetDependOnPrevious()));
    if (t->GetParent())
        Xml.Element(L("parentexpanded"), boolText(t->GetParent()->GetExpanded()));
    Xml.Element(L("expanded"), boolText(t->GetExpanded()));
    Xml.Element(L("sortorder"), QString::number(t->GetIndex()));
    Xml.End(L("task"));
}

// Every item in outline order: depth first, each item before its sub-items.
void writeTasks(TXmlOut& Xml, const TTasks& Tasks) {
    std::vector<const TTask*> stack(Tasks.GetTopLevel().rbegin(), Tasks.GetTopLevel().rend());
    while (!stack.empty()) {
        const TTask* t = stack.back();
        stack.pop_back();
        writeTask(Xml, t);
        stack.insert(stack.end(), t->GetChildren().rbegin(), t->GetChildren().rend());
    }
}

} // namespace

bool TDataFile::WriteTo(QIODevice* Device) const {
    using L = QLatin1String;
    TXmlOut xml(Device);
    xml.Raw(L("<?xml version=\"1.0\" encoding=\"UTF-8\"?>"));
    xml.Start(L("document"));

    xml.Start(L("header"));
    xml.Element(L("application"), GetAppName());
    xml.Element(L("appversion"), GetAppVersion());
    xml.Element(L("fileversion"), QStringLiteral("1"));
    xml.Element(L("saved"), TRegionalSettings::DateTimeToStr(TClock::Now()));
    xml.Element(L("nextbackupno"), QString::number(Config->GetNextBackupNo()));
    xml.End(L("header"));

    xml.Start(L("tasks"));
    writeTasks(xml, *Document->GetTasks());
    xml.End(L("tasks"));

    // Empty sections are written as a start and an end tag, like the others.
    xml.Start(L("contexts"));
    const TContexts* contexts = Document->GetContexts();
    for (int i = 0; i < contexts->Count(); ++i) {
        const TOrvContext* c = contexts->GetContext(i);
        if (c->GetType() == ctAnywhere)
            continue;
        xml.Start(L("context"));
        xml.Element(L("id"), c->GetIDStr());
        xml.Element(L("name"), c->GetName());
        xml.Element(L("parameter"), c->GetParameter());
        xml.Element(L("contexttype"), c->GetTypeStr());
        xml.End(L("context"));
    }
    xml.End(L("contexts"));

    xml.Start(L("subcontexts"));
    const TSubContexts* relations = Document->GetSubContexts();
    for (int i = 0; i < relations->Count(); ++i) {
        const TSubContext* r = relations->At(i);
        if (!r->GetParent() || !r->GetChild())
            continue;
        xml.Start(L("subcontext"));
        xml.Element(L("parentid"), r->GetParent()->GetIDStr());
        xml.Element(L("childid"), r->GetChild()->GetIDStr());
        xml.End(L("subcontext"));
    }
    xml.End(L("subcontexts"));

    xml.End(L("document"));
    return xml.Flush();
}
