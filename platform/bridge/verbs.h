// The requests that cross between a program under Wine and the terminal
// serving it: each verb with the shapes of its words and of its reply. Both
// ends are built from this header (coredll.dll and its agent, wine-bridge),
// so that neither spells a verb or counts words by hand, and a line that
// does not fit is told apart from one that does before any word is read.
#pragma once
#include <cstdint>
#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace ce::bridge {

// The shape of one word, a letter each:
//   n  a number                       f  a number, or "-" for none
//   t  a text: hex of UTF-16 units, or "-" for none (distinct from "")
//   x  bytes in hex, or "-" for no buffer
//   w  any word
// and last, if at all: * any number of further words, r the rest of the line.
struct Verb {
    std::string_view name;
    std::string_view request;  // the request's words after the verb
    std::string_view reply;    // the reply's words
};

namespace verbs {
// A stream driver opened: name access share disposition attributes -> handle error.
inline constexpr Verb CreateFileW{"CreateFileW", "tnnnn", "nn"};
// handle code in out wantReturned -> result out returned error
inline constexpr Verb DeviceIoControl{"DeviceIoControl", "nnxxn", "nxnn"};
// code in out wantReturned -> result out returned error
inline constexpr Verb KernelIoControl{"KernelIoControl", "nxxn", "nxnn"};
inline constexpr Verb CloseHandle{"CloseHandle", "n", "nn"};  // handle -> result error
inline constexpr Verb Sleep{"Sleep", "n", "w"};               // ms -> ok
inline constexpr Verb NKDbgPrintfW{"NKDbgPrintfW", "t", "w"};  // text -> ok
// One of the framework's events, in the wire's form (EncodeEvent) -> ok.
inline constexpr Verb Event{"event", "r", "w"};
// The screen as the user sees it: width height pixels (blue, green, red) -> ok.
inline constexpr Verb Shot{"shot", "nnx", "w"};
// A dialog or a message box as it appears: dialog|box, the dialog's
// template ("-" for a box), its window and client area on the screen (left
// top right bottom each), then each control as
// ID:CLASS:LEFT,TOP,RIGHT,BOTTOM in client pixels, CLASS a text -> ok.
inline constexpr Verb Layout{"layout", "wfnnnnnnnn*", "w"};
// What the user faces: dialog|box, the dialog's template, its caption, the
// box's text, the focused control, then each control as ID:KIND:FLAGS:TEXT
// -> the action to do as a script's line, "close" (the window in front, as
// Cancel would) or "end" (nothing more).
inline constexpr Verb Next{"next", "wnttf*", "r"};
}  // namespace verbs

// Every request the terminal answers.
inline constexpr const Verb* kRequests[] = {&verbs::CreateFileW, &verbs::DeviceIoControl, &verbs::KernelIoControl,
                                            &verbs::CloseHandle,  &verbs::Sleep,           &verbs::NKDbgPrintfW,
                                            &verbs::Event,        &verbs::Shot,            &verbs::Layout,
                                            &verbs::Next};

// The words of a line that fit their shapes, read without checking again;
// a copy of them, so the line may go.
class Line {
public:
    // `words` (what follows the verb, for a request) read by `shapes`; why
    // they do not fit otherwise.
    static std::variant<Line, std::string> Read(std::string_view shapes, std::string_view words);

    size_t size() const { return words_.size(); }
    std::string_view Word(size_t i) const { return words_[i]; }
    int64_t Number(size_t i) const;
    std::optional<int64_t> MaybeNumber(size_t i) const;
    std::optional<std::u16string> Text(size_t i) const;
    std::optional<std::vector<uint8_t>> Bytes(size_t i) const;
    // The r shape's words, as the line has them.
    std::string_view Rest() const { return rest_; }

private:
    std::vector<std::string> words_;
    std::string rest_;
};

// A request's line: the verb and its words.
std::string Request(const Verb& verb, std::initializer_list<std::string> words);
// A request line read: the verb it names (null for none) and its words.
struct ReadRequest {
    const Verb* verb = nullptr;
    std::variant<Line, std::string> line;
};
ReadRequest ReadRequestLine(std::string_view line);
// A reply to `verb`, read by its reply's shapes.
std::variant<Line, std::string> ReadReply(const Verb& verb, std::string_view line);

// Words as the shapes write them: "-" for no text or buffer.
std::string TextWord(const std::optional<std::u16string>& text);
std::string BytesWord(const void* data, size_t size);  // data null: "-"

}  // namespace ce::bridge
