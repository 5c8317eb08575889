#pragma once
#include <string>
#include <vector>

namespace ZEP {

// The pieces between separators, in order, without empty pieces: leading, trailing and repeated
// separators give nothing, an empty text gives no piece at all.
std::vector<std::string> SplitString(const std::string& text, char separator);

// A copy of the text with the first occurrence of `what` replaced by `with`; with `all` every
// later occurrence too, the search resuming after the inserted text. An empty `what` gives a
// plain copy.
std::string ReplaceAll(const std::string& text, const std::string& what, const std::string& with,
                       bool all = true);

// The text before the last "." (folders included), or the whole text when it has no dot.
std::string GetFileStem(const std::string& name);
// The text after the last "." without the dot, or the whole text when it has no dot.
// Callers compare it with lower-case extensions, case-sensitively.
std::string GetFileExtension(const std::string& name);

}  // namespace ZEP
