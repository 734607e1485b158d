// cp932_literals IN OUT: copies a UTF-8 C++ source, writing every non-ASCII character inside a string
// or character literal as octal escapes of its code page 932 bytes. clang then compiles the literals to
// the bytes that g++ gives them with -fexec-charset=CP932; comments and code stay as they were.
#include <iconv.h>

#include <cctype>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <string>

namespace {

// Sequence length from a UTF-8 lead byte: 0xF0 and up gives 4, 0xE0–0xEF gives 3, 0xC0–0xDF gives
// 2. ASCII and stray continuation bytes give 1.
size_t Utf8Length(unsigned char lead) {
    if (lead >= 0xF0) return 4;
    if (lead >= 0xE0) return 3;
    if (lead >= 0xC0) return 2;
    return 1;
}

// Converts one character into at most 8 bytes. It returns false when iconv refuses the input, and
// `out` is then left untouched.
bool ToCp932(iconv_t converter, const std::string& character, std::string& out) {
    char buffer[8];
    char* in = const_cast<char*>(character.data());
    size_t inLeft = character.size();
    char* outPtr = buffer;
    size_t outLeft = sizeof buffer;
    if (iconv(converter, &in, &inLeft, &outPtr, &outLeft) == static_cast<size_t>(-1)) return false;
    // Only the bytes iconv wrote are kept, from the buffer's start up to where `outPtr` stopped.
    out.assign(buffer, outPtr);
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: cp932_literals IN OUT\n");
        return 2;
    }
    std::ifstream input(argv[1], std::ios::binary);
    const std::string text((std::istreambuf_iterator<char>(input)), std::istreambuf_iterator<char>());
    iconv_t converter = iconv_open("CP932", "UTF-8");
    // A failed read and an unavailable UTF-8 to CP932 converter both end here with status 1,
    // before any output is made.
    if (!input || converter == reinterpret_cast<iconv_t>(-1)) {
        std::fprintf(stderr, "cp932_literals: cannot read %s\n", argv[1]);
        return 1;
    }
    // A small scanner tracks whether the cursor is in code, a comment or a literal, so only
    // literal text is rewritten.
    enum State { kCode, kLineComment, kBlockComment, kLiteral } state = kCode;
    char quote = 0;
    std::string out;
    for (size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        // At the last byte the lookahead is '\0', so the two-character tests never index past the
        // text.
        const char next = i + 1 < text.size() ? text[i + 1] : '\0';
        switch (state) {
            case kCode:
                if (c == '/' && next == '/') state = kLineComment;
                if (c == '/' && next == '*') state = kBlockComment;
                // A quote after a digit is a digit separator, not a literal.
                if ((c == '"' || c == '\'') && !(c == '\'' && i > 0 && std::isxdigit(text[i - 1]))) {
                    state = kLiteral;
                    // The opening quote is remembered, so a `'` inside a "..." literal does not
                    // end it.
                    quote = c;
                }
                out += c;
                if (state == kBlockComment) out += text[++i];  // so "/*/" does not end it
                break;
            case kLineComment:
                if (c == '\n') state = kCode;
                out += c;
                break;
            case kBlockComment:
                if (c == '*' && next == '/') {
                    out += "*/";
                    ++i;
                    state = kCode;
                } else {
                    out += c;
                }
                break;
            case kLiteral:
                // A backslash and the character after it are copied as a pair. An escaped quote
                // therefore does not close the literal, and existing escapes stay as they were.
                if (c == '\\') {
                    out += c;
                    out += next;
                    ++i;
                } else if (c == quote) {
                    out += c;
                    state = kCode;
                } else if (static_cast<unsigned char>(c) < 0x80) {
                    out += c;
                } else {
                    // The whole UTF-8 sequence is taken; an 0xE3 lead takes 3 bytes. `substr`
                    // clamps at the end of the text, so a cut-off sequence is shorter and reaches
                    // iconv as it is.
                    const std::string character = text.substr(i, Utf8Length(static_cast<unsigned char>(c)));
                    std::string bytes;
                    if (!ToCp932(converter, character, bytes)) {
                        std::fprintf(stderr, "cp932_literals: %s: a character outside code page 932\n",
                                     argv[1]);
                        return 1;
                    }
                    for (unsigned char b : bytes) {
                        char escape[8];
                        // Always three octal digits, so a following digit in the literal is not
                        // read as part of the escape. A byte 0x82 becomes `\202`.
                        std::snprintf(escape, sizeof escape, "\\%03o", b);
                        out += escape;
                    }
                    // One less than the sequence length, because the loop's `++i` steps past the
                    // last byte.
                    i += character.size() - 1;
                }
                break;
        }
    }
    iconv_close(converter);
    // The output file is opened only after the whole input converted, so an early return leaves no
    // partial output.
    std::ofstream output(argv[2], std::ios::binary | std::ios::trunc);
    output << out;
    return output ? 0 : 1;
}
