#pragma once
// The command line of a test program, read the same way by all of them:
// options are declared with the variable each one fills, then parse() reads
// the process's own command line (wide, so paths and titles in any script
// survive) and reports what it could not take on stderr.
//
//   bool moves = false;
//   std::wstring log;
//   int width = 400;
//   if (!e2e::Args("probe").option(L"--log", log).option(L"--width", width, 1).flag(L"--moves", moves).parse())
//     return 2;
//
// Numbers are decimal, or hexadecimal after 0x. An option given twice keeps
// the last value, except one declared with each(), which sees every value.
#include <windows.h>
#include <shellapi.h>

#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cwctype>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/win32/text_encoding.h"

namespace quorvane::e2e {

// A whole string as a number: decimal, or hexadecimal after 0x.
inline std::optional<long> ParseNumber(std::wstring_view text) {
  const std::wstring s(text);
  if (s.empty() || std::iswspace(s.front()) || s.front() == L'+') return std::nullopt;
  const bool hex = s.size() > 2 && s[0] == L'0' && (s[1] == L'x' || s[1] == L'X');
  wchar_t* end = nullptr;
  errno = 0;
  const long v = std::wcstol(s.c_str() + (hex ? 2 : 0), &end, hex ? 16 : 10);
  if (errno != 0 || !end || *end != L'\0' || end == s.c_str() + (hex ? 2 : 0)) return std::nullopt;
  return v;
}

inline std::optional<double> ParseReal(std::wstring_view text) {
  const std::wstring s(text);
  if (s.empty() || std::iswspace(s.front())) return std::nullopt;
  wchar_t* end = nullptr;
  const double v = std::wcstod(s.c_str(), &end);
  if (!end || *end != L'\0' || v != v) return std::nullopt;
  return v;
}

class Args {
 public:
  // `program` names the program in the messages.
  explicit Args(const char* program) : program_(program) {}

  // A switch with no value.
  Args& flag(std::wstring_view name, bool& out) {
    options_.push_back({std::wstring(name), false, [&out](const std::wstring&) { return out = true; }});
    return *this;
  }
  Args& option(std::wstring_view name, std::wstring& out) { return each(name, Text(out)); }
  // A whole number in [min, max].
  Args& option(std::wstring_view name, int& out, long min = INT_MIN, long max = INT_MAX) {
    return each(name, Number(out, min, max));
  }
  Args& option(std::wstring_view name, std::optional<int>& out, long min = INT_MIN, long max = INT_MAX) {
    return each(name, [&out, min, max](const std::wstring& v) {
      int n = 0;
      if (!Number(n, min, max)(v)) return false;
      out = n;
      return true;
    });
  }
  // A number with a fraction, greater than `above`.
  Args& option(std::wstring_view name, double& out, double above) {
    return each(name, [&out, above](const std::wstring& v) {
      const auto n = ParseReal(v);
      if (!n || !(*n > above)) return false;
      out = *n;
      return true;
    });
  }
  // An option that may come many times; `take` refuses a value by returning false.
  Args& each(std::wstring_view name, std::function<bool(const std::wstring&)> take) {
    options_.push_back({std::wstring(name), true, std::move(take)});
    return *this;
  }
  // The next word that is no option, in the order declared; `what` names it
  // in the messages. One that is not required keeps its value when absent.
  Args& positional(const char* what, std::wstring& out, bool required = true) {
    positionals_.push_back({what, Text(out), required});
    return *this;
  }
  Args& positional(const char* what, int& out, bool required, long min = INT_MIN, long max = INT_MAX) {
    positionals_.push_back({what, Number(out, min, max), required});
    return *this;
  }

  // Reads the process's command line; false (after saying why) on anything
  // it cannot take.
  bool parse() {
    int argc = 0;
    wchar_t** argv = ::CommandLineToArgvW(::GetCommandLineW(), &argc);
    if (!argv) {
      std::fprintf(stderr, "%s: cannot read the command line\n", program_);
      return false;
    }
    std::vector<std::wstring> words(argv + (argc > 0 ? 1 : 0), argv + (argc > 0 ? argc : 0));
    ::LocalFree(argv);
    return parse(words);
  }

  bool parse(const std::vector<std::wstring>& words) {
    std::size_t next = 0;
    for (std::size_t i = 0; i < words.size(); ++i) {
      const std::wstring& word = words[i];
      const Option* option = find(word);
      if (!option) {
        if (word.rfind(L"--", 0) == 0 || next >= positionals_.size()) return fail("unexpected", word);
        const Positional& p = positionals_[next++];
        if (!p.take(word)) return fail((std::string("bad <") + p.what + ">").c_str(), word);
        continue;
      }
      if (!option->takesValue) {
        option->take(word);
        continue;
      }
      if (i + 1 >= words.size()) return fail("needs a value:", word);
      if (!option->take(words[++i])) return fail("bad value for", word + L" " + words[i]);
    }
    for (; next < positionals_.size(); ++next)
      if (positionals_[next].required) {
        std::fprintf(stderr, "%s: missing <%s>\n", program_, positionals_[next].what);
        return false;
      }
    return true;
  }

 private:
  struct Option {
    std::wstring name;
    bool takesValue;
    std::function<bool(const std::wstring&)> take;
  };
  struct Positional {
    const char* what;
    std::function<bool(const std::wstring&)> take;
    bool required;
  };

  static std::function<bool(const std::wstring&)> Text(std::wstring& out) {
    return [&out](const std::wstring& v) {
      out = v;
      return true;
    };
  }
  static std::function<bool(const std::wstring&)> Number(int& out, long min, long max) {
    return [&out, min, max](const std::wstring& v) {
      const auto n = ParseNumber(v);
      if (!n || *n < min || *n > max) return false;
      out = static_cast<int>(*n);
      return true;
    };
  }

  const Option* find(const std::wstring& word) const {
    for (const auto& o : options_)
      if (o.name == word) return &o;
    return nullptr;
  }

  bool fail(const char* why, const std::wstring& what) const {
    std::fprintf(stderr, "%s: %s %s\n", program_, why, platform::win32::WideToUtf8(what).c_str());
    return false;
  }

  const char* program_;
  std::vector<Option> options_;
  std::vector<Positional> positionals_;
};

}  // namespace quorvane::e2e
