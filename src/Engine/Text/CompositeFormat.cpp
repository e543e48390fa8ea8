/*
 * Fills numbered placeholders such as {0,-8:F2} with arguments. FormatList parses the text and
 * pads each value, while FormatValue picks the route: text goes out as it is, a number without a
 * format in plain form, a letter with optional digits through Standard, and anything else through
 * Pattern. Fixed decimals and patterns work on Digits, a number held as decimal text, so that
 * shifting and rounding are done digit by digit; the exponent and general forms leave the rounding
 * to fmt. Formats that cannot be parsed raise a FormatError.
 */
#include "Engine/Text/CompositeFormat.h"

#include <cmath>
#include <cstdint>
#include <vector>

#include <fmt/format.h>

namespace Engine {
namespace {

// [Sections] placeholders and braces, then numbers: exact digit strings, rounding, the standard letters, digit
// patterns.

[[noreturn]] void Fail(std::string_view format, size_t at, std::string_view reason) {
    // Positions are byte indexes from 0 and are reported from 1, so a fault at the very start
    // reads "at character 1".
    throw FormatError(fmt::format("Cannot format \"{}\": {} at character {}", format, reason, at + 1));
}

// The argument as it reads without a format: whole numbers in decimal, fractions in their shortest exact form.
std::string FormatArgAsDecimal(const FormatArg& a);

bool IsDigit(char c) { return c >= '0' && c <= '9'; }
bool IsLetter(char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); }

// Counts the bytes that start a UTF-8 character by skipping continuation bytes (binary 10xxxxxx).
// A letter stored in two bytes thus counts once when FormatList pads.
size_t CodePoints(std::string_view s) {
    size_t count = 0;
    for (char c : s)
        if ((static_cast<unsigned char>(c) & 0xC0) != 0x80) ++count;
    return count;
}

// A number as decimal digits: the whole part without leading zeros (empty for none) and the fraction.
struct Digits {
    bool Negative = false;
    std::string Whole;
    std::string Fraction;
    bool Special = false;  // NaN or an infinity: Text holds what it reads
    std::string Text;

    // Relies on Whole having no leading zeros: any digit there means the number is not zero. A NaN
    // or infinity has no digits and also reads as zero, so Special has to be looked at separately.
    bool IsZero() const {
        if (!Whole.empty()) return false;
        for (char c : Fraction)
            if (c != '0') return false;
        return true;
    }

    // Moves the decimal point right (or left, for a negative count), exactly.
    void Shift(int places) {
        if (Special) return;
        // Each step moves one digit over the point, or a zero when the fraction has run out: 12.5
        // moved by 2 gives 1250.
        while (places > 0) {
            char next = Fraction.empty() ? '0' : Fraction.front();
            if (!Fraction.empty()) Fraction.erase(0, 1);
            // Keeps Whole free of leading zeros: 0.05 moved by 2 drops the 0 and leaves just "5".
            if (!(Whole.empty() && next == '0')) Whole.push_back(next);
            --places;
        }
        // The same to the left, with zeros once Whole is used up: 5 moved by -3 builds the
        // fraction "5", "05", "005".
        while (places < 0) {
            char last = Whole.empty() ? '0' : Whole.back();
            if (!Whole.empty()) Whole.pop_back();
            Fraction.insert(Fraction.begin(), last);
            ++places;
        }
    }

    // Keeps `decimals` fraction digits, rounding half away from zero on the digits as they stand.
    void Round(int decimals) {
        if (Special) return;
        // The count must not be negative, as the cast would turn it into a huge size.
        const size_t keep = static_cast<size_t>(decimals);
        if (Fraction.size() <= keep) {
            Fraction.append(keep - Fraction.size(), '0');
            return;
        }
        // The first dropped digit alone decides. Later ones cannot matter, since 5 itself already
        // rounds up.
        const bool up = Fraction[keep] >= '5';
        Fraction.resize(keep);
        if (!up) return;
        // Whole and fraction are joined so that a carry can run across the point. For 9.99 with
        // one decimal, "99" becomes "00".
        std::string all = Whole + Fraction;
        int i = static_cast<int>(all.size()) - 1;
        for (; i >= 0; --i) {
            if (all[i] == '9') {
                all[i] = '0';
            } else {
                ++all[i];
                break;
            }
        }
        // The carry ran off the front, so a new digit is needed: "00" becomes "100", which splits
        // into "10" and "0". With nothing kept at all, as for 0.7 without decimals, this gives the
        // "1".
        if (i < 0) all.insert(all.begin(), '1');
        // Counted from the right, because the text may just have grown by one digit.
        const size_t wholeLength = all.size() - keep;
        Whole = all.substr(0, wholeLength);
        Fraction = all.substr(wholeLength);
        size_t first = Whole.find_first_not_of('0');
        Whole = first == std::string::npos ? std::string() : Whole.substr(first);
    }
};

// Zero gives an empty text, in line with the rule that Whole has no leading zeros.
std::string UnsignedText(uint64_t v) { return v == 0 ? std::string() : fmt::format("{}", v); }

bool IsFloating(const FormatArg& a) {
    return a.GetKind() == FormatArg::Kind::Double || a.GetKind() == FormatArg::Kind::Single;
}

// The digits of a number with at least `fractionNeeded` exact (or, for binary fractions, closely rounded)
// fraction digits after moving the point `shift` places.
Digits DigitsOf(const FormatArg& a, int shift, int fractionNeeded) {
    Digits d;
    switch (a.GetKind()) {
        case FormatArg::Kind::Signed: {
            int64_t v = a.Signed();
            d.Negative = v < 0;
            // Negates in unsigned arithmetic, because the smallest 64-bit value has no positive
            // counterpart and -v would overflow.
            uint64_t magnitude = v < 0 ? ~static_cast<uint64_t>(v) + 1 : static_cast<uint64_t>(v);
            d.Whole = UnsignedText(magnitude);
            d.Shift(shift);
            return d;
        }
        case FormatArg::Kind::Unsigned:
            d.Whole = UnsignedText(a.Unsigned());
            d.Shift(shift);
            return d;
        default:
            break;
    }
    const double v = a.Floating();
    if (std::isnan(v)) {
        d.Special = true;
        d.Text = "NaN";
        return d;
    }
    if (std::isinf(v)) {
        d.Special = true;
        d.Text = v < 0 ? "-Infinity" : "Infinity";
        return d;
    }
    // Negative zero sets the flag too; Fixed and Pattern drop the sign again once the rounded
    // digits are all zero.
    d.Negative = std::signbit(v);
    // Wide enough that the digit deciding the rounding is exact; fmt prints the binary value's exact decimals.
    const int precision = fractionNeeded + (shift < 0 ? -shift : 0) + 24;
    std::string text = fmt::format("{:.{}f}", std::fabs(v), precision);
    const size_t point = text.find('.');
    d.Whole = text.substr(0, point);
    d.Fraction = point == std::string::npos ? std::string() : text.substr(point + 1);
    // fmt writes "0.5" with a leading zero, which has to go to keep Whole empty for numbers below
    // one.
    size_t first = d.Whole.find_first_not_of('0');
    d.Whole = first == std::string::npos ? std::string() : d.Whole.substr(first);
    d.Shift(shift);
    return d;
}

std::string Grouped(const std::string& whole) {
    std::string out;
    const size_t n = whole.size();
    for (size_t i = 0; i < n; ++i) {
        // A comma goes in where the digits still to come are a multiple of three: "1234567" gets
        // one before index 1 and one before index 4, giving "1,234,567".
        if (i > 0 && (n - i) % 3 == 0) out.push_back(',');
        out.push_back(whole[i]);
    }
    return out;
}

// "F", "N", "P" and "C": a fixed count of decimals, with or without separators. Zero after rounding has no sign.
std::string Fixed(Digits d, int decimals, bool grouped) {
    if (d.Special) return d.Text;
    // Rounding comes before the sign test, so -0.004 with two decimals reads "0.00" and not
    // "-0.00".
    d.Round(decimals);
    std::string whole = d.Whole.empty() ? "0" : d.Whole;
    std::string out = (d.Negative && !d.IsZero()) ? "-" : "";
    out += grouped ? Grouped(whole) : whole;
    if (decimals > 0) out += "." + d.Fraction;
    return out;
}

std::string ShortestFloating(const FormatArg& a) {
    const double v = a.Floating();
    if (std::isnan(v)) return "NaN";
    if (std::isinf(v)) return v < 0 ? "-Infinity" : "Infinity";
    // A single is narrowed back to float before printing. The shortest text for 0.1f is "0.1", but
    // for the same value as a double it is a long row of digits.
    std::string s =
        a.GetKind() == FormatArg::Kind::Single ? fmt::format("{}", static_cast<float>(v)) : fmt::format("{}", v);
    for (char& c : s)
        if (c == 'e') c = 'E';
    if (s == "-0") s = "0";
    return s;
}

// Whole numbers go through a double here, so beyond 2^53 their last digits may be rounded even
// when a high precision is asked for.
std::string Exponent(const FormatArg& a, int precision, bool upper, int minExponentDigits) {
    const double v = IsFloating(a)                            ? a.Floating()
                     : a.GetKind() == FormatArg::Kind::Signed ? static_cast<double>(a.Signed())
                                                              : static_cast<double>(a.Unsigned());
    if (std::isnan(v)) return "NaN";
    if (std::isinf(v)) return v < 0 ? "-Infinity" : "Infinity";
    std::string s = fmt::format("{:.{}e}", v, precision);
    const size_t e = s.find('e');
    std::string mantissa = s.substr(0, e);
    // fmt writes the exponent with at least two digits. It is read back as a number and padded
    // anew: 1500 with precision 6 and three exponent digits turns "1.500000e+03" into
    // "1.500000E+003".
    int exponent = std::stoi(s.substr(e + 1));
    std::string digits = std::to_string(exponent < 0 ? -exponent : exponent);
    while (static_cast<int>(digits.size()) < minExponentDigits) digits.insert(digits.begin(), '0');
    return mantissa + (upper ? "E" : "e") + (exponent < 0 ? "-" : "+") + digits;
}

std::string General(const FormatArg& a, int precision, bool upper) {
    // Both "G" (precision -1) and "G0" land here. Whole numbers skip the double so that all 64-bit
    // digits survive.
    if (!IsFloating(a) && precision <= 0) return FormatArgAsDecimal(a);
    if (precision <= 0) return ShortestFloating(a);
    const double v = IsFloating(a)                            ? a.Floating()
                     : a.GetKind() == FormatArg::Kind::Signed ? static_cast<double>(a.Signed())
                                                              : static_cast<double>(a.Unsigned());
    if (std::isnan(v)) return "NaN";
    if (std::isinf(v)) return v < 0 ? "-Infinity" : "Infinity";
    std::string s = fmt::format("{:.{}g}", v, precision);
    for (char& c : s)
        if (c == 'e' || c == 'E') c = upper ? 'E' : 'e';
    return s;
}

// ---- digit patterns ("00.0", "#,##0", "0;-0;zero") ----

std::vector<std::string> Sections(std::string_view pattern) {
    std::vector<std::string> out(1);
    char quote = 0;
    for (size_t i = 0; i < pattern.size(); ++i) {
        char c = pattern[i];
        if (quote) {
            if (c == quote) quote = 0;
            out.back().push_back(c);
        } else if (c == '\\' && i + 1 < pattern.size()) {
            out.back().push_back(c);
            out.back().push_back(pattern[++i]);
        } else if (c == '\'' || c == '"') {
            quote = c;
            out.back().push_back(c);
        } else if (c == ';' && out.size() < 3) {
            out.emplace_back();
        } else {
            out.back().push_back(c);
        }
    }
    return out;
}

// What one scan of a section finds out before any digit is written. ApplyPattern then walks the
// same section with these counts.
struct PatternShape {
    int WholePlaces = 0;      // '0' and '#' before the point
    int FirstWholeZero = -1;  // index among them of the first '0'
    int FractionPlaces = 0;
    int MinFraction = 0;  // up to the last '0' after the point
    bool bGrouped = false;
    int Scaling = 0;  // commas right before the point or the end of the digits: each divides by 1000
    int Percent = 0;
    bool bHasPoint = false;
    bool bHasDigits = false;
};

PatternShape Analyze(const std::string& s) {
    PatternShape p;
    char quote = 0;
    bool afterPoint = false;
    int pendingCommas = 0;  // commas seen since the last whole-part placeholder
    for (size_t i = 0; i < s.size(); ++i) {
        char c = s[i];
        if (quote) {
            if (c == quote) quote = 0;
            continue;
        }
        switch (c) {
            case '\\':
                // The escaped character is stepped over, so "\0" is a literal and not a
                // placeholder. ApplyPattern has to treat quotes and escapes the same way, or its
                // positions would no longer fit these counts.
                ++i;
                break;
            case '\'':
            case '"':
                quote = c;
                break;
            case '0':
            case '#':
                p.bHasDigits = true;
                if (afterPoint) {
                    ++p.FractionPlaces;
                    // A zero makes all places before it required as well: "0.0#0#" has four
                    // fraction places, of which three are always shown.
                    if (c == '0') p.MinFraction = p.FractionPlaces;
                } else {
                    // A comma between two whole placeholders asks for separators, as in "#,##0".
                    // Commas that no further placeholder follows are left pending and become
                    // scaling.
                    if (pendingCommas > 0 && p.WholePlaces > 0) p.bGrouped = true;
                    pendingCommas = 0;
                    if (c == '0' && p.FirstWholeZero < 0) p.FirstWholeZero = p.WholePlaces;
                    ++p.WholePlaces;
                }
                break;
            case '.':
                if (!afterPoint) {
                    afterPoint = true;
                    p.bHasPoint = true;
                    // In "0,.0" the comma stands right before the point and divides by 1000, so
                    // 1234 reads "1.2".
                    p.Scaling += pendingCommas;
                    pendingCommas = 0;
                }
                break;
            case ',':
                if (!afterPoint && p.WholePlaces > 0) ++pendingCommas;
                break;
            case '%':
                ++p.Percent;
                break;
            default:
                break;
        }
    }
    // Without a point, trailing commas scale too: "0,," shows 5000000 as "5".
    if (!afterPoint) p.Scaling += pendingCommas;
    return p;
}

// Expects digits already shifted and rounded to the section's fraction places, and a shape made
// from this same section.
std::string ApplyPattern(const std::string& section, const PatternShape& p, const Digits& rounded, bool sign) {
    if (rounded.Special) return rounded.Text;
    std::string whole = rounded.Whole;
    // Every place from the first '0' to the point must be filled: "#,##0" has four places with the
    // zero at index 3, so at least one digit.
    const int minWhole = p.FirstWholeZero < 0 ? 0 : p.WholePlaces - p.FirstWholeZero;
    while (static_cast<int>(whole.size()) < minWhole) whole.insert(whole.begin(), '0');
    std::string fraction = rounded.Fraction;
    // Zeros in optional places are trimmed: for "0.0##" the fraction "500" shrinks to "5" but no
    // further.
    while (static_cast<int>(fraction.size()) > p.MinFraction && !fraction.empty() && fraction.back() == '0')
        fraction.pop_back();
    if (p.bGrouped) whole = Grouped(whole);

    // The sign goes before everything in the section, literals included.
    std::string out = sign ? "-" : "";
    char quote = 0;
    bool afterPoint = false;
    int wholeIndex = 0;
    int fractionIndex = 0;
    // Positive when there are more digits than places, negative when there are fewer. "1234" in
    // "00" gives 2, so the first place writes "12" and then "3". "07" in "#00" gives -1, so the
    // '#' writes nothing.
    const int overflow = static_cast<int>(whole.size()) - p.WholePlaces;
    for (size_t i = 0; i < section.size(); ++i) {
        char c = section[i];
        if (quote) {
            if (c == quote) {
                quote = 0;
            } else {
                out.push_back(c);
            }
            continue;
        }
        switch (c) {
            case '\\':
                if (i + 1 < section.size()) out.push_back(section[++i]);
                break;
            case '\'':
            case '"':
                quote = c;
                break;
            case '0':
            case '#':
                if (afterPoint) {
                    if (fractionIndex < static_cast<int>(fraction.size())) out.push_back(fraction[fractionIndex]);
                    ++fractionIndex;
                } else if (p.bGrouped) {
                    // With separators in it the text no longer lines up with the places, so the
                    // first place writes all of it and the others nothing.
                    if (wholeIndex == 0) out += whole;
                    ++wholeIndex;
                } else {
                    if (wholeIndex == 0 && overflow > 0) out += whole.substr(0, overflow);
                    const int at = overflow + wholeIndex;
                    if (at >= 0 && at < static_cast<int>(whole.size())) out.push_back(whole[at]);
                    ++wholeIndex;
                }
                break;
            case '.':
                if (!afterPoint) {
                    afterPoint = true;
                    // A pattern such as ".00" has no place for whole digits, yet they must not be
                    // lost: 12.5 reads "12.50".
                    if (p.WholePlaces == 0) out += whole;
                    // The point disappears with the last fraction digit, so 3 in "0.##" is "3" and
                    // not "3.".
                    if (!fraction.empty()) out.push_back('.');
                } else {
                    out.push_back(c);
                }
                break;
            case ',':
                if (afterPoint || !p.bHasDigits) out.push_back(c);
                break;
            default:
                out.push_back(c);
                break;
        }
    }
    if (!p.bHasPoint && p.WholePlaces == 0 && p.bHasDigits) out += whole;
    return out;
}

std::string Pattern(const FormatArg& a, std::string_view pattern) {
    const std::vector<std::string> sections = Sections(pattern);
    // Prepares the digits for one section, since each has its own scaling and decimals, and
    // reports through the last two arguments whether the rounded number is zero or negative.
    auto render = [&](const std::string& section, bool withSign, bool& zero, bool& negative) {
        PatternShape shape = Analyze(section);
        // Each '%' moves the point two places right and each scaling comma three left: 0.256 in
        // "0.0%" moves by 2 and reads "25.6%".
        Digits d = DigitsOf(a, 2 * shape.Percent - 3 * shape.Scaling, shape.FractionPlaces);
        d.Round(shape.FractionPlaces);
        zero = d.IsZero();
        negative = d.Negative && !zero;
        if (!shape.bHasDigits && !d.Special) return ApplyPattern(section, shape, d, false);
        return ApplyPattern(section, shape, d, withSign && negative);
    };
    bool zero = false, negative = false;
    // The first section is rendered in any case, because its rounding decides which section
    // applies: 0.4 in "0;-0;zero" rounds to 0 and reads "zero". It writes a minus itself only when
    // it stands alone.
    std::string first = render(sections[0], sections.size() == 1, zero, negative);
    if (sections.size() >= 3 && zero) {
        bool z = false, n = false;
        return render(sections[2], false, z, n);
    }
    if (sections.size() >= 2 && negative) {
        bool z = false, n = false;
        // An empty second section borrows the first, with a minus. One with content must bring its
        // own sign: -5 in "0;(0)" reads "(5)".
        if (sections[1].empty()) return render(sections[0], true, z, n);
        return render(sections[1], false, z, n);
    }
    return first;
}

// ---- the standard letters ----

bool IsStandard(std::string_view f) {
    // Accepts a letter followed by nothing but digits. The limit of ten characters leaves at most
    // nine digits, which always fit the int that Standard reads.
    if (f.empty() || !IsLetter(f[0])) return false;
    for (size_t i = 1; i < f.size(); ++i)
        if (!IsDigit(f[i])) return false;
    return f.size() <= 10;
}

std::string Standard(const FormatArg& a, std::string_view f) {
    const char letter = f[0];
    const bool hasPrecision = f.size() > 1;
    // -1 means that no precision was given, which differs from an explicit 0: "F" shows two
    // decimals, "F0" none.
    const int precision = hasPrecision ? std::stoi(std::string(f.substr(1))) : -1;
    auto wholeOnly = [&] {
        if (IsFloating(a)) throw FormatError(fmt::format("The format \"{}\" is for whole numbers only", f));
    };
    switch (letter) {
        case 'D':
        case 'd': {
            wholeOnly();
            Digits d = DigitsOf(a, 0, 0);
            // The precision counts digits without the sign, so -42 with "D5" reads "-00042".
            std::string digits = d.Whole.empty() ? "0" : d.Whole;
            while (static_cast<int>(digits.size()) < precision) digits.insert(digits.begin(), '0');
            return (d.Negative ? "-" : "") + digits;
        }
        case 'X':
        case 'x': {
            wholeOnly();
            uint64_t bits = a.GetKind() == FormatArg::Kind::Signed ? static_cast<uint64_t>(a.Signed()) : a.Unsigned();
            // Widening to 64 bits fills a negative number with ones; the mask cuts it back to its
            // own width, so -1 in 8 bits reads "FF". At 64 bits the shift would be undefined,
            // hence the test.
            if (a.Bits() < 64) bits &= (uint64_t{1} << a.Bits()) - 1;
            std::string digits = letter == 'X' ? fmt::format("{:X}", bits) : fmt::format("{:x}", bits);
            while (static_cast<int>(digits.size()) < precision) digits.insert(digits.begin(), '0');
            return digits;
        }
        case 'F':
        case 'f':
            return Fixed(DigitsOf(a, 0, hasPrecision ? precision : 2), hasPrecision ? precision : 2, false);
        case 'N':
        case 'n':
            return Fixed(DigitsOf(a, 0, hasPrecision ? precision : 2), hasPrecision ? precision : 2, true);
        case 'P':
        case 'p': {
            Digits d = DigitsOf(a, 2, hasPrecision ? precision : 2);
            // Leaves before the percent sign is added, so NaN and the infinities stand alone.
            if (d.Special) return d.Text;
            return Fixed(d, hasPrecision ? precision : 2, true) + " %";
        }
        case 'C':
        case 'c': {
            std::string number =
                Fixed(DigitsOf(a, 0, hasPrecision ? precision : 2), hasPrecision ? precision : 2, true);
            if (!number.empty() && number[0] == '-') return "-\xC2\xA4" + number.substr(1);
            return "\xC2\xA4" + number;
        }
        case 'E':
        case 'e':
            return Exponent(a, hasPrecision ? precision : 6, letter == 'E', 3);
        case 'G':
        case 'g':
            return General(a, precision, letter == 'G');
        case 'R':
        case 'r':
            return IsFloating(a) ? ShortestFloating(a) : FormatArgAsDecimal(a);
        default:
            throw FormatError(fmt::format("Unknown number format \"{}\"", f));
    }
}

std::string FormatArgAsDecimal(const FormatArg& a) {
    switch (a.GetKind()) {
        case FormatArg::Kind::Signed:
            return fmt::format("{}", a.Signed());
        case FormatArg::Kind::Unsigned:
            return fmt::format("{}", a.Unsigned());
        case FormatArg::Kind::Double:
        case FormatArg::Kind::Single:
            return ShortestFloating(a);
        case FormatArg::Kind::Text:
            return a.Text();
    }
    return a.Text();
}

}  // namespace

// The order of the tests matters: text ignores its format altogether, and a letter format has to
// be caught before Pattern would copy the letter as a literal.
std::string CompositeFormat::FormatValue(const FormatArg& value, std::string_view formatString) {
    if (value.GetKind() == FormatArg::Kind::Text) return value.Text();
    if (formatString.empty()) return FormatArgAsDecimal(value);
    if (IsStandard(formatString)) return Standard(value, formatString);
    return Pattern(value, formatString);
}

std::string CompositeFormat::FormatList(std::string_view format, std::span<const FormatArg> args) {
    std::string out;
    out.reserve(format.size() + 16);
    const size_t n = format.size();
    size_t i = 0;
    while (i < n) {
        const char c = format[i];
        if (c == '}') {
            if (i + 1 < n && format[i + 1] == '}') {
                out.push_back('}');
                i += 2;
                continue;
            }
            Fail(format, i, "a '}' without its '{' (write '}}' for a brace)");
        }
        if (c != '{') {
            out.push_back(c);
            ++i;
            continue;
        }
        if (i + 1 < n && format[i + 1] == '{') {
            out.push_back('{');
            i += 2;
            continue;
        }
        // Remembers where the brace stands, so that errors found further on still point to the
        // start of the placeholder.
        const size_t open = i++;
        size_t index = 0;
        const size_t indexStart = i;
        while (i < n && IsDigit(format[i])) {
            index = index * 10 + static_cast<size_t>(format[i] - '0');
            // Tested after each digit, so a long row of digits is refused before the number can
            // overflow; the width below is handled the same way.
            if (index > 1000000) Fail(format, open, "an argument number too large");
            ++i;
        }
        if (i == indexStart) Fail(format, open, "a placeholder without an argument number (write '{{' for a brace)");
        while (i < n && format[i] == ' ') ++i;
        int width = 0;
        bool left = false;
        if (i < n && format[i] == ',') {
            ++i;
            while (i < n && format[i] == ' ') ++i;
            if (i < n && format[i] == '-') {
                left = true;
                ++i;
            }
            const size_t widthStart = i;
            while (i < n && IsDigit(format[i])) {
                width = width * 10 + (format[i] - '0');
                if (width > 1000000) Fail(format, open, "a width too large");
                ++i;
            }
            if (i == widthStart) Fail(format, open, "a ',' without a width");
            while (i < n && format[i] == ' ') ++i;
        }
        std::string_view formatString;
        if (i < n && format[i] == ':') {
            const size_t start = ++i;
            // The format ends at the first '}', even inside quotes, so a pattern cannot contain a
            // brace.
            while (i < n && format[i] != '}') {
                if (format[i] == '{') Fail(format, i, "a '{' inside a placeholder");
                ++i;
            }
            formatString = format.substr(start, i - start);
        }
        if (i >= n || format[i] != '}') Fail(format, open, "a placeholder that is not closed");
        ++i;
        if (index >= args.size())
            throw FormatError(fmt::format("Cannot format \"{}\": the placeholder {{{}}} has no argument ({} given)",
                                          format, index, args.size()));
        std::string value = FormatValue(args[index], formatString);
        const size_t length = CodePoints(value);
        // The width is a minimum: longer values are not cut, and the comparison keeps the unsigned
        // subtraction from wrapping. 42 in {0,5} gets three spaces in front, in {0,-5} three
        // behind.
        const size_t pad = static_cast<size_t>(width) > length ? static_cast<size_t>(width) - length : 0;
        if (!left) out.append(pad, ' ');
        out += value;
        if (left) out.append(pad, ' ');
    }
    return out;
}

}  // namespace Engine
