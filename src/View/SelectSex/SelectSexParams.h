// Role creation's parameters: the account name the login screen hands over.
#pragma once

#include <string>

#include "host/Script.h"

namespace paddock {

struct SelectSexParams : host::ViewParams {
  std::string _accountName;
  bool HasEntries() const override { return !_accountName.empty() || ViewParams::HasEntries(); }
};

}  // namespace paddock
