// Protocol ids: every message is named by a main id and a sub id. A sub id is unique only
// within its main id (ERROR_COMMON and MAIN_ERROR are both 100; ACCOUNT_Register, HEART_TIME
// and REQUEST_RequestList are all 1), so a message is always named by the pair and logs write
// it as "main-sub" (IdText). Values marked "ours" were chosen for this client; the stand-in
// server reads this same header, so both ends always agree.
#pragma once

#include <span>
#include <string>
#include <string_view>

namespace paddock::Protocal {

// --- main ids ---
inline constexpr int MAIN_ACCOUNT = 10;
inline constexpr int MAIN_PLAYER = 21;
inline constexpr int MAIN_FRIEND = 27;
inline constexpr int MAIN_PVE = 29;
inline constexpr int Main_Shadow = 30;
inline constexpr int MAIN_MAIL = 38;
inline constexpr int MAIN_ROOM = 60;
inline constexpr int MAIN_SHOPPINGMALL = 61;
inline constexpr int MAIN_QUALIFYING = 70;
inline constexpr int MAIN_RANK = 72;
inline constexpr int MAIN_REQUEST = 75;
inline constexpr int MAIN_HEART = 80;
inline constexpr int MAIN_RACE_RECORD = 82;
inline constexpr int MAIN_Activity = 86;
inline constexpr int MAIN_DAILYLOG = 89;
inline constexpr int MAIN_ERROR = 100;
inline constexpr int MAIN_SEASON = 104;
inline constexpr int MAIN_IPD = 110;
inline constexpr int MAIN_CDKEY = 90;            // ours
inline constexpr int MAIN_FRecharge = 92;        // ours
inline constexpr int MAIN_GARAGE = 22;           // ours
inline constexpr int MAIN_GARAGEINVENTORY = 23;  // ours
inline constexpr int MAIN_INVENTROY = 24;        // ours
inline constexpr int MAIN_NewMsg = 91;           // ours
inline constexpr int Main_Chat = 40;             // ours
inline constexpr int Main_ChatMini = 41;         // ours

// --- sub ids of MAIN_ACCOUNT (10) ---
inline constexpr int ACCOUNT_Register = 1;
inline constexpr int ACCOUNT_RegisterOk = 2;
inline constexpr int ACCOUNT_VerifyCodeRequest = 5;
inline constexpr int ACCOUNT_SendVerifyCode = 6;
inline constexpr int ACCOUNT_VerifyCodeError = 7;
inline constexpr int ACCOUNT_PasserToCustomer = 8;
inline constexpr int ACCOUNT_ZUDLogin = 9;
inline constexpr int ACCOUNT_CreateRoleActor = 10;
inline constexpr int ACCOUNT_GetRoleActorList = 12;
inline constexpr int ACCOUNT_SendRoleActorList = 13;
inline constexpr int ACCOUNT_RealAuthRequest = 15;
inline constexpr int ACCOUNT_RealAuthResponse = 16;
inline constexpr int ACCOUNT_LoginOK = 21;
inline constexpr int ACCOUNT_RoleActorLogin = 22;
inline constexpr int ACCOUNT_RoleActorLoginOk = 23;
inline constexpr int ACCOUNT_UpdateAreaId = 24;
inline constexpr int ACCOUNT_ChangeSex = 35;
inline constexpr int ACCOUNT_ChangeSexOk = 36;
inline constexpr int ACCOUNT_SetAppearString = 44;
inline constexpr int ACCOUNT_SendBasicInfo = 45;
inline constexpr int ACCOUNT_ChangeName = 47;
inline constexpr int ACCOUNT_GiveName = 49;
inline constexpr int ACCOUNT_ModifyPwd = 50;
inline constexpr int ACCOUNT_ModifyPwdOK = 51;
inline constexpr int ACCOUNT_FindPwd = 52;
inline constexpr int ACCOUNT_FindPwdOK = 53;
inline constexpr int ACCOUNT_GetRoleBasicInfo = 59;
inline constexpr int ACCOUNT_GetOtherRoleBasicInfo = 60;
inline constexpr int ACCOUNT_SendOtherRoleBasicInfo = 61;
inline constexpr int ACCOUNT_GetOtherRoleInfo = 82;
inline constexpr int ACCOUNT_GetOtherRoleInfoOK = 83;
inline constexpr int ACCOUNT_GetOtherRealInfoOK = 87;
inline constexpr int ACCOUNT_ChargeCity = 88;         // ours
inline constexpr int ACCOUNT_ChargeCityOK = 89;       // ours
inline constexpr int ACCOUNT_ChargeSignature = 90;    // ours
inline constexpr int ACCOUNT_ChargeSignatureOK = 91;  // ours
inline constexpr int ACCOUNT_GetOtherRealInfo = 92;   // ours
inline constexpr int ACCOUNT_GetRoleDiamondOK = 93;   // ours
inline constexpr int ACCOUNT_RandomNameOK = 94;       // ours
inline constexpr int ACCOUNT_SEASON_UPLEVEL = 95;     // ours

// --- sub ids of MAIN_PLAYER (21) ---
inline constexpr int PLAYER_RefreshTeam = 85;
inline constexpr int PLAYER_GetOutTeam = 86;          // ours
inline constexpr int PLAYER_GetOutTeamOK = 87;        // ours
inline constexpr int PLAYER_InviteTeam = 88;          // ours
inline constexpr int PLAYER_InviteTeamOK = 89;        // ours
inline constexpr int PLAYER_InviteTeamResp = 90;      // ours
inline constexpr int PLAYER_InviteTeamRespOK = 91;    // ours
inline constexpr int PLAYER_ListeningPraise = 92;     // ours
inline constexpr int PLAYER_QuitTeam = 93;            // ours
inline constexpr int PLAYER_QuitTeamResult = 94;      // ours
inline constexpr int PLAYER_RefreshTeamOK = 95;       // ours
inline constexpr int PLAYER_SendPraise = 96;          // ours
inline constexpr int PLAYER_TeamChangeLeader = 97;    // ours
inline constexpr int PLAYER_TeamChangeLeaderOK = 98;  // ours
inline constexpr int PLAYER_TeamNoticeChange = 99;    // ours

// --- sub ids of MAIN_FRIEND (27) ---
inline constexpr int FRIEND_RequestFriendGroupMember = 1;
inline constexpr int FRIEND_ResponseFriendGroupMemberOk = 2;
inline constexpr int FRIEND_ResponseAddFriendOk = 9;
inline constexpr int FRIEND_RequestGetFriedApplyList = 11;
inline constexpr int FRIEND_RequestRecentGamePlayerList = 23;
inline constexpr int FRIEND_RequestAllBlackList = 31;
inline constexpr int FRIEND_RequestAddBlackList = 32;             // ours
inline constexpr int FRIEND_RequestAddFriendGroupMember = 33;     // ours
inline constexpr int FRIEND_RequestApplyAddFriend = 34;           // ours
inline constexpr int FRIEND_RequestDelFriendGroupMember = 35;     // ours
inline constexpr int FRIEND_RequestOnlinePlayerList = 36;         // ours
inline constexpr int FRIEND_RequestOnlinePlayerListOk = 37;       // ours
inline constexpr int FRIEND_RequestRecentGamePlayerListOk = 38;   // ours
inline constexpr int FRIEND_RequestRefuseApplyAddFriend = 39;     // ours
inline constexpr int FRIEND_RequestRefuseApplyAddFriendOK = 40;   // ours
inline constexpr int FRIEND_RequestRemoveBlackList = 41;          // ours
inline constexpr int FRIEND_ResponseAddBlackList = 42;            // ours
inline constexpr int FRIEND_ResponseAddFriendGroupMemberOk = 43;  // ours
inline constexpr int FRIEND_ResponseAllBlackList = 44;            // ours
inline constexpr int FRIEND_ResponseApplyAddFriendOK = 45;        // ours
inline constexpr int FRIEND_ResponseDelFriendByMember = 46;       // ours
inline constexpr int FRIEND_ResponseDelFriendGroupMemberOk = 47;  // ours
inline constexpr int FRIEND_ResponseGetFriedApplyList = 48;       // ours
inline constexpr int FRIEND_ResponseRemoveBlackList = 49;         // ours

// --- sub ids of MAIN_PVE (29) ---
inline constexpr int PVE_ResponseSection = 2;
inline constexpr int PVE_ResponseScore = 4;
inline constexpr int PVE_ResponseAI = 6;
inline constexpr int PVE_RequestLevelInfo = 7;   // ours
inline constexpr int PVE_ResponseLevelInfo = 8;  // ours

// --- sub ids of Main_Shadow (30) ---
inline constexpr int Shadow_GetUploadIDResponse = 2;
inline constexpr int SHADOW_AddPlayeTimes = 3;       // ours
inline constexpr int Shadow_GetUploadIDRequest = 4;  // ours

// --- sub ids of MAIN_MAIL (38) ---
inline constexpr int MAIL_GetInboxMail = 1;
inline constexpr int MAIL_DeleteMail = 2;               // ours
inline constexpr int MAIL_DeleteMailOK = 3;             // ours
inline constexpr int MAIL_GetInboxMailOk = 4;           // ours
inline constexpr int MAIL_GetMailAttachment = 5;        // ours
inline constexpr int MAIL_GetMailAttachmentFailed = 6;  // ours
inline constexpr int MAIL_GetMailAttachmentOK = 7;      // ours
inline constexpr int MAIL_GetMailAttachments = 8;       // ours
inline constexpr int MAIL_GetMailAttachmentsOK = 9;     // ours
inline constexpr int MAIL_GetOutboxMailOk = 10;         // ours
inline constexpr int MAIL_NewMailNotification = 11;     // ours
inline constexpr int MAIL_SendMailOK = 12;              // ours
inline constexpr int MAIL_SetMailIsRead = 13;           // ours

// --- sub ids of MAIN_ROOM (60) ---
inline constexpr int ROOM_QuickMatchResp = 42;
inline constexpr int ROOM_TeamQuickMatch = 47;
inline constexpr int ROOM_TeamNoticeMatch = 48;
inline constexpr int ROOM_NewCancelMatch = 49;
inline constexpr int ROOM_NewCancelMatchNotice = 51;
inline constexpr int ROOM_CancelMatchResp = 52;       // ours
inline constexpr int ROOM_NewCancelMatchResult = 53;  // ours
inline constexpr int ROOM_QuickMatching = 54;         // ours
inline constexpr int ROOM_RESP_GM_ROOMNAME = 55;      // ours

// --- sub ids of MAIN_SHOPPINGMALL (61) ---
inline constexpr int STORE_BuyItemFailed = 7;
inline constexpr int STORE_NotEnoughCurrency = 8;
inline constexpr int STORE_BuyItemByList = 9;        // ours
inline constexpr int STORE_BuyItemByListOK = 10;     // ours
inline constexpr int STORE_GetCatalogList = 11;      // ours
inline constexpr int STORE_GetCatalogListBack = 12;  // ours
inline constexpr int STORE_GetDiscount = 13;         // ours
inline constexpr int STORE_GetDiscountOK = 14;       // ours

// --- sub ids of MAIN_QUALIFYING (70) ---
inline constexpr int QUALIFYING_ResponseMatch = 2;
inline constexpr int QUALIFYING_ResponseCancelMatch = 4;
inline constexpr int QUALIFYING_SendRoomInfo = 12;
inline constexpr int QUALIFYING_SendGameStart = 14;
inline constexpr int QUALIFYING_RequestBaseInfo = 15;     // ours
inline constexpr int QUALIFYING_RequestCancelMatch = 16;  // ours
inline constexpr int QUALIFYING_RequestMatch = 17;        // ours
inline constexpr int QUALIFYING_RequestRankList = 18;     // ours
inline constexpr int QUALIFYING_ResponseBaseInfo = 19;    // ours
inline constexpr int QUALIFYING_ResponseRankList = 20;    // ours

// --- sub ids of MAIN_RANK (72) ---
inline constexpr int RANK_ResponseChallengeCommit = 54;
inline constexpr int RANK_RequestBestMapScore = 55;
inline constexpr int RANK_RequestChallengeInfo = 59;
inline constexpr int RANK_ChallengeRespReward = 70;
inline constexpr int RANK_RequestChallengeRankList = 81;
inline constexpr int RANK_ChallengeInfoBack = 82;        // ours
inline constexpr int RANK_ChallengeRankListBack = 83;    // ours
inline constexpr int RANK_ListRank = 84;                 // ours
inline constexpr int RANK_ListRankOK = 85;               // ours
inline constexpr int RANK_RequestChallengeCommit = 86;   // ours
inline constexpr int RANK_RequestCheckRankChange = 87;   // ours
inline constexpr int RANK_RequestGlobalRankList = 88;    // ours
inline constexpr int RANK_RequestStartChallenge = 89;    // ours
inline constexpr int RANK_ResponseBestMapScore = 90;     // ours
inline constexpr int RANK_ResponseCheckRankChange = 91;  // ours
inline constexpr int RANK_ResponseGlobalRankList = 92;   // ours
inline constexpr int RANK_ResponseStartChallenge = 93;   // ours

// --- sub ids of MAIN_REQUEST (75) ---
inline constexpr int REQUEST_RequestList = 1;
inline constexpr int REQUEST_ResponseListOk = 2;
inline constexpr int REQUEST_GetAchiList = 41;
inline constexpr int REQUEST_GetAchiListOK = 42;
inline constexpr int REQUEST_GetAchiAward = 43;     // ours
inline constexpr int REQUEST_GetAchiAwardOK = 44;   // ours
inline constexpr int REQUEST_GetAchiStatus = 45;    // ours
inline constexpr int REQUEST_GetAchiStatusOk = 46;  // ours
inline constexpr int REQUEST_RequestAward = 47;     // ours
inline constexpr int REQUEST_ResponseAwardOk = 48;  // ours
inline constexpr int REQUEST_UpdateTitle = 49;      // ours
inline constexpr int REQUEST_UpdateTitleOK = 50;    // ours

// --- sub ids of MAIN_HEART (80) ---
inline constexpr int HEART_TIME = 1;
inline constexpr int HEART_SUB = 4;
inline constexpr int HEART_CheckCarProperties = 9;
inline constexpr int HEART_CheckCarResult = 10;
inline constexpr int RequestConfigVersionCode = 13;
inline constexpr int ResponseConfigVersionCode = 14;
inline constexpr int SYSTEM_VerifyCarAttributeCaptcha = 15;
inline constexpr int SYSTEM_CarRaceAttributes = 16;
inline constexpr int HEART_CheckCarItemConfig = 17;

// --- sub ids of MAIN_RACE_RECORD (82) ---
inline constexpr int RACE_RequestRecordList = 1;
inline constexpr int RACE_ResponseRecordList = 2;
inline constexpr int RACE_RequestRecord = 3;
inline constexpr int RACE_RequestPerRecord = 4;
inline constexpr int RACE_ResponsePerRecordList = 5;

// --- sub ids of MAIN_Activity (86) ---
inline constexpr int ACTIVITY_RequestList = 11;
inline constexpr int ACTIVITY_ResponseStatusInfoOk = 14;
inline constexpr int ACTIVITY_RequestActivenessCount = 15;         // ours
inline constexpr int ACTIVITY_RequestActivenessGife = 16;          // ours
inline constexpr int ACTIVITY_RequestActivenessGifeCallBack = 17;  // ours
inline constexpr int ACTIVITY_RequestActivenessInfo = 18;          // ours
inline constexpr int ACTIVITY_RequestActivenessInfoCallBack = 19;  // ours
inline constexpr int ACTIVITY_RequestAward = 20;                   // ours
inline constexpr int ACTIVITY_RequestStatusInfo = 21;              // ours
inline constexpr int ACTIVITY_RequestUpdateTime = 22;              // ours
inline constexpr int ACTIVITY_ResponseAwardOk = 23;                // ours
inline constexpr int ACTIVITY_ResponseListOk = 24;                 // ours
inline constexpr int ACTIVITY_ResponseUpdateTime = 25;             // ours

// --- sub ids of MAIN_DAILYLOG (89) ---
inline constexpr int DAILYLOG_RequestStatus = 1;
inline constexpr int DAILYLOG_RequestSignIn = 2;     // ours
inline constexpr int DAILYLOG_ResponseSignInOk = 3;  // ours
inline constexpr int DAILYLOG_ResponseStatusOk = 4;  // ours

// --- sub ids of MAIN_ERROR (100) ---
inline constexpr int ERROR_COMMON = 100;
inline constexpr int ERROR_SHOW_TOAST = 107;

// --- sub ids of MAIN_SEASON (104) ---
inline constexpr int SEASON_INFORMATION_REQUEST = 1;
inline constexpr int SEASON_BUYSEASON_Exp = 2;        // ours
inline constexpr int SEASON_BUYSEASON_Exp_OK = 3;     // ours
inline constexpr int SEASON_BUYSEASON_TICKET = 4;     // ours
inline constexpr int SEASON_BUYSEASON_TICKET_OK = 5;  // ours
inline constexpr int SEASON_GETALLAWARD_OK = 6;       // ours
inline constexpr int SEASON_GETALLAWARD_REQUEST = 7;  // ours
inline constexpr int SEASON_GETAWARD_OK = 8;          // ours
inline constexpr int SEASON_GETAWARD_REQUEST = 9;     // ours
inline constexpr int SEASON_INFORMATION_OK = 10;      // ours

// --- sub ids of MAIN_IPD (110) ---
inline constexpr int IPD_GetGameServerInfoOK = 2;
inline constexpr int IPD_LoginWaittingQueuePos = 4;
inline constexpr int IPD_RoomAddressNotice = 6;
inline constexpr int IPD_ClientRegisterToRoom = 7;
inline constexpr int IPD_ErrorMsg = 8;  // ours

// --- sub ids of MAIN_GARAGE (22) ---
inline constexpr int GARAGE_GetCarList = 1;             // ours
inline constexpr int GARAGE_GetOtherCarIdList = 2;      // ours
inline constexpr int GARAGE_RequestCarInfo = 3;         // ours
inline constexpr int GARAGE_RequestChangCurrCarOk = 4;  // ours
inline constexpr int GARAGE_RequestChangeColor = 5;     // ours
inline constexpr int GARAGE_RespondOtherCarIdList = 6;  // ours
inline constexpr int GARAGE_ResponseCarIdListOK = 7;    // ours
inline constexpr int GARAGE_ResponseCarInfo = 8;        // ours
inline constexpr int GARAGE_ResponseChangeColorOk = 9;  // ours

// --- sub ids of MAIN_GARAGEINVENTORY (23) ---
inline constexpr int GARAGEINVENTORY_AssembleParts = 1;       // ours
inline constexpr int GARAGEINVENTORY_AssemblePartsOK = 2;     // ours
inline constexpr int GARAGEINVENTORY_ComposeBuItem = 3;       // ours
inline constexpr int GARAGEINVENTORY_ComposeBuItemOK = 4;     // ours
inline constexpr int GARAGEINVENTORY_ComposeItem = 5;         // ours
inline constexpr int GARAGEINVENTORY_ComposeItemOK = 6;       // ours
inline constexpr int GARAGEINVENTORY_GetInventoryInfo = 7;    // ours
inline constexpr int GARAGEINVENTORY_GetInventoryInfoOK = 8;  // ours
inline constexpr int GARAGEINVENTORY_ItemUpLevel = 9;         // ours
inline constexpr int GARAGEINVENTORY_RemoveItem = 10;         // ours
inline constexpr int GARAGEINVENTORY_SortInventory = 11;      // ours
inline constexpr int GARAGEINVENTORY_SortInventoryOK = 12;    // ours
inline constexpr int GARAGEINVENTORY_UpBuItem = 13;           // ours
inline constexpr int GARAGEINVENTORY_UpBuItemOK = 14;         // ours
inline constexpr int GARAGEINVENTORY_UpdateInventory = 15;    // ours
inline constexpr int GARAGEINVENTORY_UpdatePartDress = 16;    // ours
inline constexpr int GARAGEINVENTORY_UpdatePartDressOK = 17;  // ours
inline constexpr int GARAGEINVENTORY_UpgradeCar = 18;         // ours
inline constexpr int GARAGEINVENTORY_UpgradeCarOK = 19;       // ours

// --- sub ids of MAIN_INVENTROY (24) ---
inline constexpr int INVENTORY_DeEquipItemByType = 1;     // ours
inline constexpr int INVENTORY_EquipItem = 2;             // ours
inline constexpr int INVENTORY_EquipResponse = 3;         // ours
inline constexpr int INVENTORY_GetInventoryInfo = 4;      // ours
inline constexpr int INVENTORY_GetInventoryInfoOK = 5;    // ours
inline constexpr int INVENTORY_MoveItem = 6;              // ours
inline constexpr int INVENTORY_ReceiveItemsUpdate = 7;    // ours
inline constexpr int INVENTORY_RemoveItem = 8;            // ours
inline constexpr int INVENTORY_RenewItem = 9;             // ours
inline constexpr int INVENTORY_ResponseResolve = 10;      // ours
inline constexpr int INVENTORY_ResponseUseItem = 11;      // ours
inline constexpr int INVENTORY_UpdateInventorySlot = 12;  // ours
inline constexpr int INVENTORY_UseItem = 13;              // ours

// --- sub ids of Main_Chat (40) ---
inline constexpr int CHAT_ChannelMsg = 1;               // ours
inline constexpr int CHAT_CheckCanPrivateChat = 2;      // ours
inline constexpr int CHAT_CheckCanPrivateChatBack = 3;  // ours
inline constexpr int CHAT_SendChannelMsg = 4;           // ours
inline constexpr int CHAT_SendChannelMsgOK = 5;         // ours
inline constexpr int CHAT_SystemMsgBack = 6;            // ours

// Return codes carried in ERROR_COMMON answers (not ids).
inline constexpr int CODE_ERROR_NAME_RULE = 1004;        // the name breaks the naming rule
inline constexpr int CODE_ERROR_CREATED_ACCOUNT = 1007;  // the account or role already exists

// False for MAIN_HEART only; offered to the host, which may handle heartbeats off the script thread.
bool IsMainThread(int main);

// "60-42": how every log line and request-chain label writes a message id.
std::string IdText(int main, int sub);

struct MainId {
  std::string_view name;
  int value;
};
struct SubId {
  int main;
  std::string_view name;
  int value;
};
std::span<const MainId> MainIds();
std::span<const SubId> SubIds();
// The constant's name of a message, or an empty text when the pair is unknown.
std::string_view SubName(int main, int sub);

}  // namespace paddock::Protocal
