// The least of the mini chat ticker's behaviour the lobby hub calls until the social
// subsystem gives the ticker its own: placing its panel for the hall area and the private
// mark, shown while the chat store has an unread private conversation.
#pragma once

#include <string>

#include "host/GameObject.h"

namespace paddock::MiniChatLeast {

inline constexpr const char* kPanel = "Panel";
inline constexpr const char* kPrivateMark = "Panel/PrivateMark";
inline constexpr double kOffsetOtherAreas = -130;

// The panel at x 0 for area "A", at x -130 for every other area. Nothing before the ticker
// exists.
void ChangeSprite(const std::string& area);
// Shows the private mark exactly when a private conversation is unread.
void GetNotReaded();
// The ticker's panel, or none.
host::GameObject* Panel();

}  // namespace paddock::MiniChatLeast
