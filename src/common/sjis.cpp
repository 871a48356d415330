// SPDX-License-Identifier: GPL-3.0-or-later
#include "common/sjis.hpp"

#include <iconv.h>

#include <cerrno>
#include <memory>

namespace quorvel {

namespace {

// The descriptor is held through a heap copy because unique_ptr needs a pointer; the guard closes
// the converter on every return after a successful open.
struct IconvCloser {
    void operator()(iconv_t* cd) const {
        iconv_close(*cd);
        delete cd;
    }
};

Result<std::string> convert(const char* to, const char* from, std::string_view in, std::string_view what) {
    iconv_t cd = iconv_open(to, from);
    // iconv_open reports failure as (iconv_t)-1; there is no other way to ask.
    if (cd == reinterpret_cast<iconv_t>(-1))  // NOLINT(performance-no-int-to-ptr)
        return make_error(ErrorCode::encoding, std::string("no converter from ") + from + " to " + to);
    std::unique_ptr<iconv_t, IconvCloser> guard(new iconv_t(cd));
    std::string out;
    // Twice the input plus 16 bytes is a first guess; a full buffer is doubled below instead of
    // failing.
    out.resize(in.size() * 2 + 16);
    char* src = const_cast<char*>(in.data());
    std::size_t src_left = in.size();
    char* dst = out.data();
    std::size_t dst_left = out.size();
    while (src_left > 0) {
        if (iconv(cd, &src, &src_left, &dst, &dst_left) != static_cast<std::size_t>(-1)) continue;
        if (errno == E2BIG) {
            const std::size_t used = static_cast<std::size_t>(dst - out.data());
            out.resize(out.size() * 2);
            // The resize may move the buffer, so the write position is rebuilt from the count
            // already written.
            dst = out.data() + used;
            dst_left = out.size() - used;
            continue;
        }
        // Any other failure, such as a sequence with no meaning or one cut off at the end, stops
        // with the offset of the first byte iconv could not convert.
        const std::size_t offset = in.size() - src_left;
        return make_error(ErrorCode::encoding, std::string(what) + " at byte " + std::to_string(offset));
    }
    out.resize(static_cast<std::size_t>(dst - out.data()));
    return out;
}

}  // namespace

Result<std::string> sjis_to_utf8(std::string_view sjis) {
    // CP932 is iconv's name for the Windows variant of Shift-JIS.
    return convert("UTF-8", "CP932", sjis, "not valid Shift-JIS");
}

Result<std::string> utf8_to_sjis(std::string_view utf8) {
    return convert("CP932", "UTF-8", utf8, "a character that Shift-JIS cannot hold");
}

// Answers by converting the whole text and dropping the result.
bool sjis_can_hold(std::string_view utf8) { return utf8_to_sjis(utf8).ok(); }

}  // namespace quorvel
