#pragma once
// What the fuzz targets share: the entry point libFuzzer calls, and a check that stops the
// process with a message, so that libFuzzer keeps the input and the replay test fails.

#include <QString>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* Data, size_t Size);

namespace OrvFuzz {

[[noreturn]] inline void Fail(const char* File, int Line, const char* Condition,
                              const QString& Detail) {
    std::fprintf(stderr, "%s:%d: check failed: %s\n%s\n", File, Line, Condition,
                 Detail.toUtf8().constData());
    std::fflush(stderr);
    std::abort();
}

// Shows a text with its control characters escaped, for failure messages.
inline QString Shown(const QString& Text) {
    QString out;
    for (QChar c : Text) {
        if (c.unicode() < 0x20 || c.unicode() == 0x7F || c.unicode() == 0xFEFF)
            out += QStringLiteral("\\u%1").arg(c.unicode(), 4, 16, QLatin1Char('0'));
        else
            out += c;
    }
    return out;
}

} // namespace OrvFuzz

// Stops the process when Condition is false; Detail (a QString) says what differed.
#define FUZZ_CHECK(Condition, Detail)                                                              \
    do {                                                                                           \
        if (!(Condition))                                                                          \
            OrvFuzz::Fail(__FILE__, __LINE__, #Condition, (Detail));                               \
    } while (false)
