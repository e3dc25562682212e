#pragma once

#include <QString>

// The program's name as the user sees it (captions, the data file's header).
QString OrvAppName();
// "major.minor.patch" of this build.
QString OrvAppVersion();
