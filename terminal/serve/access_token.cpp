/*
 * Fills 16 bytes from getrandom, retrying interrupted and short reads, and encodes them six bits
 * at a time with the base64url alphabet, without padding.
 */
#include "serve/access_token.h"

#include <sys/random.h>

#include <cerrno>
#include <cstdint>

namespace terminal::serve {

std::optional<std::string> NewAccessToken() {
    uint8_t bytes[16];
    size_t got = 0;
    while (got < sizeof bytes) {
        ssize_t n = getrandom(bytes + got, sizeof bytes - got, 0);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return std::nullopt;
        got += static_cast<size_t>(n);
    }
    static const char kAlphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789-_";
    std::string token;
    uint32_t bits = 0;
    int held = 0;
    // Sixteen bytes give 128 bits: 21 full characters take 126, and the last 2 bits, shifted up
    // with zeros, make one more, for 22.
    for (uint8_t b : bytes) {
        bits = bits << 8 | b;
        held += 8;
        while (held >= 6) {
            held -= 6;
            token += kAlphabet[(bits >> held) & 63];
        }
    }
    if (held > 0) token += kAlphabet[(bits << (6 - held)) & 63];
    return token;
}

}  // namespace terminal::serve
