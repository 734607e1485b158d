#include "platform/font_lookup.h"

#include <fontconfig/fontconfig.h>

#include <map>
#include <mutex>
#include <utility>

namespace {

struct InstalledMatch {
    FaceLocation location;
    bool sameFamily = false;  // fontconfig found the family asked for, not a substitute
    bool drawsJapanese = false;
};

bool AskFontconfig(const std::string& family, bool japanese, InstalledMatch& out) {
    if (!FcInit()) return false;
    FcPattern* pattern = FcPatternCreate();
    if (pattern == nullptr) return false;
    const FcChar8* familyName = reinterpret_cast<const FcChar8*>(family.c_str());
    if (!family.empty()) FcPatternAddString(pattern, FC_FAMILY, familyName);
    if (japanese) FcPatternAddString(pattern, FC_LANG, reinterpret_cast<const FcChar8*>("ja"));
    FcPatternAddBool(pattern, FC_SCALABLE, FcTrue);
    FcConfigSubstitute(nullptr, pattern, FcMatchPattern);
    FcDefaultSubstitute(pattern);
    FcResult result = FcResultNoMatch;
    FcPattern* match = FcFontMatch(nullptr, pattern, &result);
    FcPatternDestroy(pattern);
    if (match == nullptr) return false;

    bool found = false;
    FcChar8* file = nullptr;
    if (FcPatternGetString(match, FC_FILE, 0, &file) == FcResultMatch && file != nullptr) {
        found = true;
        out.location.path = reinterpret_cast<const char*>(file);
        int index = 0;
        out.location.index = FcPatternGetInteger(match, FC_INDEX, 0, &index) == FcResultMatch ? index : 0;
        FcCharSet* charset = nullptr;
        out.drawsJapanese = FcPatternGetCharSet(match, FC_CHARSET, 0, &charset) == FcResultMatch &&
                            FcCharSetHasChar(charset, 0x3042) && FcCharSetHasChar(charset, 0x30A2);
        out.sameFamily = false;
        FcChar8* matched = nullptr;
        for (int i = 0; FcPatternGetString(match, FC_FAMILY, i, &matched) == FcResultMatch; ++i) {
            if (FcStrCmpIgnoreCase(matched, familyName) == 0) out.sameFamily = true;
        }
    }
    FcPatternDestroy(match);
    return found;
}

// fontconfig loads its configuration and font list once per process and answers from them until told
// to rescan, which the kit never does: the same question gets the same answer, so each is asked once.
// The substitution rules alone cost about as much per question as the start-up of fontconfig.
bool MatchInstalledFace(const std::string& family, bool japanese, InstalledMatch& out) {
    struct Answer {
        bool found;
        InstalledMatch match;
    };
    static std::mutex mutex;
    static std::map<std::pair<std::string, bool>, Answer> answers;
    std::lock_guard<std::mutex> lock(mutex);
    auto key = std::make_pair(family, japanese);
    auto known = answers.find(key);
    if (known == answers.end()) {
        Answer answer{false, {}};
        answer.found = AskFontconfig(family, japanese, answer.match);
        known = answers.emplace(std::move(key), std::move(answer)).first;
    }
    if (known->second.found) out = known->second.match;
    return known->second.found;
}

}  // namespace

bool ChooseFaces(const std::string& family, FaceChoice& out) {
    out = FaceChoice{};
    // The family outweighs the language in fontconfig's match, so a known family without kana needs a
    // second question with the language alone.
    InstalledMatch japanese;
    if ((MatchInstalledFace(family, true, japanese) && japanese.drawsJapanese) ||
        (MatchInstalledFace("", true, japanese) && japanese.drawsJapanese)) {
        out.japanese = japanese.location;
        out.hasJapanese = true;
    }
    if (FindRegisteredFace(family, out.primary)) return true;
    InstalledMatch installed;
    if (MatchInstalledFace(family, false, installed)) {
        // A stand-in for an unknown family must still show the game's Japanese texts.
        bool substitute = !installed.sameFamily && !installed.drawsJapanese && out.hasJapanese;
        out.primary = substitute ? out.japanese : installed.location;
        return true;
    }
    if (!out.hasJapanese) return false;
    out.primary = out.japanese;
    return true;
}

#if defined(__SANITIZE_ADDRESS__)
// fontconfig loses a few bytes while parsing its configuration files; the sanitizer builds would report
// that as our leak in every program that looks up a font.
extern "C" const char* __lsan_default_suppressions() { return "leak:libfontconfig.so\n"; }
#endif
