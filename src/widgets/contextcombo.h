#pragma once

class QComboBox;
class TContexts;
class TOrvContext;

// The context combo boxes of the To do view (with an "All contexts" first row) and of the
// details editor (without). Rows hold the contexts' markup texts (GetComboHtmlText); the
// markup combo box renders them. None of these functions emits the combo's change signals:
// like any programmatic selection, the caller decides what to refresh.

// Refills Combo: with IncludeAllContexts first the "All contexts" row, then one row per
// context in list order (the context at position i is row i + 1 with that row, row i
// without). Row 0 is selected when no row is.
void RefreshContextCombo(const TContexts& Contexts, QComboBox* Combo, bool IncludeAllContexts);

// Selects the row whose text equals Context's combo text; with several such rows the last
// wins; with none the previous selection stays. None selects row 0; with no selection at the
// end row 0 is selected.
void SetContextComboIndex(QComboBox* Combo, const TOrvContext* Context);

// The context of the selected row mapped back through its text, or none.
TOrvContext* GetComboContext(const TContexts& Contexts, const QComboBox* Combo);

// Quick selection by first letter for a context combo whose context at position i is row
// i + RowOffset (1 with "All contexts", 0 without). QtKey is the pressed Qt::Key. Returns
// whether the selection changed; the key itself is left to the combo.
bool QuickSelectContextInCombo(const TContexts& Contexts, QComboBox* Combo, int QtKey,
                               int RowOffset);
