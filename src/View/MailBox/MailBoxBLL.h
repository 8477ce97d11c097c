// The mailbox (View_MailBox), opened from the hub's phone panel in the hub's place: the mails
// of the inbox the hub kept (read once, never asked for), newest last in the packet and first
// on screen, with their send time and days left; opening a mail shows its text and
// attachments and marks it read; attachments are taken mail by mail or all at once and shown
// in the reward popup; mails without attachments are deleted one at a time or all at once.
#pragma once

#include <optional>
#include <string>

#include "Logic/Network.h"
#include "Tools/ReplyWatch.h"
#include "View/MailBox/MailBoxModel.h"

namespace paddock {

class MailBoxBLL : public ScreenOf<MailBoxModel> {
 public:
  using Button = MailBoxModel::controller_type;
  static constexpr const char* kNoRewardText = "没有奖励可以领取";
  static constexpr const char* kRewardsLeftText = "还有奖励没有领取，赶紧查看领取吧！";
  static constexpr const char* kTake = "领取";
  static constexpr const char* kDelete = "删除";
  static constexpr const char* kAnnexTitle = "邮件附件区";
  static constexpr const char* kDaysText = "剩余    天";
  static constexpr const char* kIconKey = "MailBoxIconLeft";

  void Receive_Data(const PacketPtr& packet);
  bool PlaysClickSound() const override { return false; }

  const MailBoxModel* state() const { return model.get(); }
  // The row of a mail, or none.
  host::GameObject* RowOf(int64_t mailId) const;

 protected:
  void Init_MsgCallback() override;
  void Init_Data() override;
  void OnDestroy() override;
  void _OnClick_Event(host::ScriptFramework_Controller& controller) override;

 private:
  void Parse_MailBoxData();
  void LoadPrefabItem();
  void ClickMailBox(host::GameObject* row, const std::string& position);
  void ClearClickBag();
  void ShowAttachments(const host::Mail_Receive_InBox& mail);
  void UpdateMailAttachIcon(host::UITexture* texture, const std::string& name);
  void ChooseDelOrGetMsg();
  void SendAllReceiveMsg();
  void SendDeleteMails();
  void SendReadMark(const host::Mail_Receive_InBox& mail);
  void SendDelete(const std::vector<int64_t>& ids);
  void Receive_Attachment(const PacketPtr& packet);
  void Receive_Attachments(const PacketPtr& packet);
  void Receive_Deleted();
  void RefreshGetAwardView(int64_t mailId);
  void RefreshGetMailAttachments(const std::vector<int64_t>& mailIds);
  void DeleteMails();
  void DeleteMail(int64_t mailId);
  void Refresh_Rmessage();
  void ShowNoMail();
  void Click_Back();
  host::Mail_Receive_InBox* MailOf(int64_t mailId);
  std::optional<int64_t> OpenMailId() const;

  Subscription callback_;
  // Deletes go without the wait overlay, and a take's overlay is shared with replies that may
  // close it first: every request with an answer is watched.
  ReplyWatch replies_;
};

}  // namespace paddock
