// Writing the data file: the header, every item in outline order, the contexts and the
// context relations, as UTF-8 XML without white space between elements.
#include "storage/datafile.h"

#include "core/core.h"
#include "model/contexts.h"
#include "model/subcontexts.h"
#include "model/task.h"
#include "platform/clock.h"
#include "platform/regionalsettings.h"
#include "storage/config.h"
#include "views/outline.h"
#include "views/outlinemodel.h"

#include <QXmlStreamWriter>

namespace {

bool isXmlChar(char32_t c) {
    return c == 0x9 || c == 0xA || c == 0xD || (c >= 0x20 && c <= 0xD7FF) ||
           (c >= 0xE000 && c <= 0xFFFD) || (c >= 0x10000 && c <= 0x10FFFF);
}

// Writes user text so that it reads back unchanged: carriage returns as character
// references (a parser would fold them into line feeds), and characters XML cannot carry at
// all replaced by U+FFFD so that the file stays readable.
void writeText(QXmlStreamWriter& Xml, const QString& Name, const QString& Text) {
    Xml.writeStartElement(Name);
    QString run;
    const auto codePoints = Text.toUcs4();
    for (char32_t c : codePoints) {
        if (c == 0xD) {
            if (!run.isEmpty())
                Xml.writeCharacters(run);
            run.clear();
            Xml.writeEntityReference(QStringLiteral("#13"));
        } else if (isXmlChar(c)) {
            run += QString::fromUcs4(&c, 1);
        } else {
            run += QChar(0xFFFD);
        }
    }
    if (!run.isEmpty())
        Xml.writeCharacters(run);
    Xml.writeEndElement();
}

// Plain values (numbers, GUIDs, fixed words) need no care.
void writeValue(QXmlStreamWriter& Xml, const QString& Name, const QString& Value) {
    Xml.writeTextElement(Name, Value);
}

QString boolText(bool Value) {
    return Value ? QStringLiteral("true") : QStringLiteral("false");
}

QString numberText(double Value) {
    QString text = QString::number(Value, 'g', 15);
    return text.replace(QLatin1Char('.'), TRegionalSettings::DecimalSeparator());
}

void writeTask(QXmlStreamWriter& Xml, const TOutlineNode* Node) {
    const TTask* t = Node->GetTask();
    Xml.writeStartElement(QStringLiteral("task"));
    writeValue(Xml, QStringLiteral("id"), GUIDToString(t->GetID()));
    writeValue(Xml, QStringLiteral("parentid"),
               t->GetParent() ? GUIDToString(t->GetParent()->GetID()) : QStringLiteral("root"));
    writeValue(Xml, QStringLiteral("context_id"), GUIDToString(t->GetContextID()));
    writeText(Xml, QStringLiteral("name"), t->GetName());
    writeValue(Xml, QStringLiteral("importance"), QString::number(t->GetImportance()));
    writeValue(Xml, QStringLiteral("effort"), QString::number(t->GetEffort()));
    writeText(Xml, QStringLiteral("note"), t->GetNote());
    writeValue(Xml, QStringLiteral("tasktype"), t->GetTaskTypeStr());
    writeValue(Xml, QStringLiteral("accomplishtype"), t->GetAccomplishTypeStr());
    writeValue(Xml, QStringLiteral("repeattype"), t->GetRepeatTypeStr());
    writeValue(Xml, QStringLiteral("repeatvalue"), QString::number(t->GetRepeatValue()));
    writeValue(Xml, QStringLiteral("nextdate"), t->GetNextDateStr());
    writeValue(Xml, QStringLiteral("leadtype"), t->GetLeadTypeStr());
    writeValue(Xml, QStringLiteral("leadvalue"), QString::number(t->GetLeadValue()));
    writeValue(Xml, QStringLiteral("durationtype"), t->GetDurationTypeStr());
    writeValue(Xml, QStringLiteral("durationvalue"), numberText(t->GetDurationValue()));
    writeValue(Xml, QStringLiteral("status"), t->GetStatusTypeStr());
    writeValue(Xml, QStringLiteral("calendarcolor"), t->GetCalendarColorStr());
    writeText(Xml, QStringLiteral("tags"), t->GetTags());
    writeValue(Xml, QStringLiteral("created"), t->GetCreatedStr());
    writeValue(Xml, QStringLiteral("lastmodified"), t->GetLastModifiedStr());
    writeValue(Xml, QStringLiteral("checked"), boolText(t->GetChecked()));
    writeValue(Xml, QStringLiteral("dependonprevious"), boolText(t->GetDependOnPrevious()));
    if (t->GetParent()) {
        const TOutlineNode* parentNode = t->GetParent()->GetOutlineNode();
        writeValue(Xml, QStringLiteral("parentexpanded"),
                   boolText(parentNode && parentNode->GetExpanded()));
    }
    writeValue(Xml, QStringLiteral("expanded"), boolText(Node->GetExpanded()));
    writeValue(Xml, QStringLiteral("sortorder"), QString::number(Node->GetRow()));
    Xml.writeEndElement();
}

// Every node in display order: depth first, each node before its children.
void writeTasks(QXmlStreamWriter& Xml, const TOutlineModel* Model) {
    std::vector<const TOutlineNode*> stack;
    for (int i = Model->TopLevelCount() - 1; i >= 0; --i)
        stack.push_back(Model->TopLevelNode(i));
    while (!stack.empty()) {
        const TOutlineNode* node = stack.back();
        stack.pop_back();
        if (node->GetTask())
            writeTask(Xml, node);
        for (int i = node->ChildCount() - 1; i >= 0; --i)
            stack.push_back(node->Child(i));
    }
}

} // namespace

void TDataFile::WriteTo(QIODevice* Device) const {
    QXmlStreamWriter xml(Device);
    xml.setAutoFormatting(false);
    xml.writeStartDocument(QStringLiteral("1.0"));
    xml.writeStartElement(QStringLiteral("document"));

    xml.writeStartElement(QStringLiteral("header"));
    writeValue(xml, QStringLiteral("application"), TCore::GetAppName());
    writeValue(xml, QStringLiteral("appversion"), TCore::GetAppVersion());
    writeValue(xml, QStringLiteral("fileversion"), QStringLiteral("1"));
    writeValue(xml, QStringLiteral("saved"), TRegionalSettings::DateTimeToStr(TClock::Now()));
    writeValue(xml, QStringLiteral("nextbackupno"),
               QString::number(Core->GetConfig()->GetNextBackupNo()));
    xml.writeEndElement();

    xml.writeStartElement(QStringLiteral("tasks"));
    writeTasks(xml, Core->GetOutline()->GetModel());
    xml.writeEndElement();

    xml.writeStartElement(QStringLiteral("contexts"));
    const TContexts* contexts = Core->GetContexts();
    for (int i = 0; i < contexts->Count(); ++i) {
        const TOrvContext* c = contexts->GetContext(i);
        if (c->GetType() == ctAnywhere)
            continue;
        xml.writeStartElement(QStringLiteral("context"));
        writeValue(xml, QStringLiteral("id"), c->GetIDStr());
        writeText(xml, QStringLiteral("name"), c->GetName());
        writeText(xml, QStringLiteral("parameter"), c->GetParameter());
        writeValue(xml, QStringLiteral("contexttype"), c->GetTypeStr());
        xml.writeEndElement();
    }
    xml.writeEndElement();

    xml.writeStartElement(QStringLiteral("subcontexts"));
    const TSubContexts* relations = Core->GetSubContexts();
    for (int i = 0; i < relations->Count(); ++i) {
        const TSubContext* r = relations->At(i);
        if (!r->GetParent() || !r->GetChild())
            continue;
        xml.writeStartElement(QStringLiteral("subcontext"));
        writeValue(xml, QStringLiteral("parentid"), r->GetParent()->GetIDStr());
        writeValue(xml, QStringLiteral("childid"), r->GetChild()->GetIDStr());
        xml.writeEndElement();
    }
    xml.writeEndElement();

    xml.writeEndElement();
    xml.writeEndDocument();
}
