#include "platform/cp932.h"

#include <iconv.h>

#include <array>
#include <mutex>

namespace {

// One table for all 65536 byte pairs, filled once through iconv so that decoding never allocates.
struct Cp932Table {
    std::array<char32_t, 256> single{};
    std::array<char32_t, 65536> dbcs{};
    std::array<bool, 256> lead{};

    Cp932Table() {
        iconv_t cd = iconv_open("UTF-32LE", "CP932");
        auto convert = [&](const char* in, size_t len) -> char32_t {
            if (cd == reinterpret_cast<iconv_t>(-1)) return U'\uFFFD';
            char inbuf[2] = {in[0], len > 1 ? in[1] : '\0'};
            char32_t out = 0;
            char* ip = inbuf;
            char* op = reinterpret_cast<char*>(&out);
            size_t il = len, ol = sizeof(out);
            iconv(cd, nullptr, nullptr, nullptr, nullptr);
            if (iconv(cd, &ip, &il, &op, &ol) == static_cast<size_t>(-1) || ol != 0) return U'\uFFFD';
            return out;
        };
        for (int b = 0; b < 256; ++b) {
            lead[b] = (b >= 0x81 && b <= 0x9F) || (b >= 0xE0 && b <= 0xFC);
            char c = static_cast<char>(b);
            single[b] = lead[b] ? U'\uFFFD' : (b < 0x80 ? static_cast<char32_t>(b) : convert(&c, 1));
        }
        for (int hi = 0; hi < 256; ++hi) {
            if (!lead[hi]) continue;
            for (int lo = 0x40; lo <= 0xFC; ++lo) {
                char pair[2] = {static_cast<char>(hi), static_cast<char>(lo)};
                dbcs[hi * 256 + lo] = convert(pair, 2);
            }
        }
        if (cd != reinterpret_cast<iconv_t>(-1)) iconv_close(cd);
    }
};

const Cp932Table& Table() {
    static const Cp932Table table;
    return table;
}

}  // namespace

void AppendUtf8(std::string& out, char32_t c) {
    if (c < 0x80) {
        out += static_cast<char>(c);
    } else if (c < 0x800) {
        out += static_cast<char>(0xC0 | (c >> 6));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
        out += static_cast<char>(0xE0 | (c >> 12));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (c >> 18));
        out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    }
}

char32_t DecodeCp932Char(const char* text, size_t* pos) {
    const Cp932Table& t = Table();
    unsigned char b = static_cast<unsigned char>(text[*pos]);
    if (b == 0) return 0;
    if (t.lead[b]) {
        unsigned char lo = static_cast<unsigned char>(text[*pos + 1]);
        if (lo == 0) {  // a lead byte cut off by the end of the string
            *pos += 1;
            return U'\uFFFD';
        }
        *pos += 2;
        return t.dbcs[b * 256 + lo] ? t.dbcs[b * 256 + lo] : U'\uFFFD';
    }
    *pos += 1;
    return t.single[b];
}

std::string Cp932ToUtf8(const char* text) {
    std::string out;
    if (text == nullptr) return out;
    size_t pos = 0;
    while (char32_t c = DecodeCp932Char(text, &pos)) AppendUtf8(out, c);
    return out;
}
