#pragma once
// The one printer of console diagnostics: errors in red with the "ERROR: " prefix,
// notices in the default colour, the level builder's successes in green.
// Every message carries its own wording; the printer adds only the prefix and the line break.

namespace ZEP {

// "ERROR: " + message + line break, in red.
void PrintError(const char* format, ...) __attribute__((format(printf, 1, 2)));
// message + line break, default colour.
void PrintNotice(const char* format, ...) __attribute__((format(printf, 1, 2)));
// message + line break, green.
void PrintSuccess(const char* format, ...) __attribute__((format(printf, 1, 2)));

}  // namespace ZEP
