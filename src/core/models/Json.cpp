#include "models/Json.h"

#include "models/Text.h"

#include <charconv>
#include <cmath>
#include <cstring>
#include <string>
#include <string_view>

namespace vesk
{
namespace
{

// The length of the well-formed UTF-8 sequence at `p` (1 to 4), or 0 when it is malformed: a bad lead or
// continuation byte, an overlong form, a surrogate, beyond U+10FFFF, or cut off by the end.
int sequenceLength(const unsigned char *p, size_t available)
{
    const unsigned char lead = p[0];
    const int length = lead < 0x80 ? 1 : lead < 0xC2 ? 0 : lead < 0xE0 ? 2 : lead < 0xF0 ? 3 : lead < 0xF5 ? 4 : 0;
    if (length == 0 || size_t(length) > available)
        return 0;
    if (length == 1)
        return 1;
    char32_t c = lead & (0x7F >> length);
    for (int i = 1; i < length; ++i) {
        if ((p[i] & 0xC0) != 0x80)
            return 0;
        c = (c << 6) | (p[i] & 0x3F);
    }
    static constexpr char32_t smallest[] = { 0, 0, 0x80, 0x800, 0x10000 };
    if (c < smallest[length] || c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF))
        return 0;
    return length;
}

bool isJsonSpace(unsigned char c)
{
    return c == ' ' || c == '\n' || c == '\r' || c == '\t';
}

// Bytes that may stand outside texts in JSON: structure, white space, numbers and the letters of true,
// false and null. Anything else (a "<", a non-ASCII byte ...) means the text is no JSON at all.
bool mayStandOutsideTexts(unsigned char c)
{
    static constexpr std::string_view allowed = "{}[],:+-.0123456789eEtrufalsn";
    return isJsonSpace(c) || allowed.find(char(c)) != std::string_view::npos;
}

bool isNumberByte(unsigned char c)
{
    return (c >= '0' && c <= '9') || c == '.' || c == 'e' || c == 'E' || c == '+' || c == '-';
}

// An integer literal that fits neither 64-bit type.
bool isBigInteger(std::string_view token)
{
    for (size_t i = 0; i < token.size(); ++i) {
        const char c = token[i];
        if (c == '.' || c == 'e' || c == 'E' || c == '+' || (c == '-' && i > 0))
            return false;
    }
    qint64 s;
    quint64 u;
    const char *end = token.data() + token.size();
    return std::from_chars(token.data(), end, s).ec != std::errc()
        && std::from_chars(token.data(), end, u).ec != std::errc();
}

// The JSON number grammar: -?(0|[1-9][0-9]*)(\.[0-9]+)?([eE][+-]?[0-9]+)?
bool isJsonNumber(std::string_view token)
{
    size_t i = 0;
    const auto digits = [&] {
        const size_t start = i;
        while (i < token.size() && token[i] >= '0' && token[i] <= '9')
            ++i;
        return i > start;
    };
    if (i < token.size() && token[i] == '-')
        ++i;
    if (i < token.size() && token[i] == '0')
        ++i;
    else if (!digits())
        return false;
    if (i < token.size() && token[i] == '.') {
        ++i;
        if (!digits())
            return false;
    }
    if (i < token.size() && (token[i] == 'e' || token[i] == 'E')) {
        ++i;
        if (i < token.size() && (token[i] == '+' || token[i] == '-'))
            ++i;
        if (!digits())
            return false;
    }
    return i == token.size();
}

// A real too large for a double has no value to keep; one too small is 0.
enum class RealRange { fits, tooLarge, tooSmall };

RealRange rangeOfReal(std::string_view token)
{
    double value = 0;
    const auto [end, ec] = std::from_chars(token.data(), token.data() + token.size(), value);
    if (ec != std::errc::result_out_of_range)
        return RealRange::fits;
    // from_chars leaves the value alone when out of range: the exponent's sign tells which end.
    const size_t e = token.find_first_of("eE");
    return e != std::string_view::npos && e + 1 < token.size() && token[e + 1] == '-' ? RealRange::tooSmall
                                                                                      : RealRange::tooLarge;
}

int hexDigit(unsigned char c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

// The UTF-16 unit of the escape "\uXXXX" at `p`, or -1 when there is none.
int escapedUnit(const unsigned char *p, size_t available)
{
    if (available < 6 || p[0] != '\\' || p[1] != 'u')
        return -1;
    int unit = 0;
    for (int k = 2; k < 6; ++k) {
        const int digit = hexDigit(p[k]);
        if (digit < 0)
            return -1;
        unit = unit * 16 + digit;
    }
    return unit;
}

struct RepairPass {
    bool json = true; // false: a byte outside texts that JSON never has
    bool changed = false;
};

// One pass over a JSON text that hands the repaired text, piece by piece, to `put(data, size)`: once
// to measure, once to write. What would make one value fail the whole text is repaired in that value
// alone: malformed UTF-8 inside texts becomes U+FFFD per byte (as QString::fromUtf8 does), a raw control
// character its escape, a lone surrogate escape U+FFFD, a backslash that starts no escape a backslash of
// the text; an integer beyond 64 bits gets ".0" so that it reads as a real, a real beyond a double's
// range reads as null (as 0 when it is too small), a malformed number as null.
template <class Put> RepairPass repairPass(std::string_view text, Put &&put)
{
    static constexpr char replacement[] = "\xEF\xBF\xBD";
    const auto *bytes = reinterpret_cast<const unsigned char *>(text.data());
    const size_t size = text.size();
    RepairPass pass;
    size_t i = 0;
    // A byte-order mark is left for the parser, as it stands.
    if (text.starts_with("\xEF\xBB\xBF")) {
        put(text.data(), 3);
        i = 3;
    }
    bool inText = false;
    while (i < size) {
        const unsigned char c = bytes[i];
        if (inText) {
            size_t run = i;
            while (run < size && bytes[run] < 0x80 && bytes[run] >= 0x20 && bytes[run] != '"' && bytes[run] != '\\')
                ++run;
            if (run > i) {
                put(text.data() + i, run - i);
                i = run;
                continue;
            }
            if (c == '"') {
                inText = false;
                put(text.data() + i, 1);
                ++i;
            } else if (c < 0x20) {
                static constexpr char hex[] = "0123456789abcdef";
                const char escape[] = { '\\', 'u', '0', '0', hex[c >> 4], hex[c & 15] };
                put(escape, 6);
                pass.changed = true;
                ++i;
            } else if (c == '\\') {
                static constexpr std::string_view simple = "\"\\/bfnrt";
                const int unit = escapedUnit(bytes + i, size - i);
                if (unit >= 0xD800 && unit <= 0xDBFF) {
                    const int low = escapedUnit(bytes + i + 6, size - i - 6);
                    if (low >= 0xDC00 && low <= 0xDFFF) {
                        put(text.data() + i, 12);
                        i += 12;
                    } else {
                        put("\\ufffd", 6);
                        pass.changed = true;
                        i += 6;
                    }
                } else if (unit >= 0xDC00 && unit <= 0xDFFF) {
                    put("\\ufffd", 6);
                    pass.changed = true;
                    i += 6;
                } else if (unit >= 0) {
                    put(text.data() + i, 6);
                    i += 6;
                } else if (i + 1 < size && simple.find(char(bytes[i + 1])) != std::string_view::npos) {
                    put(text.data() + i, 2);
                    i += 2;
                } else {
                    // Not an escape: the backslash stands for itself (a Windows path written as it is).
                    put("\\\\", 2);
                    pass.changed = true;
                    ++i;
                }
            } else if (const int length = sequenceLength(bytes + i, size - i)) {
                put(text.data() + i, size_t(length));
                i += size_t(length);
            } else {
                put(replacement, 3);
                pass.changed = true;
                ++i;
            }
            continue;
        }
        if (c == '"') {
            inText = true;
            put(text.data() + i, 1);
            ++i;
            continue;
        }
        if (!mayStandOutsideTexts(c)) {
            pass.json = false;
            return pass;
        }
        if (c == '-' || (c >= '0' && c <= '9')) {
            size_t end = i + 1;
            while (end < size && isNumberByte(bytes[end]))
                ++end;
            const std::string_view token = text.substr(i, end - i);
            i = end;
            if (!isJsonNumber(token)) {
                put("null", 4);
                pass.changed = true;
                continue;
            }
            if (isBigInteger(token)) {
                put(token.data(), token.size());
                put(".0", 2);
                pass.changed = true;
                continue;
            }
            switch (rangeOfReal(token)) {
            case RealRange::fits:
                put(token.data(), token.size());
                break;
            case RealRange::tooLarge:
                put("null", 4);
                pass.changed = true;
                break;
            case RealRange::tooSmall:
                put("0", 1);
                pass.changed = true;
                break;
            }
            continue;
        }
        put(text.data() + i, 1);
        ++i;
    }
    return pass;
}

QString integerText(qint64 v)
{
    return QString::number(v);
}

// Removes a leading + or -; true for -.
bool takeSign(std::string_view &s)
{
    if (s.empty() || (s[0] != '+' && s[0] != '-'))
        return false;
    const bool negative = s[0] == '-';
    s.remove_prefix(1);
    return negative;
}

// Parses a whole text as a 64-bit integer: optional sign, decimal digits or 0x/0X and hexadecimal digits.
// `s` is trimmed already; the digits rule alone.
std::optional<qint64> parseInteger(std::string_view s)
{
    const bool negative = takeSign(s);
    int base = 10;
    if (s.size() > 2 && s[0] == '0' && (s[1] == 'x' || s[1] == 'X')) {
        base = 16;
        s.remove_prefix(2);
    }
    if (s.empty() || s[0] == '+' || s[0] == '-')
        return std::nullopt;
    quint64 magnitude = 0;
    const auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), magnitude, base);
    if (ec != std::errc() || end != s.data() + s.size())
        return std::nullopt;
    if (negative) {
        if (magnitude > quint64(std::numeric_limits<qint64>::max()) + 1)
            return std::nullopt;
        return qint64(0 - magnitude);
    }
    if (magnitude > quint64(std::numeric_limits<qint64>::max()))
        return std::nullopt;
    return qint64(magnitude);
}

// Parses sign, digits, optional fraction and optional exponent; nothing else. `s` is trimmed already.
std::optional<double> parseReal(std::string_view s)
{
    const bool negative = takeSign(s);
    size_t i = 0;
    size_t digits = 0;
    while (i < s.size() && std::isdigit(static_cast<unsigned char>(s[i])))
        ++i, ++digits;
    if (i < s.size() && s[i] == '.') {
        ++i;
        while (i < s.size() && std::isdigit(static_cast<unsigned char>(s[i])))
            ++i, ++digits;
    }
    if (digits == 0)
        return std::nullopt;
    if (i < s.size() && (s[i] == 'e' || s[i] == 'E')) {
        ++i;
        if (i < s.size() && (s[i] == '+' || s[i] == '-'))
            ++i;
        size_t expDigits = 0;
        while (i < s.size() && std::isdigit(static_cast<unsigned char>(s[i])))
            ++i, ++expDigits;
        if (expDigits == 0)
            return std::nullopt;
    }
    if (i != s.size())
        return std::nullopt;
    double value = 0;
    const auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), value);
    if (ec == std::errc::result_out_of_range) {
        // Tiny magnitudes round to zero; huge ones have no usable value.
        return std::nullopt;
    }
    if (ec != std::errc() || end != s.data() + s.size() || !std::isfinite(value))
        return std::nullopt;
    return negative ? -value : value;
}

std::optional<qint64> parseInteger(QStringView text)
{
    const QByteArray bytes = trimmed(text).toLatin1();
    return parseInteger(std::string_view(bytes.constData(), size_t(bytes.size())));
}

std::optional<double> parseReal(QStringView text)
{
    const QByteArray bytes = trimmed(text).toLatin1();
    return parseReal(std::string_view(bytes.constData(), size_t(bytes.size())));
}

// A JSON text value that is plain ASCII, trimmed, without making a QString: numbers sent as texts are
// read this way in large catalogues. Absent for other values, which take the general path.
std::optional<std::string_view> asciiText(const JsonValue &value)
{
    std::string_view s;
    if (value.error() != simdjson::SUCCESS || value.value_unsafe().get_string().get(s) != simdjson::SUCCESS)
        return std::nullopt;
    for (const char c : s) {
        if (static_cast<unsigned char>(c) >= 0x80)
            return std::nullopt;
    }
    while (!s.empty() && isTrimmable(static_cast<unsigned char>(s.front())))
        s.remove_prefix(1);
    while (!s.empty() && isTrimmable(static_cast<unsigned char>(s.back())))
        s.remove_suffix(1);
    return s;
}

} // namespace

std::optional<JsonDocument> parseJson(QByteArrayView utf8, qsizetype readableAfterEnd)
{
    // No text is no JSON (and an empty view may have no bytes at all to hand on).
    if (utf8.isEmpty())
        return std::nullopt;
    JsonDocument doc;
    doc.m_parser = std::make_unique<simdjson::dom::parser>();
    if (simdjson::validate_utf8(utf8.data(), size_t(utf8.size()))) {
        const bool copy = readableAfterEnd < qsizetype(simdjson::SIMDJSON_PADDING);
        const simdjson::error_code error = doc.m_parser->parse(utf8.data(), size_t(utf8.size()), copy).get(doc.m_root);
        if (error == simdjson::SUCCESS)
            return doc;
    }
    // The rare slow path: parse a repaired copy (the parsed document keeps nothing of it).
    const std::optional<QByteArray> repaired = repairedJson(utf8);
    if (!repaired)
        return std::nullopt;
    if (doc.m_parser->parse(repaired->constData(), size_t(repaired->size()), false).get(doc.m_root)
        != simdjson::SUCCESS)
        return std::nullopt;
    return doc;
}

std::optional<QByteArray> repairedJson(QByteArrayView text)
{
    const std::string_view view(text.data(), size_t(text.size()));
    size_t size = 0;
    const RepairPass measured = repairPass(view, [&](const char *, size_t n) { size += n; });
    if (!measured.json || !measured.changed)
        return std::nullopt;
    QByteArray repaired(qsizetype(size + simdjson::SIMDJSON_PADDING), Qt::Uninitialized);
    char *out = repaired.data();
    repairPass(view, [&](const char *data, size_t n) {
        std::memcpy(out, data, n);
        out += n;
    });
    repaired.resize(qsizetype(size)); // the padding stays allocated after the end
    return repaired;
}

bool isPresent(const JsonValue &value)
{
    return value.error() == simdjson::SUCCESS && !value.value_unsafe().is_null();
}

QString formatReal(double value)
{
    if (value == 0)
        return std::signbit(value) ? QStringLiteral("-0.0") : QStringLiteral("0.0");
    if (std::isnan(value))
        return QStringLiteral("NaN");
    if (std::isinf(value))
        return value < 0 ? QStringLiteral("-Infinity") : QStringLiteral("Infinity");

    char buffer[64];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::scientific);
    std::string_view sci(buffer, size_t(result.ptr - buffer));
    std::string sign;
    if (sci.front() == '-') {
        sign = "-";
        sci.remove_prefix(1);
    }
    const size_t ePos = sci.find('e');
    std::string digits;
    for (char c : sci.substr(0, ePos))
        if (c != '.')
            digits += c;
    int exponent = 0;
    const std::string_view expText = sci.substr(ePos + 1);
    std::from_chars(expText.data() + (expText.front() == '+' ? 1 : 0), expText.data() + expText.size(), exponent);

    const int k = int(digits.size());
    const int n = exponent + 1; // position of the decimal point relative to the digits
    std::string out;
    if (k <= n && n <= 21) {
        out = digits + std::string(size_t(n - k), '0') + ".0";
    } else if (0 < n && n <= 21) {
        out = digits.substr(0, size_t(n)) + "." + digits.substr(size_t(n));
    } else if (-6 < n && n <= 0) {
        out = "0." + std::string(size_t(-n), '0') + digits;
    } else {
        out = digits.substr(0, 1);
        if (k > 1)
            out += "." + digits.substr(1);
        out += (n - 1 < 0) ? "e-" : "e+";
        out += std::to_string(std::abs(n - 1));
    }
    return QString::fromStdString(sign + out);
}

QString _s(const JsonValue &value)
{
    if (value.error() != simdjson::SUCCESS)
        return {};
    const simdjson::dom::element e = value.value_unsafe();
    switch (e.type()) {
    case simdjson::dom::element_type::NULL_VALUE:
        return {};
    case simdjson::dom::element_type::STRING: {
        const std::string_view s = e.get_string().value_unsafe();
        return QString::fromUtf8(s.data(), qsizetype(s.size()));
    }
    case simdjson::dom::element_type::INT64:
        return integerText(e.get_int64().value_unsafe());
    case simdjson::dom::element_type::UINT64:
        return QString::number(e.get_uint64().value_unsafe());
    case simdjson::dom::element_type::DOUBLE:
        return formatReal(e.get_double().value_unsafe());
    case simdjson::dom::element_type::BOOL:
        return e.get_bool().value_unsafe() ? QStringLiteral("true") : QStringLiteral("false");
    case simdjson::dom::element_type::ARRAY:
    case simdjson::dom::element_type::OBJECT:
        return QString::fromStdString(simdjson::minify(e));
    }
    return {};
}

qint64 integerFromText(QStringView text)
{
    return parseInteger(text).value_or(0);
}

qint64 _i(const JsonValue &value)
{
    if (value.error() == simdjson::SUCCESS && value.value_unsafe().type() == simdjson::dom::element_type::INT64)
        return value.value_unsafe().get_int64().value_unsafe();
    if (const auto text = asciiText(value))
        return parseInteger(*text).value_or(0);
    return parseInteger(_s(value)).value_or(0);
}

double _d(const JsonValue &value)
{
    if (value.error() == simdjson::SUCCESS) {
        const simdjson::dom::element e = value.value_unsafe();
        switch (e.type()) {
        case simdjson::dom::element_type::INT64:
            return double(e.get_int64().value_unsafe());
        case simdjson::dom::element_type::UINT64:
            return double(e.get_uint64().value_unsafe());
        case simdjson::dom::element_type::DOUBLE:
            return e.get_double().value_unsafe();
        default:
            break;
        }
    }
    if (const auto text = asciiText(value))
        return parseReal(*text).value_or(0.0);
    return parseReal(_s(value)).value_or(0.0);
}

} // namespace vesk
