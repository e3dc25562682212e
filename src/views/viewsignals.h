#pragma once

#include <QObject>

// What a view announces to the widgets that show it. The view owns one; a widget binding
// connects to it and so lets go of the view by itself when the binding goes.
class TViewSignals : public QObject {
    Q_OBJECT
signals:
    // The column definitions of a list were built again (kinds, headers, widths, stretch).
    void ColumnsChanged();
    // The list options changed (the To do context, its sub-contexts switch, the filter).
    void OptionsChanged();
    // The choices offered for the options changed: the contexts, or the language of their
    // texts. The options follow in OptionsChanged or are shown with the choices.
    void ChoicesChanged();
    // The markup of a page (statistics, tag cloud) was composed again.
    void MarkupChanged();
    // Updates of the rows were suspended (true) or resumed (false); sent on the outermost
    // suspension only.
    void UpdatingChanged(bool Suspended);
};
