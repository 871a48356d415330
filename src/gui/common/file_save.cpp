// SPDX-License-Identifier: GPL-3.0-or-later
#include "gui/common/file_save.hpp"

#include "common/file_io.hpp"
#include "common/system_reason.hpp"

namespace quorvel {

bool save_through_dialog(Services& services, const SaveQuestion& question, std::string_view bytes) {
    const auto path = services.files.save_file(question);
    // No path means the user cancelled: false, with no message.
    if (!path) return false;
    // A failed Status converts to false, and its error() becomes the system reason shown on the
    // message's last line.
    if (const Status written = write_file_atomically(*path, bytes); !written) {
        services.boxes.ask({"エラーメッセージ",
                            "ファイルを保存できませんでした。\n" + path->string() + "\n" +
                                error_reason_text(written.error()),
                            MessageIcon::exclamation, MessageButtons::ok, 0});
        return false;
    }
    return true;
}

}  // namespace quorvel
