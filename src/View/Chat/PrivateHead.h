// The column of partner heads on the chat's private page: one head per conversation record of
// the chat store, each with its conversation panel.
#pragma once

#include <cstdint>
#include <optional>

#include "Other/ChatRecords.h"
#include "View/Chat/ChatPrivateModel.h"

namespace paddock {

class ChatModel;

namespace PrivateHead {

void InitData(PrivateHeadState& state, host::GameObject* column, host::GameObject* panels,
              host::CheckedBox* panelSwitch);
// Makes the heads still missing, lays the column out and selects the chat store's PrivateLastId.
void DrawHead(ChatModel& model, host::GameObject* headPrefab);
void DelHead(PrivateHeadState& state, int64_t partnerId);
void ChangeHeadIcon(PrivateHeadState& state, int64_t partnerId, const std::optional<HeadLook>& look);

}  // namespace PrivateHead
}  // namespace paddock
