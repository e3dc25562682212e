#include "storage/datafilerecords.h"

#include "model/guid.h"

#include <QHash>
#include <QXmlStreamReader>

namespace {

// Thrown inside the reader for a record that fails the load.
struct TReadFailure {
    QString Message;
};

// The text of the current element, including the text of any nested elements.
QString elementText(QXmlStreamReader& Xml) {
    return Xml.readElementText(QXmlStreamReader::IncludeChildElements);
}

// Calls Field(name, text) for each child element of the current element (first occurrence
// of a name wins); skips everything else.
template <class F> void readFields(QXmlStreamReader& Xml, F Field) {
    QStringList seen;
    while (Xml.readNextStartElement()) {
        const QString name = Xml.name().toString();
        const QString text = elementText(Xml);
        if (!seen.contains(name)) {
            seen << name;
            Field(name, text);
        }
    }
}

QString describe(const QString& What, int Number, const QString& Element, const QString& Value,
                 int Line, const QString& Problem) {
    return QStringLiteral("%1 %2 (line %3): element '%4' has the value '%5', which is %6")
        .arg(What)
        .arg(Number)
        .arg(Line)
        .arg(Element, Value.left(80), Problem);
}

void requireGUID(const QString& What, int Number, const QString& Element, const QString& Value,
                 int Line) {
    bool ok = false;
    TryStringToGUID(Value, &ok);
    if (!ok)
        throw TReadFailure{
            describe(What, Number, Element, Value, Line, QStringLiteral("not a GUID"))};
}

int requireInteger(const QString& What, int Number, const QString& Element, const QString& Value,
                   int Line) {
    bool ok = false;
    const int v = Value.toInt(&ok, 10);
    if (!ok)
        throw TReadFailure{
            describe(What, Number, Element, Value, Line, QStringLiteral("not a whole number"))};
    return v;
}

void readTask(QXmlStreamReader& Xml, TDataFileRecords* R) {
    TTaskRecord t;
    t.Line = int(Xml.lineNumber());
    readFields(Xml, [&t](const QString& Name, const QString& Text) {
        static const QHash<QString, QString TTaskRecord::*> fields = {
            {QStringLiteral("id"), &TTaskRecord::ID},
            {QStringLiteral("parentid"), &TTaskRecord::ParentID},
            {QStringLiteral("context_id"), &TTaskRecord::ContextID},
            {QStringLiteral("name"), &TTaskRecord::Name},
            {QStringLiteral("importance"), &TTaskRecord::Importance},
            {QStringLiteral("effort"), &TTaskRecord::Effort},
            {QStringLiteral("note"), &TTaskRecord::Note},
            {QStringLiteral("tasktype"), &TTaskRecord::TaskType},
            {QStringLiteral("accomplishtype"), &TTaskRecord::AccomplishType},
            {QStringLiteral("repeattype"), &TTaskRecord::RepeatType},
            {QStringLiteral("repeatvalue"), &TTaskRecord::RepeatValue},
            {QStringLiteral("nextdate"), &TTaskRecord::NextDate},
            {QStringLiteral("leadtype"), &TTaskRecord::LeadType},
            {QStringLiteral("leadvalue"), &TTaskRecord::LeadValue},
            {QStringLiteral("durationtype"), &TTaskRecord::DurationType},
            {QStringLiteral("durationvalue"), &TTaskRecord::DurationValue},
            {QStringLiteral("status"), &TTaskRecord::Status},
            {QStringLiteral("calendarcolor"), &TTaskRecord::CalendarColor},
            {QStringLiteral("tags"), &TTaskRecord::Tags},
            {QStringLiteral("created"), &TTaskRecord::Created},
            {QStringLiteral("lastmodified"), &TTaskRecord::LastModified},
            {QStringLiteral("checked"), &TTaskRecord::Checked},
            {QStringLiteral("dependonprevious"), &TTaskRecord::DependOnPrevious},
            {QStringLiteral("expanded"), &TTaskRecord::Expanded},
        };
        const auto it = fields.constFind(Name);
        if (it != fields.constEnd())
            t.*(it.value()) = Text;
    });
    if (Xml.hasError())
        return;
    const int n = int(R->Tasks.size()) + 1;
    requireGUID(QStringLiteral("Item"), n, QStringLiteral("id"), t.ID, t.Line);
    t.ImportanceValue = requireInteger(QStringLiteral("Item"), n, QStringLiteral("importance"),
                                       t.Importance, t.Line);
    t.EffortValue =
        requireInteger(QStringLiteral("Item"), n, QStringLiteral("effort"), t.Effort, t.Line);
    R->Tasks.push_back(std::move(t));
}

void readContext(QXmlStreamReader& Xml, TDataFileRecords* R) {
    TContextRecord c;
    c.Line = int(Xml.lineNumber());
    readFields(Xml, [&c](const QString& Name, const QString& Text) {
        if (Name == QLatin1String("id"))
            c.ID = Text;
        else if (Name == QLatin1String("name"))
            c.Name = Text;
        else if (Name == QLatin1String("parameter"))
            c.Parameter = Text;
        else if (Name == QLatin1String("contexttype"))
            c.ContextType = Text;
    });
    if (Xml.hasError())
        return;
    requireGUID(QStringLiteral("Context"), int(R->Contexts.size()) + 1, QStringLiteral("id"), c.ID,
                c.Line);
    R->Contexts.push_back(std::move(c));
}

void readRelation(QXmlStreamReader& Xml, TDataFileRecords* R) {
    TRelationRecord s;
    s.Line = int(Xml.lineNumber());
    readFields(Xml, [&s](const QString& Name, const QString& Text) {
        if (Name == QLatin1String("parentid"))
            s.ParentID = Text;
        else if (Name == QLatin1String("childid"))
            s.ChildID = Text;
    });
    if (Xml.hasError())
        return;
    const int n = int(R->Relations.size()) + 1;
    requireGUID(QStringLiteral("Included context relation"), n, QStringLiteral("childid"),
                s.ChildID, s.Line);
    requireGUID(QStringLiteral("Included context relation"), n, QStringLiteral("parentid"),
                s.ParentID, s.Line);
    R->Relations.push_back(std::move(s));
}

// Reads the records of one section: every child element is one record.
template <class F> void readSection(QXmlStreamReader& Xml, F Record) {
    while (Xml.readNextStartElement())
        Record(Xml);
}

} // namespace

bool ReadDataFileRecords(const QByteArray& Data, TDataFileRecords* Records, QString* Error) {
    TDataFileRecords r;
    QXmlStreamReader xml(Data);
    // Data files never carry a DTD; refusing one rules out entity expansion attacks.
    xml.setEntityExpansionLimit(0);
    bool hasTasks = false, hasContexts = false, hasRelations = false;
    try {
        // Skip the prolog up to the root element, refusing a document type declaration.
        while (!xml.atEnd()) {
            const auto token = xml.readNext();
            if (token == QXmlStreamReader::DTD)
                throw TReadFailure{QStringLiteral("line %1: a document type declaration is not "
                                                  "allowed in a data file")
                                       .arg(xml.lineNumber())};
            if (token == QXmlStreamReader::StartElement)
                break;
        }
        if (!xml.hasError() && xml.tokenType() == QXmlStreamReader::StartElement) {
            // The root's children, found by name; the same section twice is read once.
            while (xml.readNextStartElement()) {
                const QStringView name = xml.name();
                if (name == QLatin1String("tasks") && !hasTasks) {
                    hasTasks = true;
                    readSection(xml, [&r](QXmlStreamReader& x) { readTask(x, &r); });
                } else if (name == QLatin1String("contexts") && !hasContexts) {
                    hasContexts = true;
                    readSection(xml, [&r](QXmlStreamReader& x) { readContext(x, &r); });
                } else if (name == QLatin1String("subcontexts") && !hasRelations) {
                    hasRelations = true;
                    readSection(xml, [&r](QXmlStreamReader& x) { readRelation(x, &r); });
                } else if (name == QLatin1String("header") && !r.HasHeader) {
                    r.HasHeader = true;
                    readFields(xml, [&r](const QString& Field, const QString& Text) {
                        if (Field == QLatin1String("nextbackupno"))
                            r.NextBackupNo = Text;
                    });
                } else {
                    xml.skipCurrentElement();
                }
            }
            // Nothing but comments and processing instructions may follow the root.
            while (!xml.atEnd())
                xml.readNext();
        } else if (!xml.hasError()) {
            throw TReadFailure{QStringLiteral("the file holds no XML document")};
        }
        if (xml.hasError())
            throw TReadFailure{QStringLiteral("line %1, column %2: %3")
                                   .arg(xml.lineNumber())
                                   .arg(xml.columnNumber())
                                   .arg(xml.errorString())};
        for (auto [present, section] : {std::pair{hasTasks, "tasks"},
                                        {hasContexts, "contexts"},
                                        {hasRelations, "subcontexts"}})
            if (!present)
                throw TReadFailure{
                    QStringLiteral("the element '%1' is missing").arg(QLatin1String(section))};
    } catch (const TReadFailure& failure) {
        if (Error)
            *Error = failure.Message;
        return false;
    }
    *Records = std::move(r);
    return true;
}
