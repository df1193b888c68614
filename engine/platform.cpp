/*
 * Decides which addresses may leave the application and gives the headless platform its recording
 * versions of sharing and opening. IsOpenableUrl tests UTF-8 validity, then the scheme, then each
 * code point, and last the host or the mail fields. IsShareableLink narrows that to web addresses.
 * Both HeadlessPlatform calls pass these tests before they append to their list.
 */
#include "engine/platform.h"

#include <algorithm>
#include <cctype>

#include "engine/utf8.h"

namespace engine {

namespace {

std::string Lower(std::string s) {
    // The unsigned char parameter matters: std::tolower is undefined for the negative values a
    // plain char can hold.
    std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return std::tolower(c); });
    return s;
}

// Code points that show as nothing or as a space, or that reorder the text around them: in an address
// they hide what it really is (U+202E turns "moc.elgoog" into "google.com") or split it into arguments.
bool IsHiddenOrSpace(char32_t c) {
    return c < 0x21 || (c >= 0x7f && c <= 0xa0) || c == 0xad || c == 0x1680 || c == 0x180e ||
           (c >= 0x2000 && c <= 0x200f) || (c >= 0x2028 && c <= 0x202f) || (c >= 0x205f && c <= 0x206f) ||
           c == 0x3000 || c == 0xfeff || (c >= 0xfff9 && c <= 0xfffb);
}

// Joins the payload bits of the `n`-byte sequence at `i`, without checking bounds or continuation
// bytes. E2 80 AE gives 2 << 12 | 0 << 6 | 0x2e = U+202E.
char32_t Decode(const std::string& s, size_t i, size_t n) {
    const auto b = [&](size_t k) { return static_cast<char32_t>(static_cast<unsigned char>(s[i + k])); };
    if (n == 1) return b(0);
    if (n == 2) return (b(0) & 0x1f) << 6 | (b(1) & 0x3f);
    if (n == 3) return (b(0) & 0x0f) << 12 | (b(1) & 0x3f) << 6 | (b(2) & 0x3f);
    return (b(0) & 0x07) << 18 | (b(1) & 0x3f) << 12 | (b(2) & 0x3f) << 6 | (b(3) & 0x3f);
}

// A mail link may fill in the message, never attach a file or anything a mail program might act on.
bool MailFieldsAreHarmless(const std::string& url) {
    const size_t q = url.find('?');
    if (q == std::string::npos) return true;
    size_t start = q + 1;
    // `<=` lets a trailing '?' or '&' yield one last empty field, which is skipped. Names are
    // compared undecoded, so a percent-encoded name matches nothing and is refused.
    while (start <= url.size()) {
        size_t end = url.find('&', start);
        if (end == std::string::npos) end = url.size();
        const std::string field = url.substr(start, end - start);
        const std::string name = Lower(field.substr(0, field.find('=')));
        if (!field.empty() && name != "to" && name != "cc" && name != "bcc" && name != "subject" &&
            name != "body")
            return false;
        start = end + 1;
    }
    return true;
}

}  // namespace

bool Platform::IsOpenableUrl(const std::string& url) {
    // Has to come first, since Decode relies on well-formed sequences.
    if (!IsValidUtf8(url)) return false;
    const std::string lower = Lower(url.substr(0, 8));
    const bool web = lower.rfind("http://", 0) == 0 || lower.rfind("https://", 0) == 0;
    const bool mail = lower.rfind("mailto:", 0) == 0;
    if (!web && !mail) return false;
    for (size_t i = 0; i < url.size();) {
        const size_t n = Utf8SequenceLength(url, i);
        if (IsHiddenOrSpace(Decode(url, i, n))) return false;
        i += n;
    }
    if (web) {
        const size_t host = url.find("://") + 3;
        return host < url.size() && url[host] != '/' && url[host] != '?' && url[host] != '#';
    }
    return MailFieldsAreHarmless(url);
}

bool Platform::IsShareableLink(const std::string& text) {
    const std::string lower = Lower(text.substr(0, 8));
    return (lower.rfind("http://", 0) == 0 || lower.rfind("https://", 0) == 0) && IsOpenableUrl(text);
}

bool HeadlessPlatform::Share(const std::string& text) {
    if (!IsShareableLink(text)) return false;
    shared.push_back(text);
    return true;
}

bool HeadlessPlatform::OpenUrl(const std::string& url) {
    if (!IsOpenableUrl(url)) {
        lastError_ = "refused: not a web or mail address, or it hides characters";
        return false;
    }
    // Checked after the address, so a refused address reports the refusal even when there is no
    // opener.
    if (noOpener) {
        lastError_ = "no program to open links";
        return false;
    }
    opened.push_back(url);
    return true;
}

}  // namespace engine
