/*
 * Works out how a number field reads, corrects and steps its text, with Convert as the one parser
 * beneath the other readings.
 */
#include "FieldModel.h"

#include <QLocale>
#include <QString>
#include <algorithm>

namespace field {

// "  -12" skips the blanks, notes the sign and gives -12; a lone sign or "5 " with a trailing
// blank gives no number.
std::optional<int> Convert(const std::string& text) {
    std::size_t i = text.find_first_not_of(' ');
    if (i == std::string::npos) return std::nullopt;
    const bool negative = text[i] == '-';
    if (text[i] == '+' || text[i] == '-') ++i;
    if (i == text.size()) return std::nullopt;
    int value = 0;
    for (; i < text.size(); ++i) {
        if (text[i] < '0' || text[i] > '9') return std::nullopt;
        value = value * 10 + (text[i] - '0');
    }
    return negative ? -value : value;
}

int Read(const std::string& text, int min) { return Convert(text).value_or(min); }

// With bounds 4 to 20, "25" becomes "20", while "007" and "abc" keep their spelling.
std::string Left(const std::string& text, int min, int max) {
    const std::optional<int> value = Convert(text);
    if (!value || (*value >= min && *value <= max)) return text;
    return std::to_string(std::clamp(*value, min, max));
}

// Unreadable text counts as min, so "abc" stepped up from a minimum of 4 gives "5".
std::string Stepped(const std::string& text, int min, int max, int step) {
    return std::to_string(std::clamp(Read(text, min) + step, min, max));
}

bool Takes(QChar c) {
    return (c >= u'0' && c <= u'9') || c == u'+' || c == u'-' ||
           QString(c) == QLocale::system().decimalPoint();
}

}  // namespace field
