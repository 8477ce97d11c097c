/*
 * Scrolls queued broadcasts with three states driven by a repeating timer. InitText queues a text
 * and, from Idle, starts the timer. DrawText moves the label until the text has passed, and on the
 * following tick drops it and shows the next one or goes idle.
 */
#include "View/NoticePublic/NoticePublicBLL.h"

#include <cmath>

#include "Framework/GameFunction.h"
#include "Framework/GameLib.h"

namespace paddock {

PADDOCK_REGISTER_SCREEN("View_NoticePublic", NoticePublicBLL);

void NoticePublicBLL::ShowHead() {
  model->offsetX = 0;
  model->label->text = model->tableNoticeText.front();
  model->textWidth = model->label->printedSize().x;
}

void NoticePublicBLL::InitText(const std::string& text) {
  if (!model) return;
  model->tableNoticeText.push_back(text);
  // While the banner is busy the running ticker reaches the new text by itself; starting again
  // would restart the one on show.
  if (model->iState != NoticePublicModel::Idle) return;
  model->iState = NoticePublicModel::Moving;
  ShowHead();
  model->isRun = true;
  model->keyTimeSecond = TimeCounter::Handle(TimeCounter::Add(
      kTickSeconds, Bind([this](const host::ValueList&) { DrawText(); }), host::Value(host::Record{}),
      /*ignoreTimeScale=*/true, /*repeat=*/-1));
}

void NoticePublicBLL::DrawText() {
  if (!model || !model->isRun) return;
  if (model->iState == NoticePublicModel::Moving) {
    host::Vector3& pos = model->label->gameObject->localPosition;
    pos.x = model->oldPosition + model->offsetX;
    pos.y = 0;
    model->offsetX -= model->movePixel;
    // A text 200 wide has to travel 200 + 674 = 874; at 6 per tick that takes 146 ticks, about 7.3
    // seconds.
    if (std::fabs(model->offsetX) >= model->textWidth + model->backWidth) {
      model->iState = NoticePublicModel::Passed;
      GameLib::Print("移动结束 移除当前table数据 判断移动次数 或者 播放下个公告");
    }
    return;
  }
  if (model->iState != NoticePublicModel::Passed) return;
  if (!model->tableNoticeText.empty()) model->tableNoticeText.pop_front();
  if (!model->tableNoticeText.empty()) {
    ShowHead();
    model->iState = NoticePublicModel::Moving;
    GameLib::Print("还有下一条 跑马灯公告");
    return;
  }
  model->iState = NoticePublicModel::Idle;
  model->label->text.clear();
  model->isRun = false;
  // The ticker ends itself here; the next InitText creates a new one.
  model->keyTimeSecond.Reset();
  GameFunction::ShowHideNoticePublic(false);
  GameLib::Print("没有跑马灯了");
}

void NoticePublicBLL::InitTextOfOpen(const std::string& text) {
  if (auto* banner = GameLib::FindScreen<NoticePublicBLL>("View_NoticePublic")) banner->InitText(text);
}

void NoticePublicBLL::OnDestroy() {
  if (model) {
    model->keyTimeSecond.Reset();
    model->isRun = false;
  }
}

}  // namespace paddock
