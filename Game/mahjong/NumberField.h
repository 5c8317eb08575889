#pragma once
// The number in a field of the level tools whose layout lets only digits in: the decimal value
// of the text, or -1 when it is empty or holds anything but digits. Values beyond `largest` read
// as `largest`.
#include <string>

int ReadNumberField(const std::wstring& text, int largest);
