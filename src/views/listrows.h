#pragma once

#include "views/displaysettings.h"
#include "views/orvview.h"

#include <QString>
#include <functional>

class TTask;

// The text of one cell of an item's row in a list view. User text (names, context names) is
// escaped for the markup.
QString ListCellText(const TTask& Task, TOrvViewColumnType Column,
                     const TDisplaySettings& Display = TDisplaySettings());

// The icon markup of the item's type when item icons are shown, otherwise empty.
QString ItemIconHtml(const TTask& Task, const TDisplaySettings& Display = TDisplaySettings());

// The done box: an anchor "done" around the ticked or empty box.
QString DoneBoxHtml(bool Checked);

// Runs Refresh. An error is written to the debug log as
//   Exception "<message>" in class <ClassName>
// and raised again to the caller as EOrvError with the same message.
void RunReportingErrors(const QString& ClassName, const std::function<void()>& Refresh);
