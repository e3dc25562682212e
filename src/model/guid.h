#pragma once

#include <QString>
#include <QUuid>

// Items and contexts are identified by GUIDs, written in registry form: 32 upper-case
// hexadecimal digits in groups of 8-4-4-4-12, joined by hyphens, enclosed in braces.
using TGUID = QUuid;

// The registry form of a GUID.
QString GUIDToString(const TGUID& Guid);
// Parses the registry form (braces required, hex digits of either case). Throws EOrvError
// ("'<text>' is not a valid GUID value") for anything else.
TGUID StringToGUID(QStringView Text);
// As StringToGUID, but reports failure through Ok instead of throwing.
TGUID TryStringToGUID(QStringView Text, bool* Ok);
// A new random (version 4) GUID.
TGUID NewGUID();

// Fixed identities.
inline const QString InboxIDStr = QStringLiteral("{79D15CE4-949B-4CE5-A9AD-80A7103FC958}");
inline const QString AnywhereIDStr = QStringLiteral("{AC378A1A-C28D-4D18-8C75-43BE352DB025}");
