/*
 * Builds a complete core for one test inside a fresh temporary folder. The constructor resets the
 * clock and dialog script, can write an INI text, initializes the modules from that INI and binds
 * the debug log to the fixture's memo. The global Core points at the owned core until the
 * destructor runs. LogLines reads the memo back with the fixed clock's stamps removed.
 */
#include "corefixture.h"

#include "platform/clock.h"
#include "platform/debuglog.h"
#include "platform/regionalsettings.h"
#include "testenv.h"
#include "ui/debugmemo.h"

#include <QFile>

namespace OrvTest {

TCoreFixture::TCoreFixture(const QString& IniText) {
    ResetEnvironment();
    // A null IniText writes nothing, and neither does a failed open. An empty but non-null string
    // writes an empty file.
    if (!IniText.isNull()) {
        QFile f(IniPath());
        if (f.open(QIODevice::WriteOnly))
            f.write(IniText.toUtf8());
    }
    Owned = std::make_unique<TCore>();
    Core = Owned.get();
    Core->InitializeModules(IniPath());
    BindDebugMemo(*Core->GetDebug(), &Memo);
}

TCoreFixture::~TCoreFixture() {
    // Core is cleared only while it still points at this fixture's core, so a pointer that
    // something else set meanwhile stays as it is.
    if (Core == Owned.get())
        Core = nullptr;
}

QString TCoreFixture::ReadIni() const {
    QFile f(IniPath());
    if (!f.open(QIODevice::ReadOnly))
        return QString();
    return QString::fromUtf8(f.readAll());
}

QString StripStamp(const QString& Line) {
    // The stamp is built from the clock's present value, so a line logged while the clock showed
    // another moment keeps its stamp.
    const QString stamp = TRegionalSettings::DateTimeToStr(TClock::Now()) + QLatin1Char(' ');
    return Line.startsWith(stamp) ? Line.mid(stamp.size()) : Line;
}

QStringList TCoreFixture::LogLines() const {
    QStringList lines;
    const QString text = Memo.toPlainText();
    if (text.isEmpty())
        return lines;
    for (const QString& l : text.split(QLatin1Char('\n')))
        lines << StripStamp(l);
    return lines;
}

} // namespace OrvTest
