/*
 * Fills numbered placeholders in texts, converts typed line breaks and capitalizes UTF-8.
 * FormatWithArgs() walks the format once and asks the matching FormatArg to append itself;
 * AppendTo() chooses the number form and returns false when it cannot, in which case the
 * placeholder stays in the text as written. ToUpper() decodes one letter at a time and leaves the
 * mapping to UpperOf().
 */
#include "core/StringUtils.h"

#include <charconv>
#include <cmath>

#include "engine/core/Utf8.h"

namespace {

// A format made only of zeros: the number of digits to pad to; 0 for anything else.
size_t ZeroPadding(std::string_view format) {
    // "000" gives 3, while "0.0" gives 0 because of the point.
    if (format.empty() || format.find_first_not_of('0') != std::string_view::npos) return 0;
    return format.size();
}

// The sign is written before the padding and does not count as a digit: -2.5 with 3 digits gives
// "-003".
void AppendRounded(std::string& out, double value, size_t digits) {
    double rounded = std::round(value); // half away from zero
    if (rounded == 0.0) rounded = 0.0;  // no "-0"
    // Room for the largest double, which has 309 digits in fixed notation.
    char buffer[400];
    auto [end, error] = std::to_chars(buffer, buffer + sizeof(buffer), std::fabs(rounded), std::chars_format::fixed, 0);
    if (error != std::errc()) return;
    size_t length = size_t(end - buffer);
    if (rounded < 0.0) out += '-';
    if (length < digits) out.append(digits - length, '0');
    out.append(buffer, length);
}

// A float rounded to at most 7 significant digits and written in its shortest plain form: 1/3 as 0.3333333,
// 1234567.9 as 1234568, 0.7 as 0.7 (never with an exponent).
void AppendSignificant(std::string& out, float value) {
    // Scientific form puts one digit before the point, so a precision of DIGITS - 1 yields 7
    // significant digits.
    constexpr int DIGITS = 7;
    char buffer[32];
    auto [end, error] =
        std::to_chars(buffer, buffer + sizeof(buffer), value, std::chars_format::scientific, DIGITS - 1);
    std::string_view text(buffer, error == std::errc() ? size_t(end - buffer) : 0);
    size_t e = text.find('e');
    // Infinity and NaN have no exponent to take apart and are written as to_chars spells them.
    if (!std::isfinite(value) || e == std::string_view::npos) {
        out += text;
        return;
    }
    int exponent = 0;
    // from_chars accepts a minus but not a plus, so a plus is stepped over.
    std::from_chars(text.data() + e + 1 + (text[e + 1] == '+'), text.data() + text.size(), exponent);
    char digits[DIGITS]; // the significant digits without the point, trailing zeros dropped
    size_t count = 0;
    for (char c : text.substr(0, e)) {
        if (c >= '0' && c <= '9' && count < DIGITS) digits[count++] = c;
    }
    // One digit is kept, so that zero still reads "0".
    while (count > 1 && digits[count - 1] == '0')
        --count;
    if (text[0] == '-' && !(count == 1 && digits[0] == '0')) out += '-';
    // 0.05 arrives as 5.000000e-02: digits "5", exponent -2, so one zero goes between the point
    // and the digit.
    if (exponent < 0) {
        out += "0.";
        out.append(size_t(-exponent - 1), '0');
        out.append(digits, count);
        return;
    }
    // 1500 has digits "15" and whole = 4, so two zeros are added; 12.5 has digits "125" and whole
    // = 2, so the point goes after "12".
    size_t whole = size_t(exponent) + 1; // digits before the point
    if (count <= whole) {
        out.append(digits, count);
        out.append(whole - count, '0');
    } else {
        out.append(digits, whole);
        out += '.';
        out.append(digits + whole, count - whole);
    }
}

} // namespace

// Text and bool arguments ignore the format. False means nothing was appended.
bool FormatArg::AppendTo(std::string& out, std::string_view format) const {
    if (m_Kind == EKind::Text) {
        out += m_Text;
        return true;
    }
    if (m_Kind == EKind::Bool) {
        out += m_Int ? "True" : "False";
        return true;
    }
    // The one format accepted for numbers is a run of zeros: 7 with "00" gives "07".
    if (!format.empty()) {
        size_t digits = ZeroPadding(format);
        if (digits == 0) return false;
        AppendRounded(out, m_Kind == EKind::Int ? double(m_Int) : m_Float, digits);
        return true;
    }
    if (m_Kind == EKind::Float) {
        AppendSignificant(out, float(m_Float));
        return true;
    }
    char buffer[400];
    std::to_chars_result result{};
    if (m_Kind == EKind::Int) {
        result = std::to_chars(buffer, buffer + sizeof(buffer), m_Int);
    } else {
        // Without a precision, this is the shortest fixed text that reads back as the same double.
        result = std::to_chars(buffer, buffer + sizeof(buffer), m_Float, std::chars_format::fixed);
    }
    if (result.ec != std::errc()) return false;
    out.append(buffer, size_t(result.ptr - buffer));
    return true;
}

std::string StringUtils::FormatWithArgs(std::string_view format, std::span<const FormatArg> args) {
    std::string out;
    out.reserve(format.size() + 16);
    size_t i = 0;
    while (i < format.size()) {
        char c = format[i];
        // Doubled braces are handled before placeholders, so "{{0}}" comes out as "{0}".
        if ((c == '{' || c == '}') && i + 1 < format.size() && format[i + 1] == c) {
            out += c;
            i += 2;
            continue;
        }
        if (c != '{') {
            out += c;
            ++i;
            continue;
        }
        size_t close = format.find('}', i + 1);
        size_t open = format.find('{', i + 1);
        // If no further '{' follows, open is npos, the largest value, and the second test fails.
        // In "{a{0}" the first brace is copied and the second starts a placeholder.
        if (close == std::string_view::npos || open < close) {
            // Not a placeholder: the brace stays and the text after it is read on.
            out += c;
            ++i;
            continue;
        }
        std::string_view inside = format.substr(i + 1, close - i - 1);
        // "0:00" splits into number "0" and format "00"; without a colon the number is the whole
        // inside and the format is empty.
        std::string_view number = inside.substr(0, inside.find(':'));
        std::string_view argFormat = number.size() < inside.size() ? inside.substr(number.size() + 1) : "";
        size_t index = 0;
        auto [end, error] = std::from_chars(number.data(), number.data() + number.size(), index);
        // The number must be used up entirely, so "1a" is not read as 1.
        bool readable = !number.empty() && error == std::errc() && end == number.data() + number.size();
        size_t before = out.size();
        // The range test must stand before args[index] is touched.
        if (!readable || index >= args.size() || !args[index].AppendTo(out, argFormat)) {
            out.resize(before);
            out.append(format.substr(i, close - i + 1));
        }
        // Continues after the placeholder, so braces inside an inserted argument are not expanded.
        i = close + 1;
    }
    return out;
}

std::string StringUtils::FixLineBreaks(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (size_t i = 0; i < text.size(); ++i) {
        // Looks for a typed backslash followed by n, not a real line feed; a backslash at the end
        // or before another character is kept.
        if (text[i] == '\\' && i + 1 < text.size() && text[i + 1] == 'n') {
            out += "\n\r";
            ++i;
        } else {
            out += text[i];
        }
    }
    return out;
}

namespace {
// The capital of a letter below U+0800, or the letter itself.
char32_t UpperOf(char32_t c) {
    if (c >= U'a' && c <= U'z') return c - 0x20;
    // 0xF7 is the division sign, which sits among the small letters but has no capital.
    if (c >= 0xE0 && c <= 0xFE && c != 0xF7) return c - 0x20;
    // Latin Extended-A pairs: capital first, except in the two runs where the small letter comes second.
    bool oddCapital = (c >= 0x139 && c <= 0x148) || (c >= 0x179 && c <= 0x17E);
    // Here capitals are even: 0x101 becomes 0x100. In the runs below they are odd: 0x17E becomes
    // 0x17D.
    if ((c >= 0x100 && c <= 0x137) || (c >= 0x14A && c <= 0x177)) return (c % 2 == 1) ? c - 1 : c;
    if (oddCapital) return (c % 2 == 0) ? c - 1 : c;
    if (c >= 0x430 && c <= 0x44F) return c - 0x20;
    // This Cyrillic row lies 0x50 above its capitals: 0x451 becomes 0x401.
    if (c >= 0x450 && c <= 0x45F) return c - 0x50;
    if (c == 0x491) return 0x490;
    return c;
}
} // namespace

// Only one- and two-byte sequences are decoded; longer ones are copied unchanged.
std::string StringUtils::ToUpper(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    while (!text.empty()) {
        size_t length = engine::Utf8SequenceLength(text);
        if (length == 1 || length == 2) {
            auto byte = [&](size_t i) { return char32_t(static_cast<unsigned char>(text[i])); };
            // Joins 5 bits of the first byte and 6 of the second: C3 A9 gives 0xE9, whose capital
            // 0xC9 is written back as C3 89.
            char32_t c = length == 1 ? byte(0) : ((byte(0) & 0x1F) << 6) | (byte(1) & 0x3F);
            char32_t upper = UpperOf(c);
            if (upper < 0x80) {
                out.push_back(char(upper));
            } else {
                out.push_back(char(0xC0 | (upper >> 6)));
                out.push_back(char(0x80 | (upper & 0x3F)));
            }
        } else {
            // A length of 0 still copies and consumes one byte; otherwise the loop would not end.
            out.append(text.substr(0, length == 0 ? 1 : length));
        }
        text.remove_prefix(length == 0 ? 1 : length);
    }
    return out;
}
