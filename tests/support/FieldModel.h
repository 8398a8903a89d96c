#pragma once

// The number fields, written out again from their rules, so that a test does
// not take the toolkit's word for how a field reads its text. Texts are UTF-8.

#include <QChar>
#include <optional>
#include <string>

namespace field {

// The number a text reads as: an optional sign and decimal digits after any
// leading blanks, and nothing else; no number otherwise.
std::optional<int> Convert(const std::string& text);

// The field's value: the number its text reads as, the minimum for any other text.
int Read(const std::string& text, int min);

// What leaving the field makes of its text: only a number out of range
// changes, to the nearer bound.
std::string Left(const std::string& text, int min, int max);

// The text after an arrow's step (up: +1, down: -1) from the value, within the bounds.
std::string Stepped(const std::string& text, int min, int max, int step);

// The characters a field takes as typed: ASCII digits, the signs and the
// system's decimal separator.
bool Takes(QChar c);

}  // namespace field
