#include "console/input_decoder.h"

#include <algorithm>

#include "text/utf.h"

namespace ce::console {

namespace {

constexpr char kEsc = '\x1b';
const std::string_view kPasteEnd = "\x1b[201~";

bool Printable(char32_t c) { return c >= 0x20 && c != 0x7F && !(c >= 0x80 && c < 0xA0); }

// The well-formed UTF-8 character at the start of `s`: its length; 0 when
// the first byte starts none (it stands alone, as U+FFFD); kIncomplete when
// what there is starts one but its rest has not come yet.
constexpr size_t kIncomplete = static_cast<size_t>(-1);
size_t Utf8Length(std::string_view s) {
    auto b = [&](size_t i) { return static_cast<unsigned char>(s[i]); };
    unsigned char lead = b(0);
    if (lead < 0x80) return 1;
    size_t n = lead >= 0xC2 && lead <= 0xDF ? 2 : lead >= 0xE0 && lead <= 0xEF ? 3 : lead >= 0xF0 && lead <= 0xF4 ? 4 : 0;
    if (n == 0) return 0;
    for (size_t i = 1; i < n; ++i) {
        if (i >= s.size()) return kIncomplete;
        // The second byte's range keeps out overlong forms, surrogates and
        // what lies past U+10FFFF.
        unsigned char low = i == 1 && lead == 0xE0 ? 0xA0 : i == 1 && lead == 0xF0 ? 0x90 : 0x80;
        unsigned char high = i == 1 && lead == 0xED ? 0x9F : i == 1 && lead == 0xF4 ? 0x8F : 0xBF;
        if (b(i) < low || b(i) > high) return 0;
    }
    return n;
}

// The cursor and editing keys by the final byte of their CSI or SS3 sequence.
int KeyOfFinal(char final) {
    switch (final) {
        case 'A': return kKeyUp;
        case 'B': return kKeyDown;
        case 'C': return kKeyRight;
        case 'D': return kKeyLeft;
        case 'H': return kKeyHome;
        case 'F': return kKeyEnd;
        case 'Z': return kKeyBackTab;
        case 'P': return kKeyF1;
        case 'Q': return kKeyF2;
        default: return kKeyOther;
    }
}

// The keys of "ESC [ n ~" by n.
int KeyOfNumber(int n) {
    switch (n) {
        case 1:
        case 7: return kKeyHome;
        case 4:
        case 8: return kKeyEnd;
        case 3: return kKeyDelete;
        case 11: return kKeyF1;
        case 12: return kKeyF2;
        default: return kKeyOther;
    }
}

}  // namespace

void InputDecoder::Feed(std::string_view bytes) { bytes_.append(bytes); }

std::optional<Input> InputDecoder::Next() {
    while (ready_.empty() && !bytes_.empty() && DecodeOne(false)) {
    }
    if (ready_.empty()) return std::nullopt;
    Input in = std::move(ready_.front());
    ready_.pop_front();
    return in;
}

void InputDecoder::Expire() {
    while (Pending()) DecodeOne(true);
}

void InputDecoder::EmitKey(int key) {
    Input in;
    in.kind = Input::Kind::Key;
    in.key = key;
    Emit(in);
}

bool InputDecoder::DecodeOne(bool expired) {
    if (inPaste_) {
        // Everything up to the closing bracket is the paste, whole.
        size_t end = bytes_.find(kPasteEnd);
        if (end == std::string::npos) {
            // Keep what could be the start of the closing bracket.
            size_t keep = 0;
            for (size_t n = std::min(bytes_.size(), kPasteEnd.size() - 1); n > 0; --n)
                if (bytes_.compare(bytes_.size() - n, n, kPasteEnd.substr(0, n)) == 0) {
                    keep = n;
                    break;
                }
            paste_ += bytes_.substr(0, bytes_.size() - keep);
            bytes_.erase(0, bytes_.size() - keep);
            if (!expired) return false;
            end = bytes_.size();  // the paste never ended: take what came
        }
        paste_ += bytes_.substr(0, end);
        bytes_.erase(0, std::min(bytes_.size(), end + kPasteEnd.size()));
        Input in;
        in.kind = Input::Kind::Text;
        in.text = text::Utf8ToUtf32(paste_);
        paste_.clear();
        inPaste_ = false;
        if (!in.text.empty()) Emit(std::move(in));  // an empty paste is nothing at all
        return true;
    }
    unsigned char c = static_cast<unsigned char>(bytes_[0]);
    if (c == kEsc) return DecodeEscape(expired);
    int key = 0;
    switch (c) {
        case '\t': key = kKeyTab; break;
        case '\r':
        case '\n': key = kKeyEnter; break;
        case 0x7F:
        case 0x08: key = kKeyBackspace; break;
        case ' ': key = kKeySpace; break;
        case 0x0C: key = kKeyRedraw; break;
        default: break;
    }
    if (key) {
        bytes_.erase(0, 1);
        EmitKey(key);
        return true;
    }
    if (c < 0x20) {
        bytes_.erase(0, 1);
        EmitKey(kKeyOther);
        return true;
    }
    return DecodeText(expired);
}

bool InputDecoder::DecodeText(bool expired) {
    // Characters that arrive together (a paste without brackets) are one
    // input; a space, a control or an escape ends it.
    std::u32string text;
    size_t at = 0;
    while (at < bytes_.size()) {
        size_t length = Utf8Length(std::string_view(bytes_).substr(at));
        if (length == kIncomplete && (!text.empty() || !expired)) break;  // half a character: wait for the rest
        // A byte that starts no character, or half of one whose rest never
        // came, is one U+FFFD, as in a paste; what follows it is read afresh.
        std::u32string one = length == 0 || length == kIncomplete
                                 ? std::u32string(1, U'\uFFFD')
                                 : text::Utf8ToUtf32(std::string_view(bytes_).substr(at, length));
        if (length == 0 || length == kIncomplete) length = 1;
        bool typed = one.size() == 1 && Printable(one[0]) && one[0] != U' ';
        if (!typed) {
            if (!text.empty()) break;
            // What no one types: a C1 control.
            bytes_.erase(0, length);
            EmitKey(kKeyOther);
            return true;
        }
        text += one;
        at += length;
    }
    if (text.empty()) return false;
    bytes_.erase(0, at);
    Input in;
    in.kind = Input::Kind::Text;
    in.text = std::move(text);
    Emit(std::move(in));
    return true;
}

bool InputDecoder::DecodeEscape(bool expired) {
    if (bytes_.size() == 1) {
        if (!expired) return false;
        bytes_.clear();
        EmitKey(kKeyEscape);
        return true;
    }
    char second = bytes_[1];
    if (second == '[') {
        // CSI: parameters and intermediates, then one final byte.
        size_t i = 2;
        // The X10 mouse report carries three raw bytes after "ESC [ M".
        if (i < bytes_.size() && bytes_[i] == 'M') {
            if (bytes_.size() < 6) {
                if (!expired) return false;
                bytes_.clear();
                EmitKey(kKeyOther);
                return true;
            }
            int button = static_cast<unsigned char>(bytes_[3]) - 32;
            Input in;
            in.kind = Input::Kind::Click;
            in.x = static_cast<unsigned char>(bytes_[4]) - 33;
            in.y = static_cast<unsigned char>(bytes_[5]) - 33;
            bytes_.erase(0, 6);
            // The left button pressed; releases, other buttons and motion do nothing here.
            if ((button & 3) == 0 && !(button & 32) && !(button & 64) && in.x >= 0 && in.y >= 0) Emit(in);
            return true;
        }
        while (i < bytes_.size() && static_cast<unsigned char>(bytes_[i]) >= 0x20 &&
               static_cast<unsigned char>(bytes_[i]) <= 0x3F)
            ++i;
        if (i >= bytes_.size()) {
            if (!expired && i < 32) return false;
            bytes_.clear();
            EmitKey(kKeyOther);
            return true;
        }
        return DecodeCsi(i);
    }
    if (second == 'O') {
        // SS3: the cursor keys in the application cursor mode.
        if (bytes_.size() < 3) {
            if (!expired) return false;
            bytes_.clear();
            EmitKey(kKeyOther);
            return true;
        }
        int key = KeyOfFinal(bytes_[2]);
        bytes_.erase(0, 3);
        EmitKey(key);
        return true;
    }
    // Esc and another key at once (Alt and the key): nothing the screen uses.
    size_t length = Utf8Length(std::string_view(bytes_).substr(1));
    bytes_.erase(0, 1 + (length == 0 || length == kIncomplete ? 1 : length));
    EmitKey(kKeyOther);
    return true;
}

bool InputDecoder::DecodeCsi(size_t end) {
    std::string params = bytes_.substr(2, end - 2);
    char final = bytes_[end];
    bytes_.erase(0, end + 1);
    if (final == '~') {
        if (params == "200") {
            inPaste_ = true;
            return true;
        }
        int n = 0;
        for (char c : params) {
            if (c < '0' || c > '9') break;
            n = n * 10 + (c - '0');
            if (n > 10000) break;
        }
        EmitKey(KeyOfNumber(n));
        return true;
    }
    if ((final == 'M' || final == 'm') && !params.empty() && params[0] == '<') {
        // SGR mouse: "< button ; column ; row", M pressed, m released.
        int values[3] = {0, 0, 0}, k = 0;
        for (size_t i = 1; i < params.size() && k < 3; ++i) {
            if (params[i] == ';') {
                ++k;
            } else if (params[i] >= '0' && params[i] <= '9') {
                if (values[k] < 100000) values[k] = values[k] * 10 + (params[i] - '0');
            }
        }
        int button = values[0];
        if (final == 'M' && (button & 3) == 0 && !(button & 32) && !(button & 64) && values[1] > 0 && values[2] > 0) {
            Input in;
            in.kind = Input::Kind::Click;
            in.x = values[1] - 1;
            in.y = values[2] - 1;
            Emit(in);
        }
        return true;
    }
    // Modified cursor keys ("ESC [ 1 ; 5 C") are the keys themselves.
    EmitKey(KeyOfFinal(final));
    return true;
}

}  // namespace ce::console
