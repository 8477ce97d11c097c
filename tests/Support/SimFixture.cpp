#include "Support/SimFixture.h"
