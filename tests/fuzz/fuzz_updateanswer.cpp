// The update server's answer. The input is the answer's body as the server sends it. Splitting
// must give fields that read back the same when written quoted, the outcome must follow the
// first two fields, and the version comparison must be a strict order: never newer than
// itself, never newer both ways.
#include "fuzzcheck.h"

#include "platform/updateanswer.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* Data, size_t Size) {
    using OrvFuzz::Shown;
    const QByteArray body(reinterpret_cast<const char*>(Data), qsizetype(Size));
    const QString text = QString::fromUtf8(body);

    const QStringList fields = SplitUpdateAnswer(text);
    for (const QString& field : fields)
        FUZZ_CHECK(field.size() <= text.size(),
                   QStringLiteral("field '%1' longer than the text").arg(Shown(field)));
    // Written quoted (quotes doubled) and joined by ";", the fields split back to themselves.
    QStringList quoted;
    for (QString field : fields)
        quoted << QLatin1Char('"') + field.replace(QLatin1Char('"'), QStringLiteral("\"\"")) +
                      QLatin1Char('"');
    FUZZ_CHECK(SplitUpdateAnswer(quoted.join(QLatin1Char(';'))) == fields,
               QStringLiteral("fields of '%1' change when written quoted").arg(Shown(text)));

    const QString own = QStringLiteral("2.4.1");
    const TUpdateAnswer answer = ParseUpdateAnswer(body, own);
    if (fields.isEmpty())
        FUZZ_CHECK(answer.Outcome == uoCommunicationError, QStringLiteral("no fields"));
    else if (fields[0] != QLatin1String("ORVT"))
        FUZZ_CHECK(answer.Outcome == uoBadResponse,
                   QStringLiteral("tag '%1' accepted").arg(Shown(fields[0])));
    else if (fields.size() < 2)
        FUZZ_CHECK(answer.Outcome == uoCommunicationError, QStringLiteral("ORVT alone"));
    else
        FUZZ_CHECK(answer.Version == fields[1] &&
                       (answer.Outcome == uoNewerVersion) == IsNewerVersion(fields[1], own) &&
                       answer.Outcome != uoBadResponse && answer.Outcome != uoCommunicationError,
                   QStringLiteral("outcome of version '%1'").arg(Shown(fields[1])));

    // The comparison over the text's fields taken as versions.
    for (const QString& a : fields) {
        FUZZ_CHECK(!IsNewerVersion(a, a), QStringLiteral("'%1' newer than itself").arg(Shown(a)));
        for (const QString& b : fields)
            FUZZ_CHECK(
                !(IsNewerVersion(a, b) && IsNewerVersion(b, a)),
                QStringLiteral("'%1' and '%2' newer than each other").arg(Shown(a), Shown(b)));
    }
    return 0;
}
