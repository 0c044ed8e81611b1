/*
 * Formats numbers, dates and times through picture strings. Numbers fill '#' positions from the
 * right; dates and times read the picture as runs of one letter, where lower case pads with zeros
 * and upper case with blanks. Each formatter returns a string as long as its picture: a number
 * that does not fit gives all '*', an invalid day or time all blanks.
 */
#include "kit/picture.h"

#include <array>
#include <cctype>

#include "base/day_number.h"
#include "base/text.h"

namespace vorn::kit {
namespace {

constexpr std::array<std::string_view, 12> kMonthNames = {
    "January", "February", "March",     "April",   "May",      "June",
    "July",    "August",   "September", "October", "November", "December"};

bool IsLower(char c) { return c >= 'a' && c <= 'z'; }
char Lower(char c) { return static_cast<char>(std::tolower(static_cast<unsigned char>(c))); }

// Length of the run of the same letter (case kept) starting at picture[i].
size_t RunLength(std::string_view picture, size_t i) {
  // 'm' and 'M' form separate runs, since case decides the padding.
  size_t n = 1;
  while (i + n < picture.size() && picture[i + n] == picture[i]) ++n;
  return n;
}

// `value` in exactly `width` characters: zero- or blank-padded on the left;
// '*' everywhere when it does not fit.
std::string PaddedNumber(int value, size_t width, bool zeros) {
  std::string digits = std::to_string(value);
  // Month 12 in a one-letter run gives "*".
  if (digits.size() > width) return std::string(width, '*');
  return std::string(width - digits.size(), zeros ? '0' : ' ') + digits;
}

std::string_view MonthRun(int month, size_t width, std::string* scratch, bool upper) {
  std::string name(MonthName(month));
  if (upper) name = base::AsciiUpper(name);
  // The name is cut or blank-padded to the run's width, so "nnn" gives the first three letters.
  name.resize(width, ' ');
  *scratch = name;
  return *scratch;
}

// The decimal digits of the magnitude of value.
std::string Digits(int64_t value) {
  if (value >= 0) return std::to_string(value);
  // Negate in unsigned arithmetic so the smallest value survives.
  return std::to_string(0 - static_cast<uint64_t>(value));
}

}  // namespace

std::string_view MonthName(int month) {
  if (month < 1 || month > 12) return {};
  return kMonthNames[month - 1];
}

std::string FormatNumber(int64_t value, std::string_view picture) {
  const std::string digits = Digits(value);
  size_t positions = 0;
  for (char c : picture) positions += c == '#';
  // The minus needs a '#' of its own: -1234 fits "##,###" as "-1,234", but "#,###" gives "*****".
  const size_t needed = digits.size() + (value < 0 ? 1 : 0);
  if (needed > positions) return std::string(picture.size(), '*');
  std::string out(picture);
  size_t left = digits.size();  // digits still to place, taken from the right
  bool sign_placed = value >= 0;
  for (size_t i = picture.size(); i-- > 0;) {
    const char p = picture[i];
    if (p != '#' && p != ',') continue;  // copied as it stands
    if (p == '#' && left > 0) {
      out[i] = digits[--left];
    } else if (p == ',' && left > 0) {
      out[i] = ',';
    } else if (!sign_placed && p == '#') {
      out[i] = '-';
      sign_placed = true;
    } else {
      out[i] = ' ';
    }
  }
  return out;
}

std::string FormatDate(int32_t day_number, std::string_view picture) {
  base::CalendarDate date;
  if (!base::DateOfDay(day_number, &date)) return std::string(picture.size(), ' ');
  std::string out;
  std::string scratch;
  for (size_t i = 0; i < picture.size();) {
    const char p = picture[i];
    const size_t n = RunLength(picture, i);
    const bool zeros = IsLower(p);
    switch (Lower(p)) {
      case 'm': out += PaddedNumber(date.month, n, zeros); break;
      case 'd': out += PaddedNumber(date.day, n, zeros); break;
      case 'y': {
        int year = date.year;
        // Short runs keep the low digits: "yy" takes year % 100, so a year ending in 05 prints
        // "05", or " 5" with "YY".
        if (n < 4) year %= (n == 1 ? 10 : n == 2 ? 100 : 1000);
        out += PaddedNumber(year, n, zeros);
        break;
      }
      // Upper-case 'N' gives the name in capitals; lower-case 'n' keeps its mixed case.
      case 'n': out += MonthRun(date.month, n, &scratch, !zeros); break;
      default: out.append(n, p); break;
    }
    i += n;
  }
  return out;
}

std::string FormatTime(int32_t seconds, std::string_view picture) {
  if (seconds < 0 || seconds >= 86400) return std::string(picture.size(), ' ');
  int hours = seconds / 3600;
  const int minutes = seconds / 60 % 60;
  const int secs = seconds % 60;
  // Any 't' or 'T' switches to 12-hour form, with hour 0 shown as 12: 13:05 with "hh:mm te" gives
  // "01:05 pm".
  const bool twelve_hour = picture.find_first_of("tT") != std::string_view::npos;
  const bool pm = hours >= 12;
  if (twelve_hour) hours = hours % 12 == 0 ? 12 : hours % 12;
  std::string out;
  bool after_t = false;
  for (size_t i = 0; i < picture.size();) {
    const char p = picture[i];
    size_t n = RunLength(picture, i);
    const bool zeros = IsLower(p);
    switch (Lower(p)) {
      case 'h': out += PaddedNumber(hours, n, zeros); break;
      case 'm': out += PaddedNumber(minutes, n, zeros); break;
      case 's': out += PaddedNumber(secs, n, zeros); break;
      case 't':
        // Each 't' and 'e' is one character; 'e' becomes m or M only after a 't' and is copied
        // unchanged before one.
        n = 1;
        out += zeros ? (pm ? 'p' : 'a') : (pm ? 'P' : 'A');
        after_t = true;
        break;
      case 'e':
        n = 1;
        out += after_t ? (zeros ? 'm' : 'M') : p;
        break;
      default: out.append(n, p); break;
    }
    i += n;
  }
  return out;
}

}  // namespace vorn::kit
