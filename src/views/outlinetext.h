#pragma once

#include "model/taskenums.h"

#include <QString>

// The parts an outline node's text is made of, already decided for one item.
struct TOutlineNodeParts {
    QString IconHtml; // the type's image markup, or empty when item icons are off
    QString Color;    // a colour constant name, see OutlineNodeColor
    QString Name;     // the item's name as the user typed it (escaped when composed)
    bool NoteMark = false;
    bool ShowDate = false;
    QString DateHtml; // the next date as row markup; empty for items done once
};

// The colour of an item's name in the outline: "clSilver" for ideas, suspended, unclear and
// done items and for items held back by the one before them, otherwise "clBlack".
QString OutlineNodeColor(TTaskType Type, TStatusType Status, bool Checked, bool HeldBack);

// Whether a note shows the note mark: it holds more than white space and control characters.
bool HasNoteText(const QString& Note);

// The node text: icon, blank, the name in its colour, the small star of a note, four blanks
// and the date when dates are shown, then ten blanks. The name is escaped for the markup.
QString ComposeOutlineNodeText(const TOutlineNodeParts& Parts);

class TTask;
struct TDisplaySettings;
// The node text of an item as it stands now.
QString ComposeOutlineNodeTextFor(const TTask& Task, const TDisplaySettings& Display);
