#include "ZEP/Localization.h"

namespace ZEP {

bool CLocalization::LoadFromXML(const std::string& path) { return false; }

std::wstring CLocalization::GetText(const std::string& key) { return std::wstring(); }

}  // namespace ZEP
