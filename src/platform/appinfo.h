#pragma once

#include <QString>

// The program's name and its version as the build sets it (project(... VERSION ...)).
QString GetAppName();
QString GetAppVersion();
