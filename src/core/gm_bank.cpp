#include "core/gm_bank.h"

namespace tb {

std::vector<Bytes> BuildGmBank() { return {}; }

}  // namespace tb
