// SPDX-License-Identifier: GPL-3.0-or-later
#include "common/system_reason.hpp"

#include <cerrno>

namespace quorvel {

std::string system_reason_text(int error_number) {
    switch (error_number) {
        // Both refusals of permission share one text.
        case EACCES:
        case EPERM:
            return "アクセスが拒否されました";
        case ENOENT:
            return "ファイルまたはフォルダがありません";
        case ENOTDIR:
            return "フォルダであるべき所にファイルがあります";
        case EISDIR:
            return "ファイルではなくフォルダです";
        case ENOSPC:
            return "ディスクの空きがありません";
        case EDQUOT:
            return "ディスクの使用量の上限に達しました";
        case EROFS:
            return "読み取り専用のファイルシステムです";
        case EEXIST:
            return "同じ名前のファイルがすでにあります";
        case ENAMETOOLONG:
            return "ファイル名が長すぎます";
        case ELOOP:
            return "シンボリックリンクが多すぎるか、循環しています";
        case EMFILE:
        // The per-process and the system-wide limits on open files read the same to the user.
        case ENFILE:
            return "開いているファイルが多すぎます";
        case EBUSY:
        case ETXTBSY:
            return "ファイルが使用中です";
        case EFBIG:
            return "ファイルが大きすぎます";
        case EIO:
            return "ディスクの読み書きでエラーが起きました";
        default:
            // Any other errno is named by its number.
            return "システムエラーが起きました（エラー番号 " + std::to_string(error_number) + "）";
    }
}

std::string error_reason_text(const Error& error) {
    // A system refusal takes precedence over the kind of fault: a file read_file_bytes finds
    // missing carries ENOENT and gets that errno's text.
    if (error.system_error != 0) return system_reason_text(error.system_error);
    switch (error.code) {
        case ErrorCode::missing:
            return "ファイルがないか、空です";
        case ErrorCode::damaged:
            return "ファイルが途中で切れているか壊れています";
        case ErrorCode::encoding:
            return "Shift-JIS で表せない文字があります";
        case ErrorCode::io:
            return "ファイルを読み書きできませんでした";
        case ErrorCode::invalid:
            // `invalid`, and any value outside the enumeration, falls through to the generic text
            // below.
            break;
    }
    return "値が正しくありません";
}

}  // namespace quorvel
