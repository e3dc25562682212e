/*
 * Helpers that fill and read the context combo boxes, matching rows to contexts by their combo
 * markup text rather than by index. Each function that changes rows or the selection blocks the
 * combo's signals while it does so, so no change handler runs.
 */
#include "widgets/contextcombo.h"

#include "model/contextletter.h"
#include "model/contexts.h"
#include "model/icontype.h"

#include <QComboBox>
#include <QSignalBlocker>
#include <QStringList>

void RefreshContextCombo(const TContexts& Contexts, QComboBox* Combo, bool IncludeAllContexts) {
    if (!Combo)
        return;
    const QSignalBlocker blocker(Combo);
    Combo->clear();
    QStringList rows;
    rows.reserve(Contexts.Count() + 1);
    if (IncludeAllContexts)
        rows << IconHtmlCode(icBlank) + QLatin1Char(' ') +
                    ContextLngStr(QStringLiteral("All contexts"));
    for (int i = 0; i < Contexts.Count(); ++i)
        rows << Contexts.GetContext(i)->GetComboHtmlText();
    Combo->addItems(rows);
    // Clearing leaves no selection, so the first row is chosen again. The combo is thus not left
    // blank while it has rows.
    if (Combo->currentIndex() < 0 && Combo->count() > 0)
        Combo->setCurrentIndex(0);
}

void SetContextComboIndex(QComboBox* Combo, const TOrvContext* Context) {
    if (!Combo)
        return;
    const QSignalBlocker blocker(Combo);
    if (!Context) {
        Combo->setCurrentIndex(Combo->count() > 0 ? 0 : -1);
        return;
    }
    const QString text = Context->GetComboHtmlText();
    for (int row = Combo->count() - 1; row >= 0; --row) {
        if (Combo->itemText(row) == text) {
            Combo->setCurrentIndex(row);
            break;
        }
    }
    if (Combo->currentIndex() < 0 && Combo->count() > 0)
        Combo->setCurrentIndex(0);
}

TOrvContext* GetComboContext(const TContexts& Contexts, const QComboBox* Combo) {
    if (!Combo || Combo->currentIndex() < 0)
        return nullptr;
    return Contexts.GetContextByHtmlText(Combo->itemText(Combo->currentIndex()));
}

bool QuickSelectContextInCombo(const TContexts& Contexts, QComboBox* Combo, int QtKey,
                               int RowOffset) {
    if (!Combo)
        return false;
    const QString key = QuickSelectKeyText(QtKey);
    // An empty key text means the key selects nothing. Returning false leaves the key to the
    // combo.
    if (key.isEmpty())
        return false;
    QStringList names;
    names.reserve(Contexts.Count());
    for (int i = 0; i < Contexts.Count(); ++i)
        names << Contexts.GetContext(i)->GetName();
    // QuickSelectContextRow gets the plain context names, not the combo rows, together with the
    // current combo row. RowOffset lets it map between the two.
    const std::optional<int> row =
        QuickSelectContextRow(names, Combo->currentIndex(), key, RowOffset);
    // No row, a row past the combo's end, or the row already selected all count as no change.
    if (!row || *row >= Combo->count() || *row == Combo->currentIndex())
        return false;
    const QSignalBlocker blocker(Combo);
    Combo->setCurrentIndex(*row);
    return true;
}
