// Kit paths on a case-sensitive disk: "\\" and "/" both separate, and every component matches without
// regard to ASCII case, an exact spelling winning over a case-folded one. Directory listings are cached
// so thousands of lookups stay cheap; a miss or a case-folded hit rereads a listing whose folder changed,
// and a hit that no longer exists drops the listings and retries, so files made or renamed later are seen.
#include <dirent.h>
#include <sys/stat.h>
#include <time.h>

#include <algorithm>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/file_access.h"

namespace {

struct Listing {
    timespec mtime{};
    timespec readAt{};
    // Case-folded name to the names on disk, sorted so the choice among several is stable.
    std::unordered_map<std::string, std::vector<std::string>> names;
};

std::unordered_map<std::string, Listing>& Listings() {
    static std::unordered_map<std::string, Listing> listings;
    return listings;
}

std::string FoldCase(const std::string& s) {
    std::string out = s;
    for (char& c : out) {
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    }
    return out;
}

bool SameTime(const timespec& a, const timespec& b) { return a.tv_sec == b.tv_sec && a.tv_nsec == b.tv_nsec; }

// File times come from a coarse clock (a few milliseconds a tick): a folder changed less than a tick
// before its listing may change again with the same time, so such a listing is
// not trusted beyond its exact names.
constexpr long long kRacyNanoseconds = 50'000'000;

bool IsRacy(const Listing& l) {
    const long long sinceChange = (static_cast<long long>(l.readAt.tv_sec) - l.mtime.tv_sec) * 1'000'000'000 +
                                  (l.readAt.tv_nsec - l.mtime.tv_nsec);
    return sinceChange < kRacyNanoseconds;
}

bool ReadListing(const std::string& dir, Listing& out) {
    struct stat st;
    if (stat(dir.c_str(), &st) != 0 || !S_ISDIR(st.st_mode)) return false;
    DIR* d = opendir(dir.c_str());
    if (d == nullptr) return false;
    out.names.clear();
    out.mtime = st.st_mtim;
    clock_gettime(CLOCK_REALTIME, &out.readAt);
    while (dirent* e = readdir(d)) {
        std::string name = e->d_name;
        if (name == "." || name == "..") continue;
        out.names[FoldCase(name)].push_back(name);
    }
    closedir(d);
    for (auto& [folded, list] : out.names) std::sort(list.begin(), list.end());
    return true;
}

const std::string* FindIn(const Listing& l, const std::string& name) {
    auto it = l.names.find(FoldCase(name));
    if (it == l.names.end()) return nullptr;
    for (const std::string& n : it->second) {
        if (n == name) return &n;
    }
    return &it->second.front();
}

// The name on disk of component `name` in folder `dir`, or nullptr. *stale is set when the folder itself
// has gone, so the listing that named it is out of date.
const std::string* MatchInFolder(const std::string& dir, const std::string& name, bool* stale) {
    auto& listings = Listings();
    auto it = listings.find(dir);
    if (it != listings.end()) {
        const std::string* hit = FindIn(it->second, name);
        if (hit != nullptr && *hit == name) return hit;
        // A miss or a case-folded hit holds only while the folder is unchanged: a new file may spell the
        // name exactly.
        struct stat st;
        if (stat(dir.c_str(), &st) != 0) {
            listings.erase(it);
            *stale = true;
            return nullptr;
        }
        if (SameTime(st.st_mtim, it->second.mtime) && !IsRacy(it->second)) return hit;
    }
    Listing fresh;
    if (!ReadListing(dir, fresh)) {
        if (it != listings.end()) listings.erase(it);
        *stale = true;
        return nullptr;
    }
    Listing& slot = listings[dir];
    slot = std::move(fresh);
    return FindIn(slot, name);
}

bool Exists(const std::string& path) {
    struct stat st;
    return stat(path.c_str(), &st) == 0;
}

std::string FolderOf(const std::string& base) { return base.empty() ? std::string(".") : base; }

std::string Join(const std::string& base, const std::string& name) {
    if (base.empty()) return name;
    if (base == "/") return "/" + name;
    return base + "/" + name;
}

std::string WalkFolded(const KitPath& p, bool* stale) {
    std::string base = p.absolute ? "/" : "";
    for (const std::string& part : p.parts) {
        if (part == "." || part == "..") {
            base = Join(base, part);
            continue;
        }
        const std::string* match = MatchInFolder(FolderOf(base), part, stale);
        if (match == nullptr) return {};
        base = Join(base, *match);
    }
    return base;
}

// Listings of relative folders belong to one working folder; a change of it drops them.
void ForgetListingsOnNewWorkingFolder() {
    static dev_t device = 0;
    static ino_t inode = 0;
    struct stat st;
    if (stat(".", &st) != 0) return;
    if (st.st_dev != device || st.st_ino != inode) Listings().clear();
    device = st.st_dev;
    inode = st.st_ino;
}

}  // namespace

KitPath SplitKitPath(const char* path) {
    KitPath out;
    if (path == nullptr) return out;
    std::string part;
    const char* c = path;
    out.absolute = (*c == '/' || *c == '\\');
    for (;; ++c) {
        if (*c == '/' || *c == '\\' || *c == '\0') {
            if (!part.empty()) out.parts.push_back(part);
            part.clear();
            if (*c == '\0') break;
        } else {
            part.push_back(*c);
        }
    }
    return out;
}

std::string JoinKitPath(const KitPath& p, size_t first, size_t end) {
    std::string out = (p.absolute && first == 0) ? "/" : "";
    for (size_t i = first; i < end && i < p.parts.size(); ++i) out = Join(out, p.parts[i]);
    return out;
}

std::string ResolveKitPath(const KitPath& p) {
    if (p.parts.empty()) return {};
    if (!p.absolute) ForgetListingsOnNewWorkingFolder();
    // The cached walk prefers exact names itself, so a hit costs one check that the file still exists.
    bool stale = false;
    std::string found = WalkFolded(p, &stale);
    if (!found.empty()) {
        if (Exists(found)) return found;
        stale = true;
    }
    if (stale) {
        // A cached name led nowhere (something was removed or renamed): forget what we knew, look again.
        Listings().clear();
        found = WalkFolded(p, &stale);
        if (!found.empty() && Exists(found)) return found;
        // A folder that cannot be listed may still be passed through by its exact name.
        const std::string exact = JoinKitPath(p, 0, p.parts.size());
        if (Exists(exact)) return exact;
    }
    return {};
}

std::string ResolveDiskPath(const char* path) { return ResolveKitPath(SplitKitPath(path)); }

void ForgetDiskListings() { Listings().clear(); }
