#pragma once
#include <string>

namespace ZEP {

// Makes sure only one instance runs. True for the first instance, which keeps the guard for the
// life of the process. A later instance asks the first one to raise its window and gets false.
bool AcquireSingleInstance(const std::string& name);

}  // namespace ZEP
