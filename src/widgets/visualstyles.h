#pragma once

#include "storage/config.h"

#include <QColor>
#include <QString>

class QWidget;

// The colours of one colour scheme: the window's chrome (tool bar, menu bar, status bar) from
// its top to its bottom shade, with its text; the window; the selection.
struct TSchemeColours {
    QColor Window;
    QColor ChromeTop;
    QColor ChromeBottom;
    QColor ChromeText;
    QColor Highlight;
    QColor HighlightedText;
};

// The colours of a scheme; every scheme keeps text readable on its backgrounds.
const TSchemeColours& SchemeColours(TVisualStyle Style);

// The scheme's name, as the settings list it (a string key).
QString SchemeName(TVisualStyle Style);

// Dresses a top-level window and everything in it in the scheme: the palette (window,
// buttons, selection) and the chrome's colours. Applying another scheme replaces it.
void ApplyVisualStyle(QWidget* Window, TVisualStyle Style);
