#pragma once

#include <QTemporaryDir>
#include <memory>

class TfrmMainForm;

namespace OrvTest {

// A main window without the splash over a fresh INI file in Dir that chooses the interface
// language; Core points at its modules.
std::unique_ptr<TfrmMainForm> MakeWindow(const QTemporaryDir& Dir, bool Czech);

} // namespace OrvTest
