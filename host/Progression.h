// Host pieces the progression screens use: the season pass's analytics events.
#pragma once

#include <string_view>

namespace host::AmbushEvent {

inline constexpr std::string_view PaySeason_PDKTicket = "PaySeason_PDKTicket";
inline constexpr std::string_view PaySeason_PDKExp = "PaySeason_PDKExp";
inline constexpr std::string_view PaySeason_PDKTicketSuccess = "PaySeason_PDKTicketSuccess";
inline constexpr std::string_view PaySeason_PDKExpSuccess = "PaySeason_PDKExpSuccess";

}  // namespace host::AmbushEvent
