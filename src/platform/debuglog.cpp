/*
 * OrvLog forwards through one process-wide trace pointer to AddLine, which stamps each line with
 * TClock::Now in the regional format before the sink gets it.
 */
#include "platform/debuglog.h"

#include "platform/clock.h"
#include "platform/regionalsettings.h"

namespace {

TDebug* CurrentDebug = nullptr;

} // namespace

void TDebug::AddLine(const QString& Text) {
    // With no sink bound, returning here skips the clock reading and date formatting.
    if (!Sink)
        return;
    Sink(TRegionalSettings::DateTimeToStr(TClock::Now()) + QLatin1Char(' ') + Text);
}

void TDebug::SetCurrent(TDebug* Debug) {
    CurrentDebug = Debug;
}

TDebug* TDebug::GetCurrent() {
    return CurrentDebug;
}

void OrvLog(const QString& Text) {
    if (CurrentDebug)
        CurrentDebug->AddLine(Text);
}
