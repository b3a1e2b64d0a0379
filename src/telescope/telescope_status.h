#pragma once

#include <QString>

namespace lumivex::telescope {

// What the mount is doing, as the state line names it.
enum class TelescopeState {
    Disconnected,  // 未接続
    Connecting,    // 接続中: the server answers, the device is not ready yet
    Tracking,      // 追尾中
    Slewing,       // 導入中
    Stopped,       // 停止
};

struct TelescopeStatus {
    TelescopeState state = TelescopeState::Disconnected;
    QString problem;  // what went wrong, in Japanese; empty when nothing did

    friend bool operator==(const TelescopeStatus&, const TelescopeStatus&) = default;
};

QString stateText(TelescopeState state);

// 「望遠鏡: 導入中」, 「望遠鏡: 未接続（…）」.
QString statusLine(const TelescopeStatus& status);

}  // namespace lumivex::telescope
