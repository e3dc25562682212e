#pragma once

#include "platform/errors.h"

#include <QDateTime>
#include <QString>

class TCore;
class TScriptedDialogService;

// The modules under test: a TCoreFixture's or the tested main window's (set by the fixtures
// that make them, none between tests). The program itself has no such pointer.
extern TCore* Core;

namespace OrvTest {

// The fixed moment every test starts from: Sunday 15 March 2026, 10:30:00 local time.
QDateTime FixedNow();

// Fixed clock, regional settings (d.M.yyyy, H:mm:ss, decimal comma) and the scripted
// dialog service; installed once per test executable.
void InstallFixedEnvironment();
// Back to the fixed moment and an empty dialog script (between test classes).
void ResetEnvironment();

TScriptedDialogService& Dialogs();

// Records a failure of the running test when a step that must succeed (a set-up step, say)
// reports one; the test goes on, as after QEXPECT_FAIL.
void ExpectOk(const TResult& Result, const char* Statement, const char* File, int Line);

} // namespace OrvTest

#define EXPECT_OK(Statement) OrvTest::ExpectOk((Statement), #Statement, __FILE__, __LINE__)
