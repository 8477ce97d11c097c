// The mailbox's controls and state. The object list, in order: the mail-row template, the
// mail grid, the right panel (its collector: 1 header, 2 hint, 3 mail text, 4 the take-or-
// delete button with its labels delete 0 and take 1, 5 the attachment area with 1 its text,
// 2 its title and 3 its cell grid, 6 a texture), the attachment-cell template, take-all,
// delete-all, the list's scroll view and the background.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "Framework/Collector.h"
#include "Framework/Screen.h"
#include "Other/PublicBaseLowHigh.h"
#include "host/Mail.h"
#include "host/Ui.h"

namespace paddock {

class MailBoxModel : public Model {
 public:
  MailBoxModel(host::GameObjectPtr gameObject, host::ScriptFramework_BLL* script_bll,
               const host::ObjectList& listObject, host::ViewParamsPtr tableParams);

  enum controller_type : int {
    Close = 1,
    AllReceive = 2,
    DeleteAll = 3,
    ClickMailBox = 4,
    ChooseDelOrGet = 5
  };
  // Elements of a mail row's collector.
  enum Row : size_t {
    kTitle = 1,
    kTime = 2,
    kDaysText = 3,
    kContent = 5,
    kAnnex = 6,
    kHighlight = 7,
    kMailId = 8,
    kNotOpen = 10,
    kBack = 12,
    kTextGroup = 13,
    kMoved = 14,
    kMarker = 15,
    kDays = 16,
  };

  host::GameObject* MailBox_PrefabItem = nullptr;
  host::GameObject* Grid = nullptr;
  host::GameObject* MailBox_Right = nullptr;
  host::GameObject* MailBox_AwardPrefabItem = nullptr;
  host::GameObject* Box_get = nullptr;
  host::GameObject* Box_del = nullptr;
  host::UIScrollView* ClipPanel_UIScrollView = nullptr;
  host::GameObject* TiShi_transform = nullptr;
  host::UILabel* TiShi_label = nullptr;
  host::GameObject* message_transform = nullptr;
  host::UILabel* message_label = nullptr;
  host::GameObject* ChooseButton_transform = nullptr;
  host::UILabel* del_label = nullptr;
  host::UILabel* get_label = nullptr;
  host::GameObject* MailBox_Fujian = nullptr;
  host::UILabel* FujianContent = nullptr;
  host::UILabel* FujianTitle = nullptr;
  host::GameObject* FujianGrid = nullptr;

  std::unique_ptr<PublicBaseLowHigh> baseLowHigh;
  std::vector<host::Mail_Receive_InBox> tableMails;
  std::vector<host::GameObjectPtr> Prefab_table;  // rows by list position
  bool IsHaveFJ = false;
  bool isDeletAll = false;
  std::string CurClickMail;  // the open mail's id as text
  host::GameObject* CurClickMail_Transform = nullptr;
  host::GameObject* LastClickMail_Transform = nullptr;
  std::optional<int64_t> pendingDelete;  // the mail whose delete was asked
};

}  // namespace paddock
