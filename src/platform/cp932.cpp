#include "platform/cp932.h"

#include <iconv.h>

#include <array>
#include <atomic>
#include <mutex>

namespace {

// Converts one character through iconv; U+FFFD where CP932 has none.
char32_t ConvertThroughIconv(iconv_t cd, const char* in, size_t len) {
    if (cd == reinterpret_cast<iconv_t>(-1)) return U'\uFFFD';
    char inbuf[2] = {in[0], len > 1 ? in[1] : '\0'};
    char32_t out = 0;
    char* ip = inbuf;
    char* op = reinterpret_cast<char*>(&out);
    size_t il = len, ol = sizeof(out);
    iconv(cd, nullptr, nullptr, nullptr, nullptr);
    if (iconv(cd, &ip, &il, &op, &ol) == static_cast<size_t>(-1) || ol != 0) return U'\uFFFD';
    return out;
}

// One table for all 65536 byte pairs, filled through iconv so that decoding never allocates. The
// pairs of a lead byte are filled when a text first uses it: the window caption needs one lead byte of
// sixty, and asking iconv for all eleven thousand pairs is a tenth of the kit's start-up.
class Cp932Table {
public:
    Cp932Table() {
        iconv_t cd = iconv_open("UTF-32LE", "CP932");
        for (int b = 0; b < 256; ++b) {
            lead_[b] = (b >= 0x81 && b <= 0x9F) || (b >= 0xE0 && b <= 0xFC);
            char c = static_cast<char>(b);
            single_[b] =
                lead_[b] ? U'\uFFFD' : (b < 0x80 ? static_cast<char32_t>(b) : ConvertThroughIconv(cd, &c, 1));
        }
        if (cd != reinterpret_cast<iconv_t>(-1)) iconv_close(cd);
    }

    bool IsLead(unsigned char b) const { return lead_[b]; }
    char32_t Single(unsigned char b) const { return single_[b]; }
    char32_t Pair(unsigned char hi, unsigned char lo) {
        if (!filled_[hi].load(std::memory_order_acquire)) {
            std::lock_guard<std::mutex> lock(filling_);
            if (!filled_[hi].load(std::memory_order_relaxed)) FillRow(hi);
            filled_[hi].store(true, std::memory_order_release);
        }
        return dbcs_[hi * 256 + lo];
    }

private:
    void FillRow(unsigned char hi) {
        iconv_t cd = iconv_open("UTF-32LE", "CP932");
        for (int lo = 0x40; lo <= 0xFC; ++lo) {
            char pair[2] = {static_cast<char>(hi), static_cast<char>(lo)};
            dbcs_[hi * 256 + lo] = ConvertThroughIconv(cd, pair, 2);
        }
        if (cd != reinterpret_cast<iconv_t>(-1)) iconv_close(cd);
    }

    std::array<char32_t, 256> single_{};
    std::array<bool, 256> lead_{};
    std::array<char32_t, 65536> dbcs_{};
    std::array<std::atomic<bool>, 256> filled_{};
    std::mutex filling_;
};

Cp932Table& Table() {
    static Cp932Table table;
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
    Cp932Table& t = Table();
    unsigned char b = static_cast<unsigned char>(text[*pos]);
    if (b == 0) return 0;
    if (t.IsLead(b)) {
        unsigned char lo = static_cast<unsigned char>(text[*pos + 1]);
        if (lo == 0) {  // a lead byte cut off by the end of the string
            *pos += 1;
            return U'\uFFFD';
        }
        *pos += 2;
        const char32_t c = t.Pair(b, lo);
        return c ? c : U'\uFFFD';
    }
    *pos += 1;
    return t.Single(b);
}

std::string Cp932ToUtf8(const char* text) {
    std::string out;
    if (text == nullptr) return out;
    size_t pos = 0;
    while (char32_t c = DecodeCp932Char(text, &pos)) AppendUtf8(out, c);
    return out;
}
