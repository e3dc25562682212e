#include "platform/appinfo.h"

#include "orvversion.h"

QString GetAppName() {
    return QStringLiteral("Orvanta");
}

QString GetAppVersion() {
    return QStringLiteral(ORV_VERSION_STRING);
}
