#pragma once
// Text helpers: composite formats with numbered placeholders ("{0} : {1:00}", "{0} +{1:0}%"), empty checks and
// the line breaks stored as "\n" in the text tables.
//
// FormatWith understands {n} and {n:0...} (a run of zeros: the number rounded half away from zero to a whole
// number, padded with zeros to that many digits) and the escapes {{ and }}. Whole numbers print in full, floats
// rounded to at most 7 significant digits in their shortest plain form (0.1, 2.5, 0.3333333, 1234568), doubles in
// their shortest exact form, bools as True and False, texts as they are (a format leaves texts alone).
// A placeholder that cannot be read, has a format it does not know or names a missing argument stays as written.
#include <concepts>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

// One argument of FormatWith.
class FormatArg {
public:
    template <class T>
    requires std::integral<T> || std::floating_point<T> FormatArg(T value) {
        if constexpr (std::same_as<T, bool>) {
            m_Kind = EKind::Bool, m_Int = value ? 1 : 0;
        } else if constexpr (std::integral<T>) {
            m_Kind = EKind::Int, m_Int = int64_t(value);
        } else if constexpr (std::same_as<T, float>) {
            m_Kind = EKind::Float, m_Float = double(value);
        } else {
            m_Kind = EKind::Double, m_Float = double(value);
        }
    }
    FormatArg(std::string_view text) : m_Kind(EKind::Text), m_Text(text) {}
    FormatArg(const std::string& text) : m_Kind(EKind::Text), m_Text(text) {}
    FormatArg(const char* text) : m_Kind(EKind::Text), m_Text(text ? text : "") {}

    // Appends the argument in the format (empty for none); false for a format it does not know.
    bool AppendTo(std::string& out, std::string_view format) const;

private:
    enum class EKind { Int, Float, Double, Bool, Text };
    EKind m_Kind;
    int64_t m_Int = 0;
    double m_Float = 0.0;
    std::string_view m_Text;
};

class StringUtils {
public:
    template <class... Args> static std::string FormatWith(std::string_view format, const Args&... args) {
        const FormatArg list[] = {FormatArg(args)..., FormatArg("")};
        return FormatWithArgs(format, std::span<const FormatArg>(list, sizeof...(Args)));
    }
    static std::string FormatWithArgs(std::string_view format, std::span<const FormatArg> args);

    static bool IsNullOrEmpty(std::string_view text) { return text.empty(); }
    static bool HasValue(std::string_view text) { return !text.empty(); }
    // Every backslash followed by n (as the text tables store a line break) becomes a line feed and a carriage return.
    static std::string FixLineBreaks(std::string_view text);
    // Upper case for the game's languages (Latin with its Czech and Portuguese letters, Cyrillic); other characters
    // and malformed bytes stay as they are.
    static std::string ToUpper(std::string_view text);
};
