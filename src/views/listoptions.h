#pragma once

#include "model/guid.h"

// What the To do list shows: the next actions of one context (by its ID; the null ID is "All
// contexts"), with or without the contexts it includes. The window's context box and check
// box show it; the command line and print-outs set it directly.
struct TToDoOptions {
    TGUID ContextID;
    bool InclSubContexts = false;

    bool operator==(const TToDoOptions&) const = default;
};
