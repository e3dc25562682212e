/*
 * Supplies the program's name and a version text from build macros.
 */
#include "platform/appinfo.h"

#include "orvversion.h"

QString OrvAppName() {
    return QStringLiteral("Orvanta");
}

QString OrvAppVersion() {
    return QString::asprintf("%d.%d.%d", ORV_VERSION_MAJOR, ORV_VERSION_MINOR, ORV_VERSION_PATCH);
}
