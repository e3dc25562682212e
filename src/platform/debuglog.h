#pragma once

#include <QString>
#include <functional>

// The diagnostic trace: time-stamped lines handed to a sink (the window's debug page shows
// them newest on top). Nothing is kept before a sink is bound.
class TDebug {
public:
    using TSink = std::function<void(const QString& Line)>;

    // The sink receives every line from now on; an empty one drops them.
    void SetSink(TSink Value) { Sink = std::move(Value); }
    bool HasSink() const { return bool(Sink); }
    // Stamps the text with the current date and time and hands it to the sink.
    void AddLine(const QString& Text);

    // The trace OrvLog writes to; none: lines are dropped. The program's composition sets it
    // once its trace exists and clears it before the trace goes.
    static void SetCurrent(TDebug* Debug);
    static TDebug* GetCurrent();

private:
    TSink Sink;
};

// Adds a line to the current trace (TDebug::GetCurrent), as qDebug() does to Qt's; reachable
// from every layer above this one.
void OrvLog(const QString& Text);
