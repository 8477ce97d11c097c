/*
 * Sends the server link's lines to GameLib, errors through Print_Force in red.
 */
#include "Logic/NetLog.h"

#include "Common/Protocal.h"
#include "Framework/GameLib.h"
#include "Logic/Network.h"

namespace paddock::NetLog {

void Debug(std::string_view text, std::string_view colour) {
  GameLib::Print(text, 0, colour);
}

void Error(std::string_view text) {
  GameLib::Print_Force(text, 0, "red");
}

void NoteReceived(const char* dal, const char* handler, const PacketPtr& packet) {
  // Null is tested first because the ids are read from the packet; both tests precede any string
  // building.
  if (!packet || !DebugOn()) return;
  Debug(std::string(dal) + "." + handler + "() " +
        Protocal::IdText(packet->protocolMain, packet->protocolSub));
}

}  // namespace paddock::NetLog
